// The two world-boss kinds (the siege pyramid's beam, the pigeon's eyes) and the level-50 planet.

#include "assets/names.hpp"
#include "gameplay/actors/boss_common.hpp"
#include "gameplay/actors/oBoss.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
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

constexpr double DEG = std::numbers::pi / 180;

// Direction from (x1, y1) to (x2, y2) in degrees, 90 toward the camera (depth falling).
double direction_to(double x1, double y1, double x2, double y2) {
    // Depth shrinks toward the camera, so the y difference is negated: from (0, 900) to (0, 300)
    // atan2 gets (600, 0) and gives 90.
    double d = std::atan2(-(y2 - y1), x2 - x1) / DEG;
    // Lifting negative angles into 0..360 also keeps every real direction apart from -1, which
    // oPyraboss::step uses to mean that no aim is locked.
    return d < 0 ? d + 360 : d;
}

// The signed turn from a to b, -180..180 degrees.
double angle_turn(double a, double b) { return std::remainder(b - a, 360.0); }

double level_now() {
    const oController* c = controller();
    return c ? c->level : 1;
}

// The beam of the pyramid from (x, y) along aim for length len touches the hero's circle.
bool beam_touches(double x, double y, double aim, double len, const oHero& h) {
    // The sine is subtracted to match direction_to. With aim 90 and len equal to the boss's y the
    // beam ends at depth 0.
    const double ex = x + std::cos(aim * DEG) * len, ey = y - std::sin(aim * DEG) * len;
    return line_in_circle(x, y, ex, ey, h.x, h.y, h.R) != 0;
}

// How one eye leaves the head. Equal speed bounds mean a fixed speed: the left eye draws from 9 to
// 13, the right one flies at 9.
struct EyeLaunch {
    double fullsped_lo, fullsped_hi;
    double yaw, delay;
    double fall_ref, fall_max;
};
// Left eye, then right eye.
const EyeLaunch EYES[2] = {
    {20 * 0.45, 20 * 0.65, 120, 0.1, 150, 1000},
    {9, 9, 60, 0.3, 100, 300},
};

std::array<double, 16> eye_orientation(double tilt, double yaw) {
    const gfx::Mat4 m = gfx::build_matrix(0, 0, 0, tilt, 0, yaw, 1, 1, 1);
    std::array<double, 16> out{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) out[col * 4 + row] = m[col][row];
    return out;
}

}  // namespace

// --- the siege pyramid ---

void oPyraboss::create() {
    oBoss::create();
    cycle = c3;
    idle = c2;
    pauseStart = c2;
    pauseEnd = c3;
    chargeStart = 0;
    chargeEnd = c1;
    firstShoot = level_now() == 1 ? 1 : 0;
    name = global.TEXT[98];
    analDeathEvent = 26;
    if (const oHero* h = rt::first<oHero>()) edz = direction_to(x, y, h->drawx, h->drawy);
    anal(0, 24, 1);
}

void oPyraboss::step() {
    oBoss::step();
    // The base step destroys a beaten boss, so nothing below may run before this test.
    if (!alive()) return;
    oController* c = controller();
    oHero* h = rt::first<oHero>();
    if (!h) return;
    if (charge > c2) {
        // The share of the remaining turn taken per step grows as hit points fall: at global.T 1
        // it is 0.5 at full health and 0.9 at half. The cap at 1 prevents overshooting, and the
        // floor of 1 under hp prevents a division by zero.
        const double f = std::min(1.0, (0.1 + 0.4 * maxhp / std::max(hp, 1.0)) * global.T);
        edz += angle_turn(edz, direction_to(x, y, h->drawx, h->drawy)) * f;
    }
    if (zc != 1) return;
    const bool intro = global.introLevel != 0;
    if (charge < c1) {
        // The aim is locked once at the start of the charge, which gives the hero time to leave
        // the line. In the intro it follows the hero on every step instead.
        if (aim == -1 || intro) aim = direction_to(x, y, h->x, h->y);
        if (c && beam_touches(x, y, aim, y, *h)) c->anotherAdrenalineTrigger = 1;
    } else if (charge < c2) {
        // laserstart lets the two beam sounds start once per firing; the branch after the firing
        // phase clears it.
        if (laserstart == 0) {
            laserstart = 1;
            play_on_slomo_emitter(15);
            play_on_slomo_emitter(16);
        }
        if (intro) aim = direction_to(x, y, h->x, h->y);
        herohit = beam_touches(x, y, aim, y, *h) ? 1 : 0;
        // The beam takes one hit point per 0.1 s at most. The timer also runs down while the beam
        // misses, so a hero who steps into it later is hurt at once.
        if (herohit != 0 && pause <= 0) {
            h->hp -= 1;
            if (h->died == 0) anal(0, 23, 1);
            pause = 0.1;
        }
        pause -= global.FT;
    } else {
        // Clearing both here readies the next cycle: the sounds may start again and a new aim is
        // taken.
        laserstart = 0;
        aim = -1;
    }
}

// Until 1.5 into the firing phase the max holds sc at 1. At 1.75 it is 1 - (1.75 / 2 * 4 - 3) =
// 0.5, and at 2 it reaches 0.
void oPyraboss::draw() {
    // The beam narrows over the last quarter of the firing phase.
    sc = 1 - std::max(0.0, (charge - c1) / 2 * 4 - 3);
    oBoss::draw();
}

// --- the giant battle pigeon ---

