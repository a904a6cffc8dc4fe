/*
 * Flies bullets, missiles and ricochet beams one step at a time, tests them against obstacles,
 * enemies, bosses and friendly bodies, and takes the damage straight off the target's hp. Each
 * bullet or missile claims a row of the controller's 100-row light ring when created and rewrites
 * its position there on every step; bodies and obstacles later pick a row by number and light
 * themselves from it. A missile's step moves it by dvec, which its draw derives from the current
 * orientation and speed, so a change of heading takes effect only after the next draw.
 */
#include "gameplay/actors/projectiles.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/input.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/state.hpp"
#include "platform/sys/random.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

// Refreshes id and position in the projectile's ring row. Column 4, the colour, is left alone,
// because add_bullet_to_array and the bullet's alarm own it.
void write_row(const rt::Instance& self, double barn, double z) {
    oController* c = controller();
    if (!c) return;
    auto& row = c->bulletlar[static_cast<size_t>(std::clamp(barn, 0.0, 99.0))];
    row[0] = static_cast<double>(self.id());
    row[1] = self.x;
    row[2] = self.y;
    row[3] = z;
}

// The nearest live enemy to (x, y) that is not waiting in the sky (all of them when
// with_sky), other than exclude.
oEnemy* nearest_enemy(double x, double y, bool with_sky, const rt::Instance* exclude = nullptr) {
    oEnemy* best = nullptr;
    double bd = 0;
    rt::for_each<oEnemy>([&](oEnemy& e) {
        if (&e == exclude || (!with_sky && e.skyfall != 0)) return;
        const double dx = e.x - x, dy = e.y - y, d = dx * dx + dy * dy;  // squared: only compared
        // Strictly less, so of two enemies at equal distance the one visited first stays chosen;
        // with no candidate the result is null.
        if (!best || d < bd) best = &e, bd = d;
    });
    return best;
}

bool is_story_boss(const rt::Instance& i) { return rt::runtime().is_ancestor(i.kind(), static_cast<int>(KindId::oSpecialBoss)); }

// Critical hits show in colour 255 and larger: critical 0, 1 and 2 give sizes 1, 2 and about 2.41.
void hit_text(const oBullet& b) {
    create_damage_text(b.x, b.y, b.z, b.damageTxt, b.critical > 0 ? 255 : 16777215, b.critical > 0 ? 255 : 16777215,
                                  1 + std::sqrt(b.critical));
}

void missile_text(const oMissile& m) {
    create_damage_text(m.x, m.y, m.z, damage_text(m.damage), 7861759, 3314431, 2);
}

// The ricochet ability: a beam from the hit enemy to its nearest neighbour within 100.
bool ricochet(const oBullet& b, const oEnemy& hit) {
    if (has_ability(12) <= 0) return false;
    // The enemy just hit is excluded, otherwise it would be its own nearest neighbour and the beam
    // would never leave it.
    oEnemy* next = nearest_enemy(hit.drawx, hit.drawy, true, &hit);
    if (!next || std::hypot(next->x - hit.drawx, next->y - hit.drawy) > 100) return false;
    auto* beam = rt::create<oRicochetBeam>(hit.drawx, hit.drawy);
    beam->target = static_cast<double>(next->id());
    beam->fullDamage = b.fullDamage;
    beam->damage = 0.7 * b.fullDamage;
    return true;
}

// An enemy bullet reaches a friendly body.
void disrupt_body(oBullet& b, oPot& body, bool is_hero) {
    oController* c = controller();
    bool in_play = c && c->play != 0;
    // A shield, a running brainform or a stopped run keeps the body from being disrupted, but the
    // jolt below still happens.
    if (body.shield <= 0 && body.brainform <= 0 && in_play) {
        play_on_slomo_emitter(50);
        if (!body.corned()) {
            body.disrupted = 3;
            laugh_long();
            play_on_slomo_emitter(30, sys::random_range(0.8, 1.2));
        } else {
            body.damaged = 0.24;
            // For a body already corned, a value up to 1.5 is mirrored around 1.5, so 0.5 becomes
            // 2.5; a higher one is raised to at least 2.25, so 2 becomes 2.25 and 2.8 stays.
            body.disrupted = body.disrupted > 1.5 ? std::max(2.25, body.disrupted) : 3 - body.disrupted;
        }
        if (auto* a = rt::cast<oAlly>(&body)) a->disruptedEndSnd = 0;
    }
    if (c) c->jolt = 0.5;
    if (is_hero) {
        if (body.died == 0) anal(0, b.analDamageEvent, 1);
        gamepad_vibration(1, 1, 5);
    }
}

}  // namespace

