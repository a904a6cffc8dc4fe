/*
 * Drives the enemies that come alone: a stomping foot and a family that follows the hero and
 * shoots. The shooters share one step, which moves them, decides in action whether to fire and
 * calls attack(); each attack creates its projectiles and sets pause, the wait before the next.
 * The laser enemy reads the same action after that step and runs its beam for as long as it stays
 * 1. Creation goes from base to derived, so later assignments win.
 */
#include "gameplay/actors/enemy_singles.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/enemy_kinds.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/state.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// A missing hero counts as not alive, so callers may pass the result of a search unchecked.
bool hero_alive(const oHero* h) { return h && h->died == 0; }

bool roulette_open() {
    const oUIState* ui = rt::first<oUIState>();
    return ui && ui->abilitiesRoulette != 0;
}

bool in_dialog() {
    const oController* c = controller();
    return c && c->dialog != 0;
}

void ask_adrenaline() {
    if (oController* c = controller()) c->anotherAdrenalineTrigger = 1;
}

// Direction from (x1, y1) to (x2, y2) in degrees, 90 toward the camera (depth falling).
double direction_to(double x1, double y1, double x2, double y2) {
    // The result stays in -180..180, which serves here because it is only fed to sine and cosine
    // or handed to a projectile as its heading.
    return std::atan2(-(y2 - y1), x2 - x1) / DEG;
}

// An enemy bullet from the firer, moving speed units a tick along dir.
oBullet* enemy_bullet(const oEnemy& e, double x, double y, double z, double dir, double speed, double colour,
                      double model) {
    auto* b = rt::create<oBullet>(x, y);
    if (!b) return nullptr;
    b->z = z;
    b->my = 0;
    b->damage = b->fullDamage = 1;
    b->damageTxt = "-1";
    // Direction 90 at speed 10 gives hsped 0 and vsped -10, straight toward the camera; 75 gives
    // about 2.6 and -9.7.
    b->hsped = speed * std::cos(dir * DEG);
    b->vsped = -speed * std::sin(dir * DEG);
    b->dir = dir;
    b->color = colour;
    b->model = model;
    b->atrigger = 1;
    b->analDamageEvent = e.analDamageEvent;
    return b;
}

// The hero loses n hit points to the enemy, counted under its damage id while it lives.
void hurt_hero(oHero& h, const oEnemy& e, double n) {
    h.hp -= n;
    // Damage is counted only while the hero lives, so hits on a fallen hero do not swell the
    // statistics.
    if (h.died == 0) anal(0, e.analDamageEvent, n);
}

}  // namespace

// Width of the beam as laser counts down from 1.25. It grows from 0 to 0.1 at 1, swells along a
// sine to full width at 0.75, holds until 0.25 and closes to 0. The pieces meet at their borders,
// so changing one threshold means changing its neighbour.
double laser_beam_width(double laser) {
    if (laser > 1) return (1.25 - laser) * 0.4;
    if (laser > 0.75) return std::sin((0.5 - (laser - 0.75) * 4) * PI) * 0.45 + 0.55;
    return std::sin(std::min(laser, 0.25) * 2 * PI);
}

// --- the stomping foot ---

void oEnemyMelee::create() {
    oEnemy::create();
    apply_enemy_kind_row(*this);
    voicePitch = 0.1;
    dialogFovM = 2;
    hspedmax = 4;
}

