#pragma once
// The single kinds that come one at a time from beside the road. Until their own behaviour
// is built they are bare members of their family: the common enemy with their kind's hit
// points, radius and forward speed (moved once in their own step and once by the body).

#include "gameplay/actors/oEnemy.hpp"

struct oEnemyMelee : oEnemy {
    static constexpr KindId kind = KindId::oEnemyMelee;
    void create() override;
    void step() override;
};
struct oEnemyAutonomous : oEnemy {
    static constexpr KindId kind = KindId::oEnemyAutonomous;
    double hspedmax = 4;
    void create() override;
    void step() override;
};
struct oEnemyAutonomousEye : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyAutonomousEye;
};
struct oEnemyEnder : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyEnder;
};
struct oEnemyDisruptor : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyDisruptor;
};
struct oEnemyMissile : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyMissile;
};
struct oEnemyHomingMissile : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyHomingMissile;
};
struct oEnemyLaser : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyLaser;
};
struct oEnemyRapid : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyRapid;
};

// Registers the single kinds' classes with the runtime.
void register_enemy_singles(rt::Runtime& r);
