#pragma once
// Stand-in: only the fields that the scene passes read.

#include "gameplay/actors/oPot.hpp"

struct oEnemy : oPot {
    static constexpr KindId kind = KindId::oEnemy;
    double csx = 0, csy = 0;  // offset of its two collision probes
    double rot = 0;           // heading, degrees (melee enemies swing with it)
};
struct oEnemyMelee : oEnemy {
    static constexpr KindId kind = KindId::oEnemyMelee;
};
struct oEnemyAutonomous : oEnemy {
    static constexpr KindId kind = KindId::oEnemyAutonomous;
};
struct oEnemyAutonomousEye : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyAutonomousEye;
};
struct oEnemyLaser : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyLaser;
};
