#pragma once
// Stand-ins until the enemies land: only the fields the scene passes read.

#include "gameplay/actors/oPot.hpp"

struct oEnemy : oPot {
    static constexpr KindId kind = KindId::oEnemy;
    double basehp = 1, maxhp = 1;
    double hpz = 50;  // height of the floating HP bar
};

struct oEnemyAutonomous : oEnemy {
    static constexpr KindId kind = KindId::oEnemyAutonomous;
};

// The flying eyes: a flat eye with an iris in front of the body.
struct oEnemyAutonomousEye : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyAutonomousEye;
    double eeyes = 0.2;             // eye scale
    double eeyex = 0, eeyey = 0;    // iris offset
    double eeyeiris = 0;            // iris frame
};

struct oEnemyLaser : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyLaser;
    double modelEye = 38;           // the reflective eye model slot
    oEnemyLaser() { laser = 1.25; }
};

struct oEnemyRapid : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyRapid;
};

struct oBoss : oEnemy {
    static constexpr KindId kind = KindId::oBoss;
};

// Story bosses: they carry their own health ring, so no floating HP bar.
struct oSpecialBoss : oBoss {
    static constexpr KindId kind = KindId::oSpecialBoss;
};