void oEnemyMelee::step() {
    oEnemy::step();
    if (!alive()) return;
    y += vsped * global.T;
    oHero* h = rt::first<oHero>();
    if (!h) return;
    hsped = std::clamp(hsped + 0.1 * global.T * sign(h->x - x), -hspedmax, hspedmax);
    // While far away or in a dialog the foot keeps drifting but does not turn, so it can neither
    // stomp nor hurt.
    if (y > 700 || in_dialog()) return;
    if (rotspeed < 12) rotspeed += 0.1 * global.T;
    rot += rotspeed * global.T;
    // A full turn is one stomp. The remainder is kept: 350 plus 12 becomes 2, not 0.
    if (rot >= 360) {
        play_nice_sound(snd::sndStomp, 1, y);
        rot = std::fmod(rot, 360);
    }
    const double reach = h->y + h->R + dmgr;
    // The foot can hurt only in the first quarter turn after a stomp. dmgpause then blocks further
    // hits until rot has passed 90, so one turn costs the hero at most 2 hit points.
    if (dmgpause != 0) {
        if (rot > 90) dmgpause = 0;
    } else if (rot < 90 && std::fabs(x - h->x) < R + h->R && y < reach) {
        hurt_hero(*h, *this, 2);
        dmgpause = 1;
    }
    // Looks 30 ticks ahead, using the sideways speed relative to the hero's, and asks for
    // adrenaline before the foot arrives.
    if (std::fabs(x + (hsped - h->hsped) * 30 - h->x) < R + h->R && y + vsped * 30 < reach) ask_adrenaline();
}

// --- the shooting singles' base ---

void oEnemyAutonomous::create() {
    oEnemy::create();
    vsped = -1;
    hspedmax = 4;
    pause = 0;
    // Applied last so that the row's values replace the defaults above.
    apply_enemy_kind_row(*this);
}

void oEnemyAutonomous::step() {
    oEnemy::step();
    if (!alive()) return;
    y += vsped * global.T;
    // The decision is made anew on each step; a stale 1 would fire again.
    action = 0;
    // An ordered shot counts down in shootonce and fires whatever pause, depth or side position
    // say.
    if (shootonce > 0) {
        shootonce -= global.FT;
        if (shootonce <= 0) {
            shootonce = 0;
            if (!roulette_open()) action = 1;  // an ordered shot under the roulette is lost
        }
    }
    const oHero* h = rt::first<oHero>();
    if (!in_dialog() && h) {
        // Beyond depth 400 the enemy steers toward the hero and may fire once it is within 200 of
        // the road's middle.
        if (y > 400) {
            hsped = std::clamp(hsped + 0.1 * global.T * sign(h->x - x), -hspedmax, hspedmax);
            if (pause <= 0 && std::fabs(x) < 200 && !roulette_open()) action = 1;
            // The reload stands still while the hero is dead.
            if (hero_alive(h)) pause -= global.FT;
        } else {
            hsped += 0.1 * global.T * sign(x);  // veers off toward its own side
        }
    }
    if (action == 1) attack();
}

void oEnemyAutonomousEye::create() {
    oEnemyAutonomous::create();
    eeyes = 0.2;
    dialogFovM = 1.3;
    jet_shift_z = -16;
    drawPot = 0;
}

void oEnemyAutonomousEye::step() {
    oEnemyAutonomous::step();
    if (!alive()) return;
    // The eye picks a new point to look at every 0.3 to 0.6 s and closes a fifth of the gap per
    // tick. The cap at 1 keeps a long frame from overshooting.
    if (eeyet <= 0) {
        eeyexp = sys::random_range(-40, 40);
        eeyeyp = sys::random_range(-20, 20);
        eeyet = sys::random_range(0.3, 0.6);
    } else {
        eeyet -= global.FT;
    }
    const double f = std::min(0.2 * global.T, 1.0);
    eeyex += (eeyexp - eeyex) * f;
    eeyey += (eeyeyp - eeyey) * f;
}

// --- the attacks ---

void oEnemyEnder::create() { oEnemyAutonomous::create(); }

void oEnemyEnder::attack() {
    // A fan of three shots 15 degrees apart, fixed in direction whatever the hero's place.
    for (double dir : {75.0, 90.0, 105.0}) enemy_bullet(*this, x, y - R, z + 4, dir, 10, 16724991, 93);
    pause = reload;
}

void oEnemyDisruptor::create() { oEnemyAutonomous::create(); }

