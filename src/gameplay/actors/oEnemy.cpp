/*
 * Runs an enemy from its creation to the formation bookkeeping at its end. Each step moves it
 * along its path, applies laser and ramming damage, and then settles death or leaving the road;
 * both end in rt::destroy, and destroy() tells a kill from an escape by the sign of hp. The
 * derived kinds run the base create() or step() first and lay their own row or shot on top.
 * Separation comes in end_step(), where a path follower is shifted through csx and csy and a free
 * enemy through x and y.
 */
#include "gameplay/actors/oEnemy.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/enemy_kinds.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/director.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Hit points after a ram: far below zero, so the enemy dies, and also the mark that its contact
// loss has been dealt.
constexpr double RAMMED = -1000000;

// Only hp is lowered here; a victim dies in its own step(), where it may explode in turn. The
// dying enemy lies inside its own circle too, but its hp is already at or below zero.
void explosion_death(oEnemy& self, double dmg) {
    auto* ex = rt::create<oExplosion>(self.x, self.y);
    ex->smoke = 0;
    ex->z = self.z;
    rt::for_each<oEnemy>([&](oEnemy& e) {
        if (std::hypot(e.x - self.x, e.y - self.y) >= 120) return;
        e.hp -= dmg;
        create_damage_text(e.x, e.y, e.z, damage_text(dmg), 7861759, 3314431, 2);
    });
}

// Pushes (px, py) out of a circle of radius r around (ox, oy); the push lands in (dx, dy).
void push_out(double px, double py, double ox, double oy, double r, double& dx, double& dy) {
    if (std::fabs(py - oy) >= r) return;
    double l = std::max(std::hypot(px - ox, py - oy), 1.0);
    if (l >= r) return;
    // Centres together: push along +x rather than dividing 0 by 0.
    double ux = l > 1 || px != ox || py != oy ? (px - ox) / l : 1, uy = (py - oy) / l;
    // Added to dx, so that several overlaps sum up: with r 50 and the other centre 30 to the left,
    // l is 30 and dx grows by 20.
    dx += ux * (r - l);
    dy += uy * (r - l);
}

}  // namespace

// With a cost of 10 and a budget of 100, a single enemy gives 18, a formation member 3, and a
// single enemy with one copy 36. A budget of zero or less counts as 1, which avoids dividing by
// zero.
double enemy_popcorn_share(double cost, bool member, double spointsfull, double x2copies) {
    if (spointsfull <= 0) spointsfull = 1;
    return cost / (1 + 5 * (member ? 1 : 0)) / spointsfull * 100 * 1.8 * std::pow(2.0, x2copies);
}

double enemy_contact_loss(double level) { return std::min(1.0, 0.5 + (level - 1) * 0.1); }

void oEnemy::set_basehp(double b) {
    basehp = b;
    const oController* c = controller();
    maxhp = (c ? c->enemyhpm : 1) * basehp;
    hp = hpp = maxhp;
}

void oEnemy::create() {
    oPot::create();
    apply_enemy_kind_row(*this, static_cast<int>(KindId::oEnemy));
    headsprite = spr::sHeadSheet5;
    voicePitch = 0.8;
    oController* c = controller();
    const oHero* h = rt::first<oHero>();
    bool draw = c && c->lastFireRateBonus > 2.5 && sys::irandom(10) == 0 && rt::Instance::kind() != static_cast<int>(KindId::oEnemyLaser) &&
                h && h->firerate < 10;
    if (draw) {
        // The id stays on frblist until destroy() takes it off, and the reset to 0 rules out
        // another carrier until the value has passed 2.5 again.
        frb = 1;
        c->frblist.push_back(static_cast<double>(id()));
        c->lastFireRateBonus = 0;
    }
}

void oEnemy::step() {
    oPot::step();
    if (!alive()) return;
    oController* c = controller();
    // path_position is a fraction of the path: vsped 3 on a length of 600 adds 0.005 at T = 1.
    if (skyfall == 0 && path != -1 && pathl > 0) path_position += vsped * global.T / pathl;
    if (path != -1 && (path_position >= 1 || pathl <= 0)) {
        vsped = -pathSpeed;
        path = -1;
        side = 1;
        rt::runtime().path_end(this);
    }
    laser_damage(x, y, R, hp, ldmgpause, hitbylaser);
    if (oHero* h = rt::first<oHero>(); h && std::hypot(x - h->x, y - h->y) < R + h->R) {
        if (hp > RAMMED) {
            h->hp -= enemy_contact_loss(c ? c->level : 1);
            if (h->died == 0) anal(0, analDamageEvent, 1);
        }
        hp = RAMMED;
    }
    if (hp <= 0) {
        atrigger = 0;
        // Half the flash: 1/12 s after the hit (the margin keeps the frame count exact).
        if (damaged <= 0.125 + 1e-9) {
            die();
            return;
        }
    }
    hpf = std::max(hpf - global.FT, 0.0);
    bool in_dialog = c && c->dialog != 0;
    // A free enemy goes once y is negative or it is 400 to the side; a follower goes when its push
    // csy takes it below 0 while its path is still above. A dialog suspends the side and follower
    // tests.
    bool off_road = path == -1 ? (y < 0 || (std::fabs(x) > 400 && !in_dialog)) : (y + csy < 0 && y > 0 && !in_dialog);
    if (off_road) rt::destroy(this);
}