bool projectile_hits(bool seg, double x0, double y0, double x, double y, double x1, double y1, double tx, double ty,
                     double r) {
    if (!seg) return std::hypot(x - tx, y - ty) < r;
    return line_in_circle(x0, y0, x1, y1, tx, ty, r) != 0;
}

double add_bullet_to_array(rt::Instance& self, double z, double colour) {
    oController* c = rt::first<oController>();
    if (!c) return 0;
    // The cursor wraps at 100, so the 101st projectile takes over the row of the first, whether or
    // not that one still flies.
    int barn = to_int(c->bulletlari) % 100;
    if (barn < 0) barn = 0;
    c->bulletlari = (barn + 1) % 100;
    c->bulletlar[barn] = {static_cast<double>(self.id()), self.x, self.y, z, colour};
    return barn;
}

void oBullet::create() {
    barn = add_bullet_to_array(*this, z, color);
    drawx = x;
    drawz = z;
    // Creators such as make_shoot set colour and model only after rt::create, so the work that
    // depends on them waits for this alarm.
    alarm_[0] = 1;
}

void oBullet::alarm(int k) {
    if (k != 0) return;
    if (oController* c = rt::first<oController>()) c->bulletlar[to_int(barn)][4] = color;
    // The wobble grows with the model's size class (brainform and enemy bullets are class 2).
    if (model == mdl::mdlBulletBig || model == mdl::mdlBulletBigMagenta || model == mdl::mdlBulletBigYellow)
        jiggle *= 2;
}

void oBullet::remove() {
    // A bullet that leaves sideways still flashes when its y is within the road's depth; one past
    // either end goes without a flash.
    if (y >= 0 && y <= 2000) {
        auto* f = rt::create<oBulletFlash>(x, y);
        f->z = z;
        f->color = color;
    }
    rt::destroy(this);
}

void oBullet::step() {
    const double T = global.T;
    const double x0 = x, y0 = y;
    // Enemy bullets lose a quarter of fspeed: with vsped -10 and fspeed 4 they move at -11, so
    // they close in faster as fspeed grows.
    const double vy = my == 0 ? vsped - 0.25 * global.fspeed : vsped;
    y += vy * T;
    x += hsped * T;
    write_row(*this, barn, z);
    if (y > 2000 || y < 0 || std::fabs(x) > 1000) {
        remove();
        return;
    }
    const double x1 = x + hsped * T, y1 = y + vsped * T;
    const double travel = std::hypot(x - x0, y - y0);
    // Fast: the swept test. A frame that travels farther than the target is wide (low frame
    // rates) sweeps from where the bullet stood before this frame's move, so nothing is skipped.
    auto hits = [&](double tx, double ty, double r) {
        // For a target of radius 30 this needs a vsped of 60 or more. Enemy bullets with a
        // negative vsped never qualify, so only a long frame makes them sweep.
        bool part_fast = vsped >= 2 * r;
        bool long_frame = travel > 2 * r;
        if (long_frame) return line_in_circle(x0, y0, x1, y1, tx, ty, r) != 0;
        if (part_fast) return line_in_circle(x, y, x1, y1, tx, ty, r) != 0;
        return std::hypot(x - tx, y - ty) < r;
    };
    // The candidate is the target nearest to a point half a unit step ahead. Only that one is
    // tested, so a farther target is not considered in this step even if it is larger.
    const double cx = x + hsped / 2, cy = y + vsped / 2;
    // Obstacles come first and stop bullets of both sides, but only a player's bullet hurts them.
    if (auto* o = rt::nearest<oObstacle>(cx, cy); o && hits(o->x, o->y, o->R)) {
        if (my == 1) {
            o->hp -= damage;
            create_damage_text(x, y - o->R, z, damageTxt, critical > 0 ? 255 : 16777215,
                                          critical > 0 ? 255 : 16777215, 1 + std::sqrt(critical));
        }
        remove();
        return;
    }
    if (my == 1) {
        // During a story scene the hero's last shots fly through the bodies taking part.
        oController* c = controller();
        // Returning without remove() keeps the bullet in flight; obstacles were tested above, so
        // they stop it even during a scene.
        if (c && c->dialog != 0) return;
        if (oEnemy* e = nearest_enemy(cx, cy, false); e && hits(e->x, e->y, e->R)) {
            if (c) c->devAccuracy += 1;
            e->hp -= damage;
            hit_text(*this);
            bool jumped = ricochet(*this, *e);
            // The push is the share of damage left: 1 on a first hit, 0.7 after passing through
            // one enemy. The test of fullDamage avoids a division by zero, and story bosses are
            // not pushed.
            if (!is_story_boss(*e) && fullDamage != 0) e->knockBack = damage / fullDamage;
            // Piercing happens only when no ricochet started. A bullet of 10 deals 10, 7, 4 and
            // then 1, where it is no longer above a tenth of its full damage and is removed.
            if (!jumped && has_ability(1) > 0 && damage > 0.1 * fullDamage) {
                // Placed beyond the enemy's radius, so that the next step does not hit the same
                // enemy again.
                y = e->y + 1.5 * e->R;
                damage -= 0.3 * fullDamage;
            } else {
                remove();
            }
            return;
        }
        // A boss is reached only if no enemy was hit in this step, and only while its zc is 1. The
        // hp is changed through a pointer into the boss itself.
        if (BossTarget b = boss_target(); b && b.zc == 1 && std::hypot(x - b.inst->x, y - b.inst->y) < b.R) {
            *b.hp -= damage;
            hit_text(*this);
            remove();
        }
        return;
    }
    oAlly* body = rt::nearest<oAlly>(x, y);
    if (body && hits(body->x, body->y, body->R)) {
        const bool hero = rt::cast<oHero>(body) != nullptr;
        // A disrupting bullet takes no hp; its whole effect is in disrupt_body.
        if (disrupt != 0) {
            disrupt_body(*this, *body, hero);
        } else {
            body->hp -= damage;
            if (hero && body->died == 0) anal(0, analDamageEvent, damage);
        }
        remove();
        return;
    }
    // Enemy bullets end at other enemies without hurting them; enemies still in the sky are passed
    // over.
    if (oEnemy* e = nearest_enemy(x, y, false); e && hits(e->x, e->y, e->R)) remove();
}

