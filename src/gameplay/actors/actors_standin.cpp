/*
 * Registers four enemy classes with the runtime and gives oEnemy its voice pitch on creation.
 */
#include "gameplay/actors/actors_standin.hpp"

#include "gameplay/actors/oEnemy.hpp"

void register_actor_standins(rt::Runtime& r) {
    r.register_class<oEnemy>();
    r.register_class<oEnemyTank>();
    r.register_class<oEnemyFast>();
    r.register_class<oEnemyShooter>();
}

void oEnemy::create() {
    // The base runs first, so the pitch set below is the one that stands.
    oPot::create();
    voicePitch = 0.8;
}