void oEnemyDisruptor::attack() {
    const oHero* h = rt::first<oHero>();
    // Aims at the hero from the muzzle, or straight down the road when there is none.
    const double dir = h ? direction_to(x, y - R, h->x, h->y) : 90;
    if (oBullet* b = enemy_bullet(*this, x, y - R, z + 4, dir, 10, 16768443, 94)) {
        // enemy_bullet made this a shot of damage 1, so the damage and its text are cleared to
        // leave only the disruption.
        b->disrupt = 1;
        b->damage = b->fullDamage = 0;
        b->damageTxt = "-0";
    }
    pause = 2;
}

void oEnemyMissile::create() { oEnemyAutonomous::create(); }

void oEnemyMissile::attack() {
    play_nice_sound(snd::sndLaunch, 1, y);
    const oHero* h = rt::first<oHero>();
    if (auto* m = rt::create<oMissile>(x, y - R)) {
        m->z = z;
        m->dir = h ? direction_to(x, y - R, h->x, h->y) : 90;
        m->sped = 10;
        m->model = mdl::mdlCornRed;
        m->damage = 3;
        m->my = 0;
        m->atrigger = 1;
        m->analDamageEvent = analDamageEvent;
    }
    // Set even when no missile could be created, so a failure waits out the reload instead of
    // trying again on the next step.
    pause = reload;
}

void oEnemyHomingMissile::create() { oEnemyAutonomous::create(); }

void oEnemyHomingMissile::attack() {
    play_nice_sound(snd::sndLaunch, 1, y);
    // It starts at the far side of the body, y + R, unlike the plain missile, and at 4 of its full
    // speed 10.
    if (auto* m = rt::create<oHomingMissile>(x, y + R)) {
        m->z = z;
        m->fullsped = 10;
        m->sped = 0.4 * m->fullsped;
        // A quarter turn about the depth axis: it leaves straight up.
        const gfx::Mat4 o = gfx::build_matrix(0, 0, 0, 0, 90, 0, 1, 1, 1);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) m->rotMatrix[col * 4 + row] = o[col][row];
        m->target = static_cast<double>(KindId::oHero);
        m->damage = 3;
        m->model = mdl::mdlCornRed;
        m->my = 0;
        m->atrigger = 1;
        m->analDamageEvent = analDamageEvent;
        // Each missile gets an emitter of its own, kept in its em field as a number.
        const audio::Emitter em = audio::emitter_create();
        audio::emitter_set_falloff(em, 150, 1000, 1);
        m->em = static_cast<double>(em);
        m->alarm_[1] = 1;  // its flight loop starts on the emitter in the next frame
    }
    pause = reload;
}

void oEnemyRapid::create() {
    oEnemyAutonomousEye::create();
    eeyeiris = 1;
    count = 1;
}

void oEnemyRapid::attack() {
    if (auto* b = rt::create<oBullet>(x, y - 26)) {
        b->z = z + 4;
        b->my = 0;
        b->damage = b->fullDamage = 1;
        b->damageTxt = "-1";
        b->vsped = -20 * sys::random_range(0.25, 0.35);
        b->hsped = 20 * sys::random_range(-0.025, 0.025);
        b->color = 16724991;
        b->model = mdl::mdlBulletSmallMagenta;
        b->atrigger = 1;
        b->analDamageEvent = analDamageEvent;
    }
    // count runs 1 to 9 and then 0, so nine shots are followed by 0.05 s and the tenth by 1.95 s:
    // a burst of ten about every 2.4 s.
    pause = count != 0 ? 0.05 : 1.95;
    count = std::fmod(count + 1, 10);
}

// --- the laser eye ---

void oEnemyLaser::create() {
    oEnemyAutonomousEye::create();
    // These follow the base creation, so they replace its values, here the limit of 4.
    hspedmax = 2;
    hpz = -40;
    voicePitch = 0.1;
    laser = 1.25;
    em = static_cast<double>(audio::emitter_create());
}

// Frees the emitter made in create(); -1 marks it as gone, so a second call frees nothing.
void oEnemyLaser::destroy() {
    if (em >= 0) audio::emitter_free(static_cast<audio::Emitter>(em));
    em = -1;
}