void oRicochetBeam::step() {
    t = std::min(t + 5 * global.FT, 1.0);
    // The target is looked up by id on every step because it may die while the beam travels; the
    // beam then ends without damage or a further jump.
    auto* e = rt::cast<oEnemy>(rt::runtime().find(to_int<rt::InstanceId>(target)));
    if (!e) {
        rt::destroy(this);
        return;
    }
    if (t < 1) return;
    e->hp -= damage;
    // Each jump costs 0.3 of the full damage: with fullDamage 10 the beams deal 7, 4 and 1, and
    // the next value, -2, ends the chain.
    damage -= 0.3 * fullDamage;
    if (damage > 0) {
        // Only the enemy just struck is excluded, so a chain may jump back to one it hit earlier.
        oEnemy* next = nearest_enemy(e->drawx, e->drawy, true, e);
        if (next && std::hypot(next->x - e->drawx, next->y - e->drawy) <= 100) {
            auto* b = rt::create<oRicochetBeam>(e->drawx, e->drawy);
            b->target = static_cast<double>(next->id());
            b->fullDamage = fullDamage;
            b->damage = damage;
        }
    }
    rt::destroy(this);
}

bool bullet_flash_frame(oBulletFlash& f) {
    f.t += global.FT;
    if (f.t > 0.0625) {
        rt::destroy(&f);
        return true;
    }
    return false;
}

// --- missiles -------------------------------------------------------------------------

void oMissile::create() { barn = add_bullet_to_array(*this, z, color); }

// Callers take the damage off the target first and do nothing more with the missile afterwards,
// since it is destroyed here.
void oMissile::explode() {
    auto* ex = rt::create<oExplosion>(x, y);
    ex->z = z;
    rt::destroy(this);
}

