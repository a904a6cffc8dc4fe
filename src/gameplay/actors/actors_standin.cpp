#include "gameplay/actors/actors_standin.hpp"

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
