#pragma once
// The enemy family. (Minimal stand-ins: only the kinds and fields the dialog reads, until the
// enemies land.)

#include "gameplay/actors/oPot.hpp"

struct oEnemy : oPot {
    static constexpr KindId kind = KindId::oEnemy;
    double shootonce = 0;  // game seconds until one ordered shot, 0 none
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
BRV_ENEMY(oEnemyAutonomous, oEnemy);
BRV_ENEMY(oEnemyEnder, oEnemyAutonomous);
BRV_ENEMY(oEnemyDisruptor, oEnemyAutonomous);
BRV_ENEMY(oEnemyMissile, oEnemyAutonomous);
BRV_ENEMY(oEnemyHomingMissile, oEnemyAutonomous);
// The flying eyes: a flat eye with an iris (eeyeiris) in front of the body.
struct oEnemyAutonomousEye : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyAutonomousEye;
    double eeyes = 0.2;             // eye scale
    double eeyex = 0, eeyey = 0;    // iris offset
    oEnemyAutonomousEye() { eeyeiris = 0; }
};
BRV_ENEMY(oEnemyRapid, oEnemyAutonomousEye);
#undef BRV_ENEMY
// The stomping foot: a deep voice and a close-up twice as wide.
struct oEnemyMelee : oEnemy {
    static constexpr KindId kind = KindId::oEnemyMelee;
    void create() override;
};
struct oEnemyLaser : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyLaser;
    double modelEye = 38;           // the reflective eye model slot
    oEnemyLaser() { laser = 1.25; }
    void create() override;
};
