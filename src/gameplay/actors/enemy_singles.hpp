#pragma once
// The single kinds that come one at a time from beside the road: the stomping foot, and the
// shooting singles on their behaviour base (approach, steering, the fire trigger, the veer
// off) with the flying eyes on theirs (the wandering iris).

#include "assets/names.hpp"
#include "gameplay/actors/oEnemy.hpp"

#include "platform/runtime/registry.hpp"

// The giant stomping foot: a deep voice and a close-up twice as wide. Its turn is `rot`.
struct oEnemyMelee : oEnemy {
    static constexpr KindId kind = KindId::oEnemyMelee;
    double rotspeed = 0;       // degrees per tick, up to 12
    double dmgr = 100;         // reach beyond the hero
    double dmgpause = 0;       // 1 after a stomp hit, until the foot has turned past 90
    double hspedmax = 4;
    void create() override;
    void step() override;      // oEnemy::step() first, then approach, steering, turn and stomp
};

struct oEnemyAutonomous : oEnemy {
    static constexpr KindId kind = KindId::oEnemyAutonomous;
    double action = 0;         // 1 in a step in which the kind attacks
    double hspedmax = 4;
    void create() override;
    void step() override;      // oEnemy::step() first, then approach, trigger and the attack
    virtual void attack() {}   // the kind's attack, in a step with action 1
};

struct oEnemyAutonomousEye : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyAutonomousEye;
    double eeyes = 0.2;             // eye scale
    double eeyex = 0, eeyey = 0;    // iris offset
    double eeyexp = 0, eeyeyp = 0;  // its target
    double eeyet = 0;               // seconds to the next target
    oEnemyAutonomousEye() { eeyeiris = 0; }
    void create() override;
    void step() override;      // oEnemyAutonomous::step() first, then the iris
};

struct oEnemyEnder : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyEnder;
    void create() override;
    void attack() override;    // three bullets fanned 15 degrees apart
};
struct oEnemyDisruptor : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyDisruptor;
    void create() override;
    void attack() override;    // one aimed disrupting bullet
};
struct oEnemyMissile : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyMissile;
    void create() override;
    void attack() override;    // one aimed corn missile
};
struct oEnemyHomingMissile : oEnemyAutonomous {
    static constexpr KindId kind = KindId::oEnemyHomingMissile;
    void create() override;
    void attack() override;    // one homing corn missile, leaving upward from behind
};
struct oEnemyRapid : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyRapid;
    double count = 1;          // shot counter of the burst, modulo 10
    void create() override;
    void attack() override;    // one shot of a burst
};

struct oEnemyLaser : oEnemyAutonomousEye {
    static constexpr KindId kind = KindId::oEnemyLaser;
    double dmgpause = 0;       // seconds to the next beam hit
    double ll = 0;             // beam length
    double laserY = 0;         // scroll of the beam's glow
    double laserstart = 0;
    double lasersnd = -1;
    double em = -1;            // its own sound emitter
    double pitch = 1;
    double modelEye = mdl::mdlEnemyLaserEye, modelRing = mdl::mdlEnemyLaserRing, modelRotor = mdl::mdlEnemyLaserRotor;
    oEnemyLaser() { laser = 1.25; }
    void create() override;
    void destroy() override;   // frees its emitter
    void step() override;      // the eye base's step first, then height, emitter and the beam
    void draw() override;      // the flash (taken twice), the beam's width and glow scroll
    void beam_step();
};

// The beam width of a laser eye at beam timer laser, before the random factor 0.5..1.
double laser_beam_width(double laser);

void register_enemy_singles(rt::Runtime& r, rt::Registry& reg);
