#pragma once
// The projectiles that the volleys and rockets fill: their fields and their place in the
// light ring. Their flight and hits come with the projectiles' own handlers.

#include "core/kinds.hpp"

#include <array>
#include <string>

struct oPot;

struct oBullet : rt::Instance {
    static constexpr KindId kind = KindId::oBullet;
    double my = 1;                  // 1 a player bullet, 0 an enemy bullet
    double vsped = 20, hsped = 0;
    double z = 0;
    double damage = 1, fullDamage = 1;
    std::string damageTxt = "-1";
    double critical = 0;            // 0 normal, 1 critical, 2 critical with the critical ability
    double disrupt = 0;
    double model = 90;
    double dir = 0;
    double color = 65280;
    double hp = 1, R = 0;
    double atrigger = 0;
    double analDamageEvent = 0;
    double jiggle = 1.5;
    double drawx = 0, drawz = 0;
    double barn = 0;                // row in oController.bulletlar
    void create() override;         // takes a light row; the colour is written one step later
    void alarm(int k) override;
};

struct oMissile : rt::Instance {
    static constexpr KindId kind = KindId::oMissile;
    double my = 1;
    double model = 1;
    double R = 5;
    double sped = 0, dir = 0;
    std::array<double, 3> dvec{0, 0, 1}, vec{0, 0, 1};
    double vsped = 0;
    double z = 0;
    double st = 0;
    std::array<double, 3> flarear{};
    double pigeonEye = 0;
    double color = 3355647;
    double hp = 1, atrigger = 0;
    double target = -1;             // instance id, or a kind number (5: the hero)
    double damage = 0;
    double analDamageEvent = 0;
    double barn = 0;
    void create() override;
};

struct oHomingMissile : oMissile {
    static constexpr KindId kind = KindId::oHomingMissile;
    double dm = 1, delay = 0, fullsped = 0;
    std::array<double, 16> rotMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double em = -1;
};

// A beam from a ricochet to its target (an instance id, -1 none). Stand-in: only the fields
// that the scene passes read.
struct oRicochetBeam : rt::Instance {
    static constexpr KindId kind = KindId::oRicochetBeam;
    double target = -1;
};

// Runs as a new bullet or missile: takes the next row of the light ring.
double add_bullet_to_array(rt::Instance& self, double z, double colour);
// Runs as a body every step: chooses its light among the explosions and bullets, every third step.
void calc_bullet_light(oPot& self);