void oPigeonBoss::create() {
    oBoss::create();
    R = 60;
    dirs = 5;
    hpz = 80;
    dialogFovM = 2;
    voiceSample = &global.dialogVoicePigeon;
    name = global.TEXT[88];
    cycle = c[6];
    idle = c[5];
    pauseStart = 0;
    pauseEnd = c[0];
    chargeStart = c[4];
    chargeEnd = c[6];
    firstShoot = 0;
    eyeDamage = level_now() >= 3 ? 3 : 1;
    leyer = sys::random_range(-30, 30);
    reyer = sys::random_range(-30, 30);
    analDeathEvent = 31;
    anal(0, 29, 1);
}

void oPigeonBoss::step() {
    oBoss::step();
    if (!alive()) return;
    if (!audio::is_playing(static_cast<audio::Voice>(snd)) && frame_chance(100)) snd = play_nice_sound(snd::sndCoo, 1, 0);
    const oController* ctl = controller();
    // A dialog marks the shot as spent, so no eyes fly while it runs. If it closes after c[3], the
    // boss still waits for its next cycle.
    if (ctl && ctl->dialog != 0) shot = 1;
    // Below c[3] the shot is rearmed; past it fire_eyes sets shot again, which limits the boss to
    // one pair per cycle.
    if (charge < c[3]) shot = 0;
    else if (shot == 0) fire_eyes();
}

// Launches both eyes from the positions draw() last stored in leyear and reyear, so a frame must
// have been drawn before the first shot.
void oPigeonBoss::fire_eyes() {
    const std::array<double, 3>* pos[2] = {&leyear, &reyear};
    const double tilt[2] = {leyer, reyer};
    for (int i = 0; i < 2; ++i) {
        const EyeLaunch& e = EYES[i];
        auto* m = rt::create<oHomingMissile>((*pos[i])[0], (*pos[i])[1]);
        // A failed creation skips this eye only; the other one still launches and the cycle's shot
        // still counts as fired.
        if (!m) continue;
        m->z = (*pos[i])[2];
        m->fullsped = e.fullsped_lo == e.fullsped_hi ? e.fullsped_lo : sys::random_range(e.fullsped_lo, e.fullsped_hi);
        // An eye leaves at 40 % of its full speed, so the right one starts at 3.6.
        m->sped = 0.4 * m->fullsped;
        m->rotMatrix = eye_orientation(tilt[i], e.yaw);
        m->delay = e.delay;
        // The target is a kind number, not an instance id.
        m->target = static_cast<double>(KindId::oHero);
        m->damage = eyeDamage;
        m->my = 0;
        m->pigeonEye = 1;
        m->atrigger = 1;
        m->model = mdl::mdlPigeonEye;
        m->analDamageEvent = 28;
        const audio::Emitter em = audio::emitter_create();
        audio::emitter_set_falloff(em, e.fall_ref, e.fall_max, 1);
        m->em = static_cast<double>(em);
        m->alarm_[1] = 1;  // the flight loop starts on the emitter in the next frame
    }
    leyer = sys::random_range(-30, 30);
    reyer = sys::random_range(-30, 30);
    shot = 1;
}

// Places the eye sockets in the world and works out how far the glasses are down. Halfway through
// the drop, at charge 2.55, glassesr is 0.5, and it is 0.5 again at 3.6 on the way up.
void oPigeonBoss::draw() {
    // The eyes are drawn (and so placed) only while they sit in the head: they regrow at 3.7.
    if (charge < c[3] || charge > c[5]) {
        const gfx::Mat4 body = gfx::build_matrix(x, y, z + 110, dx, 0, dz, 1, 1, 1);
        for (int i = 0; i < 2; ++i) {
            const glm::vec4 p = body * glm::vec4(i == 0 ? -8.5f : 8.5f, -147.5f, 104.5f, 1.0f);
            std::array<double, 3>& out = i == 0 ? leyear : reyear;
            out = {p.x, p.y, p.z};
        }
    }
    // The glasses come down over 2.5..2.6 and go up again over 3.5..3.7.
    if (charge < c[1] || charge > c[5]) glassesr = 0;
    else if (charge < c[2]) glassesr = (charge - c[1]) / (c[2] - c[1]);
    else if (charge < c[4]) glassesr = 1;
    else glassesr = 1 - (charge - c[4]) / (c[5] - c[4]);
    oBoss::draw();
}

// --- the level-50 planet ---

void oNibiruBoss::create() {
    R = 100;
    imboss = 1;
    speak_as_boss(*this);
    dblack = dialogf = blacksin = 0;
    x = 0;
    y = 3500;
    z = 0;
    dialogxp = x;
    dialogyp = y;
}

void oNibiruBoss::destroy() {
    // The controller's slot is cleared only while it still names this planet, so a different one
    // registered there is kept.
    if (oController* c = controller(); c && c->nibiruBoss == static_cast<double>(id())) c->nibiruBoss = -1;
}

void oNibiruBoss::step() {
    const oController* c = controller();
    // The dialog waits until the spawn points are used up and the second half of the day has
    // begun. The trigger is cleared first, so it starts once.
    if (dialogTrigger != 0 && c && c->spawnpoints <= 0 && hooks().render.day_time() >= 0.5) {
        dialogTrigger = 0;
        hooks().story.start_dialog(1, 0, 0);
    }
    if (dialogTrigger == 0) {
        dialogxp = x;
        dialogyp = y;
    }
}

// Moves the planet along an arc by the time of day: at 0.5 it is at x 1500, z -450, and at 1 at x
// 0, z -1500. Before 0.5 it keeps its place. step() copies the position for the dialog shot.
void oNibiruBoss::draw() {
    const double r = (hooks().render.day_time() - 0.5) * 180;
    if (r < 0) return;
    x = 1500 * std::cos(r * DEG);
    z = -0.7 * 1500 * std::sin(r * DEG) - 450;
    y = 3500;
}