void oEnemy::die() {
    oController* c = controller();
    bool explode = false;
    if (c && c->normalPlay != 0 && c->boss != static_cast<double>(id())) {
        double cost = c->spoints.at(static_cast<size_t>(rt::Instance::kind()));
        double n = std::max(random_float(enemy_popcorn_share(cost, spawner != -1, c->spawnpointsfull, has_ability(7))), 1.0);
        create_popcorn(n, x, y, z);
        if (has_ability(8) > 0) {
            if (oHero* h = rt::first<oHero>()) {
                h->hp = std::min(h->hp + 0.2, h->hpmax);
                h->healEffect = 1;
                play_nice_sound_slomo(snd::sndHeal, 1, 0);
            }
        }
        if (has_ability(2) > 0) {
            const oHero* h = rt::first<oHero>();
            explosion_death(*this, h ? h->damage : 1);
            explode = true;
        }
    }
    if (frb == 1) spawn_bonus(x, y, 0, 0);
    if (!explode) {
        poof_effect(x, y, z, 15, global.QUALITY >= 3 ? 8 : 5, sys::irandom_range(1, 3));
        play_nice_sound(snd::sndPop, 1, y / 2);
    }
    rt::destroy(this);
}

void oEnemy::destroy() {
    oController* c = controller();
    if (!c) return;
    auto it = spawner == -1 ? c->spawnersmap.end() : c->spawnersmap.find(spawner);
    if (it != c->spawnersmap.end()) {
        // Killed or rammed: the id comes off the list, and the reward text needs both an empty
        // list and a launcher that is gone. Until then the entry stays.
        if (hp <= 0) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), static_cast<double>(id())), list.end());
            bool launcher_gone = !rt::runtime().find(to_int<rt::InstanceId>(spawner));
            if (list.empty() && launcher_gone) {
                create_vtext(0, x, y, z);
                c->spawnersmap.erase(it);
            }
        } else {
            // A member got away alive: the launcher goes too and the entry is dropped, so the
            // members left find no entry and bring no reward.
            rt::destroy(rt::runtime().find(to_int<rt::InstanceId>(spawner)));
            c->spawnersmap.erase(it);
        }
    }
    if (frb == 1) std::erase(c->frblist, static_cast<double>(id()));
    calc_percent();
    anal(0, analCreateEvent, 1);
}

void oEnemy::end_step() {
    const bool follower = path != -1;
    const double ex = follower ? x * side + csx : x, ey = follower ? y + csy : y;
    double dx = 0, dy = 0;
    // Each push is measured from the same (ex, ey) and the sum is applied after both loops, so an
    // earlier push does not change a later one.
    rt::for_each<oObstacle>([&](oObstacle& o) { push_out(ex, ey, o.x, o.y, R + o.R, dx, dy); });
    rt::for_each<oEnemy>([&](oEnemy& e) {
        // Against itself the distance would be 0, and push_out would shove the enemy along +x.
        if (&e == this) return;
        const bool ef = e.path != -1;
        push_out(ex, ey, ef ? e.x * e.side + e.csx : e.x, ef ? e.y + e.csy : e.y, R + e.R, dx, dy);
    });
    if (follower) csx += dx, csy += dy;
    else x += dx, y += dy;
    if (!follower) leave_if_out_of_reach();
    oPot::end_step();
    if (damaged > 0) {
        drawx += sys::random_range(-40, 40) * damaged;
        drawz += sys::random_range(-40, 40) * damaged;
    }
}

// A standing enemy (a scene's, which has no path and no steering of its own) that the
// formations flying through have shoved beside the road or behind the hero can no longer be
// shot, and the boss waits for the road to be clear: it goes on toward the camera like a
// member whose path is done, and so leaves the road.
void oEnemy::leave_if_out_of_reach() {
    const oController* c = controller();
    const oHero* h = rt::first<oHero>();
    if (vsped != 0 || !c || c->normalPlay == 0 || !h) return;
    rt::Runtime& r = rt::runtime();
    const int k = rt::Instance::kind();
    for (KindId own : {KindId::oEnemyAutonomous, KindId::oEnemyMelee, KindId::oSpecialBoss})
        if (r.is_ancestor(k, static_cast<int>(own))) return;
    if (std::fabs(x) > c->pamp + R || y < h->y) vsped = -pathSpeed;
}

void oEnemyTank::create() {
    oEnemy::create();
    apply_enemy_kind_row(*this);
}

void oEnemyFast::create() {
    oEnemy::create();
    apply_enemy_kind_row(*this);
}

void oEnemyShooter::create() {
    oEnemy::create();
    apply_enemy_kind_row(*this);
    // The first wait is random, so shooters created together do not fire in unison.
    pause = sys::random_range(0.1, 2);
}

void oEnemyShooter::step() {
    oEnemy::step();
    if (!alive()) return;
    const oController* c = controller();
    const double pamp = c ? c->pamp : 200;
    x = std::clamp(x, -pamp, pamp);
    // A pending shootonce forces a shot when it runs out, even outside normal play, where pause
    // itself stands still.
    if (shootonce > 0) {
        shootonce -= global.FT;
        if (shootonce <= 0) pause = 0;
    }
    if (pause <= 0) {
        auto* b = rt::create<oBullet>(x, y - R);
        b->z = z + 4;
        b->my = 0;
        b->vsped = -10;
        b->color = 255;
        b->damage = b->fullDamage = 1;
        b->model = mdl::mdlBulletBigMagenta;
        b->atrigger = 1;
        b->analDamageEvent = analDamageEvent;
        pause = 2;
    } else if (c && c->normalPlay != 0) {
        pause -= global.FT;
    }
}