void oMissile::step() {
    const double T = global.T;
    const double x0 = x, y0 = y;
    // Until the first draw dvec still holds its start value (0, 0, 1), so an undrawn missile only
    // rises.
    x += dvec[0] * T;
    y += dvec[1] * T;
    z += dvec[2] * T;
    write_row(*this, barn, z);
    // A story scene stops the hero's rockets still in flight, as the end of the run does: a
    // rocket homing on the enemy a scene has just brought in would kill it mid-scene.
    const oController* c = controller();
    if (my == 1 && c && c->dialog != 0) {
        explode();
        return;
    }
    // A frame that travels farther than the targets are wide sweeps its whole move.
    const double travel = std::hypot(x - x0, y - y0);
    // With radius 5 against an obstacle of 30 the reach is 35, so a move longer than 70 is swept.
    // Unlike a bullet's test, this one does not look ahead.
    auto near = [&](double tx, double ty, double r) {
        return travel > 2 * r ? line_in_circle(x0, y0, x, y, tx, ty, r) != 0 : std::hypot(x - tx, y - ty) < r;
    };
    // Height counts only here: a missile at or above the obstacle's H passes over it.
    if (auto* o = rt::nearest<oObstacle>(x, y); o && z < o->H && near(o->x, o->y, R + o->R)) {
        o->hp -= damage;
        if (my == 1) missile_text(*this);
        explode();
        return;
    }
    if (my == 1) {
        // Enemies still in the sky can be hit too, unlike by bullets, and the height difference is
        // ignored.
        if (oEnemy* e = nearest_enemy(x, y, true); e && near(e->x, e->y, R + e->R)) {
            e->hp -= damage;
            missile_text(*this);
            explode();
            return;
        }
        if (BossTarget b = boss_target(); b && near(b.inst->x, b.inst->y, R + b.R)) {
            *b.hp -= damage;
            missile_text(*this);
            explode();
            return;
        }
    } else if (oHero* h = rt::first<oHero>(); h && near(h->x, h->y, R + h->R)) {
        // Of the friendly bodies only the hero is tested. His hp drops even once he has died, but
        // the event is sent only while he lives.
        h->hp -= damage;
        if (h->died == 0) anal(0, analDamageEvent, damage);
        explode();
        return;
    }
    // Checked before the ground test, so a missile leaving the area vanishes without an explosion.
    if (y < -100 || std::fabs(x) > 1000 || y > 2000 || z > 1000) {
        rt::destroy(this);
        return;
    }
    if (z < 1 || !c || c->play == 0) explode();
}

std::array<double, 16> oMissile::orientation() const {
    glm::mat4 m = gfx::build_matrix(0, 0, 0, 0, 0, dir, 1, 1, 1);
    std::array<double, 16> out{};
    const float* p = glm::value_ptr(m);
    for (int i = 0; i < 16; ++i) out[i] = p[i];
    return out;
}

void oMissile::draw() {
    const std::array<double, 16> m = orientation();
    // Column-major: the first column is the heading.
    dvec = {m[0] * sped, m[1] * sped, m[2] * sped};
    vsped = dvec[1];
    // Scales the distance of the exhaust behind the centre: 7 for a player missile and 14 for an
    // enemy one, while with pigeonEye it grows from 7 to 14 as st goes from 0 to 1.
    const double s = pigeonEye != 0 ? 1 + st : 2 - my;
    flarear = {x - 7 * s * m[0], y - 7 * s * m[1], z - 7 * s * m[2]};
    hooks().render.draw_self(*this);
}

std::array<double, 16> turn_toward(const std::array<double, 16>& m, double dx, double dy, double dz, double step) {
    glm::dmat4 r = glm::make_mat4(m.data());
    glm::dvec3 h = glm::normalize(glm::dvec3(r[0]));
    glm::dvec3 to(dx, dy, dz);
    // A missile exactly at its target has no direction to turn to, and normalizing a zero vector
    // would give NaN.
    if (glm::length(to) <= 0) return m;
    to = glm::normalize(to);
    // Rounding can push the dot product just past 1, where acos returns NaN, hence the clamp.
    double phi = std::acos(std::clamp(glm::dot(h, to), -1.0, 1.0)) / DEG;
    // At 170 degrees off a step of 30 is cut to 10; at 2 degrees off a step of 3 is used whole and
    // overshoots by 1.
    double a = std::min(step, 180 - phi);
    glm::dvec3 axis = glm::cross(h, to);
    if (glm::length(axis) < 1e-9) axis = glm::dvec3(r[2]);  // straight on or straight away: turn in the missile's own plane
    glm::dmat4 out = glm::rotate(glm::dmat4(1.0), a * DEG, glm::normalize(axis)) * r;
    std::array<double, 16> res{};
    const double* p = glm::value_ptr(out);
    for (int i = 0; i < 16; ++i) res[i] = p[i];
    return res;
}