void oEnemyLaser::step() {
    oEnemyAutonomousEye::step();
    if (!alive()) return;
    z += 30;
    if (em >= 0) {
        const auto e = static_cast<audio::Emitter>(em);
        audio::emitter_set_position(e, x, y, z);
        // Full gain up to depth 200, then falling: at 700 it is 1 - 500 * 0.0008 = 0.6 of the
        // sound setting.
        audio::emitter_set_gain(e, (1 - std::max(y - 200, 0.0) * 0.0008) * global.soundsGain);
        audio::emitter_set_pitch(e, pitch * global.SLOMO);
    }
    if (action == 1) beam_step();
    else laser = 1.25;  // any break in the trigger cancels the beam
}

// One step of a beam that lasts 1.25 s. The first half second only warns; below 0.75 it hurts. At
// 0 it sets pause, which makes the shared step clear action and so ends the beam.
void oEnemyLaser::beam_step() {
    laser -= global.FT;
    if (laser <= 0) {
        pause = 2;
        laserstart = 0;
        if (lasersnd >= 0) audio::stop(static_cast<audio::Voice>(lasersnd));
        lasersnd = -1;
    } else if (laserstart == 0) {
        // The latch starts the sounds once. The held voice is remembered in lasersnd so that the
        // end of the beam can stop it.
        laserstart = 1;
        pitch = sys::random_range(0.8, 1.2);
        audio::Play p;
        p.emitter = static_cast<audio::Emitter>(em);
        audio::play(snd::sndBeamStart, p);
        lasersnd = static_cast<double>(audio::play(snd::sndBeamHold, p));
    }
    herohit = 0;
    oHero* h = rt::first<oHero>();
    if (hero_alive(h) && std::fabs(x - h->x) < h->R) {
        // The beam ends at the hero it meets; otherwise ll is y and it reaches depth 0.
        ll = y - h->y;
        if (laser < 0.75) {
            herohit = 1;
            // Hits are at least 0.25 s apart, because the timer has to fall below 0 again.
            if (dmgpause < 0) {
                hurt_hero(*h, *this, 1);
                dmgpause = 0.25;
            }
        } else {
            ask_adrenaline();
        }
    } else {
        ll = y;
    }
    dmgpause -= global.FT;
}

void oEnemyLaser::draw() {
    oEnemyAutonomousEye::draw();
    // Its own draw takes the flash scale a second time, so its flash runs twice as fast.
    check_if_damaged(*this);
    sc = laser_beam_width(laser) * sys::random_range(0.5, 1);
    // Takes the fraction of a slow clock, so laserY slides from 100 to -100 and jumps back every 5
    // units of global.GT.
    laserY = 100 - 200 * (global.GT * 0.2 - std::floor(global.GT * 0.2));
}

// --- registration ---

void register_enemy_singles(rt::Runtime& r, rt::Registry& reg) {
    // Every enemy class defined above is registered here, the two shared bases included. The field
    // lists name members directly, so renaming one means changing it here too.
    r.register_class<oEnemyMelee>();
    r.register_class<oEnemyAutonomous>();
    r.register_class<oEnemyAutonomousEye>();
    r.register_class<oEnemyEnder>();
    r.register_class<oEnemyDisruptor>();
    r.register_class<oEnemyMissile>();
    r.register_class<oEnemyHomingMissile>();
    r.register_class<oEnemyRapid>();
    r.register_class<oEnemyLaser>();
    RT_FIELDS(reg, oEnemyMelee, rotspeed, dmgr, dmgpause, hspedmax);
    RT_FIELDS(reg, oEnemyAutonomous, action, hspedmax);
    RT_FIELDS(reg, oEnemyAutonomousEye, eeyex, eeyey, eeyet, eeyes);
    RT_FIELDS(reg, oEnemyRapid, count);
    RT_FIELDS(reg, oEnemyLaser, dmgpause, herohit, ll, sc, laserY, laserstart, pitch);
}
