#pragma once
// The enemy family. (Minimal stand-ins: only the kinds and fields the dialog reads, until the
// enemies land.)

#include "gameplay/actors/oPot.hpp"

struct oEnemy : oPot {
    static constexpr KindId kind = KindId::oEnemy;
    double shootonce = 0;  // game seconds until one ordered shot, 0 none
    double atrigger = 1;   // its bullets and missiles may ask for the adrenaline slow motion
    double analCreateEvent = 2, analDamageEvent = 1;  // its count and damage counters
    // --- fields read by scene rendering ---
    double csx = 0, csy = 0;  // offset of its two collision probes
    double rot = 0;           // heading, degrees (a melee enemy's shadow swings with it)
    double basehp = 1, maxhp = 1;
    double hpz = 50;          // height of the floating HP bar
    void create() override;
};
#define BRV_ENEMY(K, P) \
    struct K : P { static constexpr KindId kind = KindId::K; }
BRV_ENEMY(oEnemyTank, oEnemy);
BRV_ENEMY(oEnemyFast, oEnemy);
BRV_ENEMY(oEnemyShooter, oEnemy);
#undef BRV_ENEMY
