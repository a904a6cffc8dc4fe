#pragma once
// Everything that flies and hits: the bullets of both sides, straight and homing missiles,
// the ricochet beam and the flash a bullet leaves; and the light ring through which live
// projectiles and explosions light the characters and obstacles near them.

#include "assets/names.hpp"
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
    double model = mdl::mdlBulletSmall;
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
    void step() override;           // flight and hit tests
    // Removes the bullet, leaving a flash where it ends inside the road's depth.
    void remove();
};

struct oMissile : rt::Instance {
    static constexpr KindId kind = KindId::oMissile;
    double my = 1;
    double model = mdl::mdlCorn;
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
    void step() override;           // flight, hits and the explosion below height 1
    void draw() override;           // step vector, depth speed, exhaust point, then the model
    // The orientation this frame (column-major 4x4): heading along its +x axis.
    virtual std::array<double, 16> orientation() const;
    void explode();
};

struct oHomingMissile : oMissile {
    static constexpr KindId kind = KindId::oHomingMissile;
    double dm = 1, delay = 0, fullsped = 0;
    std::array<double, 16> rotMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double em = -1;
    void step() override;           // oMissile::step() first, then speed-up and the turn
    void alarm(int k) override;     // 1: the flight loop starts on the emitter
    void destroy() override;        // frees an enemy missile's emitter
    std::array<double, 16> orientation() const override { return rotMatrix; }
};

struct oRicochetBeam : rt::Instance {
    static constexpr KindId kind = KindId::oRicochetBeam;
    double t = 0, target = -1, damage = 1, fullDamage = 1;
    void step() override;
};

struct oBulletFlash : rt::Instance {
    static constexpr KindId kind = KindId::oBulletFlash;
    double t = 0, z = 0, color = 0;
};

// One drawn frame of a bullet flash: it ages and goes after 1/16 s. True when removed.
bool bullet_flash_frame(oBulletFlash& f);
// Turns a heading (column-major rotation) toward dir by at most step degrees and by no more
// than 180 minus the angle between them (so one nearly on course still weaves).
std::array<double, 16> turn_toward(const std::array<double, 16>& m, double dx, double dy, double dz, double step);
// The hit test of a projectile moving from (x0, y0) through (x, y) to the look-ahead (x1, y1):
// the point (x, y) when seg is false, else the segment from (x0, y0) to (x1, y1).
bool projectile_hits(bool seg, double x0, double y0, double x, double y, double x1, double y1, double tx, double ty,
                     double r);

// Runs as a new bullet or missile: takes the next row of the light ring.
double add_bullet_to_array(rt::Instance& self, double z, double colour);
struct oObstacle;
// Runs as a body or an obstacle every step: chooses its light among the explosions and
// bullets, every third step.
void calc_bullet_light(oPot& self);
void calc_bullet_light(oObstacle& self);
// Runs in the same instances' draw: point light 2 at the chosen bullet (range 100), then at
// the chosen explosion (range 600), which wins. The caller switches light 2 off afterwards.
void define_bullet_light(double nbullet, double nexplosion, double nbulletcolor);

void register_projectiles(rt::Runtime& r);
