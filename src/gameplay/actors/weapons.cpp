/*
 * Turns a shooter's state into bullets and applies the hero's laser to a target. make_shoot starts
 * from a default Volley, lets the hero's abilities or the story boss branch alter it, creates the
 * straight bullets itself and leaves the diagonal pair to create_bullet. It then sets the reload
 * and pause that the shooter has to wait out. laser_damage works through references on hp and
 * timers that its caller keeps between steps.
 */
#include "gameplay/actors/weapons.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/tables.hpp"
#include "core/text/format.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

bool descends_from(const rt::Instance& i, KindId k) { return rt::runtime().is_ancestor(i.kind(), static_cast<int>(k)); }

struct Volley {
    int n = 2;             // bullets
    double a = 1;          // speed factor
    double model = mdl::mdlBulletSmall;
    double colour = 65280;
    double my = 1;
    double dmg = 0;
    double anal = 0;       // analytics damage id, 0 none
    bool diagonals = false;
};

void hero_volley(const oHero& h, Volley& v) {
    if (oController* c = rt::first<oController>()) {
        c->devAccuracyN += 2;
        if (c->achargeused != 0) v.a = 4;
    }
    // Applied after the charge, so brainform's factor replaces the 4: the bullets fly at 30, not
    // 80.
    if (h.brainform > 0) {
        v.a = 1.5;
        v.n = 4;
        v.model = mdl::mdlBulletBig;
    }
    // Each level of ability 4 adds half the base damage.
    v.dmg *= 1 + 0.5 * has_ability(4);
    // Lost health raises damage: a factor of 1 at full hp, 1.5 at half and close to 2 near zero.
    // The test of hpmax avoids a division by zero.
    if (has_ability(6) > 0 && h.hpmax > 0) v.dmg *= 2 - h.hp / h.hpmax;
    v.diagonals = has_ability(3) > 0;
}

}  // namespace

double roll_critical(double dmg, double& critical) {
    double c = has_ability(5);
    // Level 0 gives a 10% chance of 1.5 times the damage, level 1 a 20% chance of 3 times.
    // critical becomes the level plus 1, which also sets the size of the hit text.
    if (sys::random(1) < 0.1 + 0.1 * c) {
        critical = c + 1;
        return dmg * (1.5 + 1.5 * c);
    }
    critical = 0;
    return dmg;
}

// The shown number varies by up to 10% either way, so it need not match the hp taken.
std::string damage_text(double dmg) { return "-" + cost2kmb(random_float(dmg * sys::random_range(0.9, 1.1))); }