void oHomingMissile::step() {
    oMissile::step();
    // The base step may have exploded or removed the missile, and nothing below may run for it
    // then.
    if (!alive()) return;
    if (my == 0 && em >= 0) {
        audio::emitter_set_position(static_cast<audio::Emitter>(em), x, y, z);
        audio::emitter_set_pitch(static_cast<audio::Emitter>(em), global.SLOMO);
        audio::emitter_set_gain(static_cast<audio::Emitter>(em), global.soundsGain);
    }
    st = std::min(st + global.FT, 1.0);
    // Speed climbs from 40% to full while st goes from 0 to 1: a fullsped of 20 gives 8, then 14
    // at half, then 20.
    sped = fullsped * (0.4 + 0.6 * st);
    // Enemy missiles turn up to 3 degrees per unit of T at launch and 1 once st is full.
    if (my == 0) dm = 3 - 2 * st;
    rt::Instance* t = nullptr;
    if (target == static_cast<double>(KindId::oHero)) t = rt::first<oHero>();
    else if (target >= 0) t = rt::runtime().find(to_int<rt::InstanceId>(target));
    if (!t) {
        // A lost target is only replaced here; steering resumes on the next step. A player missile
        // that finds no enemy flies straight on.
        if (my == 0) {
            target = static_cast<double>(KindId::oHero);
        } else if (oEnemy* e = nearest_enemy(x, y, true)) {
            target = static_cast<double>(e->id());
        }
        return;
    }
    if (delay > 0) {
        delay -= global.FT;
        return;
    }
    double tz = 0;
    // Targets that are not an oPot are aimed at on ground height 0.
    if (auto* p = rt::cast<oPot>(t)) tz = p->z;
    rotMatrix = turn_toward(rotMatrix, t->x - x, t->y - y, tz - z, dm * global.T);
}

void oHomingMissile::alarm(int k) {
    if (k != 1 || em < 0) return;
    // Positioned before the loop starts, so that the sound does not begin at the emitter's
    // previous place.
    audio::emitter_set_position(static_cast<audio::Emitter>(em), x, y, z);
    audio::Play p;
    p.loop = true;
    p.emitter = static_cast<audio::Emitter>(em);
    audio::play(snd::sndMissileFlight, p);
}

void oHomingMissile::destroy() {
    if (my == 0 && em >= 0) audio::emitter_free(static_cast<audio::Emitter>(em));
}

// --- the light ring -------------------------------------------------------------------

namespace {

template <class T>
void choose_light(T& self) {
    if (self.nbullettime > 0) {
        self.nbullettime -= 1;
        return;
    }
    self.nbullettime = 2;
    const oController* c = rt::first<oController>();
    if (!c) return;
    self.nexplosion = -1;
    if (c->explosions > 0) {
        const oExplosion* e = rt::nearest<oExplosion>(self.drawx, self.drawy);
        // An explosion within 300 ends the search and leaves nbullet as it was;
        // define_bullet_light then sets the explosion last, over the bullet.
        if (e && std::hypot(e->x - self.drawx, e->y - self.drawy) <= 300) {
            self.nexplosion = e->earn;
            self.nbulletcolor = c->explar[to_int(e->earn)][4];
            return;
        }
    }
    // No distance limit is needed to find the bullet, as its light reaches only 100.
    oBullet* b = rt::nearest<oBullet>(self.drawx, self.drawy);
    if (b) {
        self.nbullet = b->barn;
        self.nbulletcolor = c->bulletlar[to_int(b->barn)][4];
    } else {
        self.nbullet = -1;
    }
}

}  // namespace

void calc_bullet_light(oPot& self) { choose_light(self); }
void calc_bullet_light(oObstacle& self) { choose_light(self); }

void define_bullet_light(double nbullet, double nexplosion, double nbulletcolor) {
    const oController* c = controller();
    if (!c) return;
    auto light = [&](const std::array<double, 5>& row, double range) {
        gfx::set_light_point(2, row[1], row[2], row[3], range, to_int(nbulletcolor));
        gfx::set_light_enable(2, true);
    };
    // The bounds skip -1, meaning none chosen, and keep the index inside the ring. The colour
    // comes from the argument, not from column 4 of the row.
    if (nbullet > -1 && nbullet < 100) light(c->bulletlar[static_cast<size_t>(nbullet)], 100);
    if (nexplosion > -1 && nexplosion < 100) light(c->explar[static_cast<size_t>(nexplosion)], 600);
}

void register_projectiles(rt::Runtime& r) {
    r.register_class<oBullet>();
    r.register_class<oMissile>();
    r.register_class<oHomingMissile>();
    r.register_class<oRicochetBeam>();
    r.register_class<oBulletFlash>();
}
