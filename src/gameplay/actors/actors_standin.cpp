#include "gameplay/actors/actors_standin.hpp"

#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oEnemy.hpp"

void register_actor_standins(rt::Runtime& r) {
    r.register_class<oEnemy>();
    r.register_class<oEnemyTank>();
    r.register_class<oEnemyFast>();
    r.register_class<oEnemyShooter>();
    r.register_class<oEnemyMelee>();
    r.register_class<oEnemyAutonomous>();
    r.register_class<oEnemyAutonomousEye>();
    r.register_class<oEnemyEnder>();
    r.register_class<oEnemyDisruptor>();
    r.register_class<oEnemyLaser>();
    r.register_class<oEnemyRapid>();
    r.register_class<oEnemyMissile>();
    r.register_class<oEnemyHomingMissile>();
    r.register_class<oSpecialBoss>();
    r.register_class<oBossMother>();
    r.register_class<oBossTumblrBoi>();
    r.register_class<oBossIlluminaptor>();
    r.register_class<oBoss>();
    r.register_class<oPyraboss>();
    r.register_class<oPigeonBoss>();
    r.register_class<oNibiruBoss>();
}

void oEnemy::create() {
    oPot::create();
    voicePitch = 0.8;
}

void oEnemyMelee::create() {
    oEnemy::create();
    voicePitch = 0.1;
    dialogFovM = 2;
    vsped = -1;
}

void oEnemyLaser::create() {
    oEnemy::create();
    voicePitch = 0.1;
}

namespace {
void world_boss_fields(DialogFields& b) {
    b.R = 100;
    b.name = "BOSS";
    b.voicePitch = 0.7;
    b.dialogHue = 0.33;
    b.dialogNameCol = 200;
    b.imboss = 1;
}
}  // namespace

void oBoss::create() {
    dialogxp = x;
    dialogyp = y;
    world_boss_fields(*this);
}

void oPigeonBoss::create() {
    oBoss::create();
    R = 60;
    name = global.TEXT[88];
    voiceSample = &global.dialogVoicePigeon;
    dialogFovM = 2;
}

void oNibiruBoss::create() {
    dialogxp = x;
    dialogyp = y;
    world_boss_fields(*this);
}
