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
    void create() override;
};
#define BRV_ENEMY(K, P) \
    struct K : P { static constexpr KindId kind = KindId::K; }
BRV_ENEMY(oEnemyTank, oEnemy);
BRV_ENEMY(oEnemyFast, oEnemy);
BRV_ENEMY(oEnemyShooter, oEnemy);
BRV_ENEMY(oEnemyAutonomous, oEnemy);
BRV_ENEMY(oEnemyAutonomousEye, oEnemyAutonomous);
BRV_ENEMY(oEnemyEnder, oEnemyAutonomous);
BRV_ENEMY(oEnemyDisruptor, oEnemyAutonomous);
BRV_ENEMY(oEnemyRapid, oEnemyAutonomousEye);
BRV_ENEMY(oEnemyMissile, oEnemyAutonomous);
BRV_ENEMY(oEnemyHomingMissile, oEnemyAutonomous);
#undef BRV_ENEMY
// The stomping foot: a deep voice and a close-up twice as wide.
struct oEnemyMelee : oEnemy {
    static constexpr KindId kind = KindId::oEnemyMelee;
    void create() override;
};
struct oEnemyLaser : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyLaser;
    void create() override;
};
