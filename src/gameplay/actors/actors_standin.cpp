#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oEnemy.hpp"

void oPot::create() {
    dialogxp = x;
    dialogyp = y;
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