void make_shoot(oPot& self, double dmg, double firerate) {
    Volley v;
    v.dmg = dmg;
    const double bs = self.brainformScale;
    // As brainformScale goes from 0 to 1 the gun offset moves from the skin's own value to 36, and
    // the turn by dirx fades to nothing.
    double l = std::lerp(skin_value(self.skin, SKIN_GUN), 36.0, bs);
    double r = self.dirx * (1 - std::min(bs, 1.0));
    double gx = l * std::cos(r * DEG), gz = -l * std::sin(r * DEG);
    double zz = self.z + 4 + 40 * bs;
    double d = self.drawy + 12 + 10 * bs;
    const bool hero = descends_from(self, KindId::oHero);
    if (hero) hero_volley(static_cast<const oHero&>(self), v);
    if (descends_from(self, KindId::oSpecialBoss)) {
        // A negative factor sends the boss's bullets toward lower y, at -10.
        v.a = -0.5;
        v.my = 0;
        v.model = mdl::mdlBulletBigMagenta;
        v.colour = 255;
        d = self.drawy - 25;
        v.anal = 38;
    }
    // A firerate of 1 gives about 0.16 and 10 gives the peak of 1; beyond 10 the value falls
    // again.
    const double m = std::sin(firerate * std::numbers::pi / 20);
    for (int i = 0; i < v.n; ++i) {
        double critical = 0;
        double cdmg = hero ? roll_critical(v.dmg, critical) : v.dmg;
        // Spreads the bullets evenly from -1 to 1: two sit at -1 and 1, four at -1, -1/3, 1/3 and
        // 1.
        double t = -1 + (10.0 - 2 * v.n) / 3 * i;
        auto* b = rt::create<oBullet>(self.x + gx * t, d);
        b->z = zz - gz * t;
        // The faster the fire, the weaker the bullet: at m = 1 a damage of 20 becomes 10. It never
        // drops below 1.
        b->damage = b->fullDamage = std::max(std::floor(cdmg * (1 - m / 2)), 1.0);
        b->damageTxt = damage_text(cdmg);  // the damage before the fire-rate cut
        b->critical = critical;
        b->vsped = 20 * v.a;
        b->model = v.model;
        b->my = v.my;
        b->color = v.colour;
        if (v.anal != 0) b->analDamageEvent = v.anal;
    }
    if (v.diagonals) {
        for (double s : {-1.0, 1.0}) {
            // The pair opens outward by 20 degrees: the bullet on the negative side gets a
            // negative hsped, the other a positive one. The uncritical v.dmg is passed on, as
            // create_bullet makes its own roll.
            double h = -20 * s;
            create_bullet(self.x + gx * s, d, zz - gz * s, v.my, v.dmg, 20 * v.a * std::cos(h * DEG),
                          -20 * v.a * std::sin(h * DEG), v.model, h, v.colour, v.anal, self.rt::Instance::kind(), m);
        }
    }
    // The wait shrinks from about 0.35 at firerate 1 to 0.1 at 10.
    self.reload = 0.4 - 0.3 * m;
    self.pause = self.reload;
    self.shootanim = 1;
    play_nice_sound_slomo(snd::sndShot, 1, self.y);
}

void create_bullet(double x, double y, double z, double my, double dmg, double vsped, double hsped, double model,
                   double dir, double colour, double analEvent, double owner, double mult) {
    double critical = 0;
    // Only an owner of exactly the kind oHero rolls for a critical hit.
    double cdmg = owner == static_cast<int>(KindId::oHero) ? roll_critical(dmg, critical) : dmg;
    double full = std::max(random_float(cdmg * sys::random_range(0.9, 1.1) * (1 - mult / 2)), 1.0);
    auto* b = rt::create<oBullet>(x, y);
    b->z = z;
    b->my = my;
    b->damage = b->fullDamage = full;
    b->damageTxt = "-" + cost2kmb(full);
    b->critical = critical;
    b->vsped = vsped;
    b->hsped = hsped;
    b->model = model;
    b->dir = dir;
    b->color = colour;
    if (analEvent != 0) b->analDamageEvent = analEvent;
}

void laser_damage(double x, double y, double R, double& hp, double& ldmgpause, double& hitbylaser) {
    ldmgpause -= global.FT;
    const oHero* h = rt::first<oHero>();
    bool beam_on = h && h->laser > 0 && h->laser < h->laserdur;
    // Only the sideways distance counts, so the beam strikes at whatever depth the target stands.
    if (!beam_on || std::fabs(x - h->x) >= R) {
        hitbylaser = 0;
        return;
    }
    hitbylaser = 1;
    // The pause also runs down outside the beam, so a target entering after a long gap is hurt at
    // once.
    if (ldmgpause > 0) return;
    // One pulse takes laserdmg whatever the frame step: pulses already come every 0.2 s of
    // game time, so scaling them by the step as well would multiply the damage at low rates.
    hp -= h->laserdmg;
    create_damage_text(h->drawx, y - R, h->drawz, damage_text(h->laserdmg), 12352255, 16735926, 2);
    // The overshoot of this step (at most one step) counts toward the next pulse, so that
    // pulses keep their 0.2 s rhythm when 0.2 s is no whole number of steps.
    ldmgpause = 0.2 + std::max(ldmgpause, -global.FT);
}
