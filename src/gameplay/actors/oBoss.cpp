/*
 * Takes a world boss from its arrival through the fight to its death or retreat, and gives other
 * code one way to reach a boss of either family. step() moves the arrival progress zc first; the
 * clock, the laser and accepted losses wait until it is exactly 1. Damage is written straight into
 * hp, and judge_hit_points() compares it with hpp, the last accepted value, to keep or undo the
 * change. A death then plays out over several steps before the level is settled.
 */
#include "gameplay/actors/oBoss.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/boss_common.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/director.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"
#include "gameplay/run_control.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
constexpr double ARRIVED_HEIGHT = 30;
constexpr double TUNNEL_START = 2150;

bool tunnel_world() { return hooks().render.tunnel_world(to_int(global.world)); }

// The 11 bursts of a death come 0.2 s apart, the first at once.
constexpr double DEATH_BURSTS = 11;

}  // namespace

double world_boss_hp(double level, double enemyhpm) {
    // Level 3 with enemyhpm 1 gives 250 * 0.7 = 175.
    return 250 * enemyhpm * (0.5 + std::min(level - 1, 5.0) * 0.1);
}

double boss_clock_factor(const oBoss& b, double ft) {
    if (b.pauseStart < b.charge && b.charge < b.pauseEnd) {
        const double faster = b.maxhp / std::max(b.hp, 1.0);
        // Without a clock step there is nothing to overshoot.
        if (!(ft > 0)) return faster;
        // The cap lands the clock just past pauseEnd, so the window is left without eating into
        // the next phase. With 0.05 s left and ft 0.02 the factor is at most 2.51, a move of
        // 0.0502 s.
        return std::min(faster, (b.pauseEnd - b.charge) / ft + 0.01);
    }
    if (b.firstShoot != 0 && b.chargeStart <= b.charge && b.charge < b.chargeEnd) return 0.5;
    return 1;
}

void oBoss::create() {
    const oController* c = controller();
    const double level = c ? c->level : 1;
    // hpp starts equal to hp, so the first judgement sees no change.
    maxhp = hp = hpp = world_boss_hp(level, c ? c->enemyhpm : 1);
    R = 100;
    z = 1000;
    if (tunnel_world()) {
        z = ARRIVED_HEIGHT;
        y = TUNNEL_START;
    }
    dialogTrigger = (global.introLevel != 0 || (c && c->replay != 0)) ? 0 : 1;
    speak_as_boss(*this);
    dialogFovM = 1;
    imboss = 1;
    dialogxp = x;
    dialogyp = y;
}

void oBoss::destroy() {
    free_boss_hp_surface(surfhp);
    // This runs for a retreat as well as for a kill, so both leave the bonus.
    spawn_bonus(x, y, BOSS_HEAL_BONUS);
}

void oBoss::advance_clock() {
    const double f = boss_clock_factor(*this, global.FT);
    // The wrap keeps the overshoot: with cycle 4, a clock reaching 4.01 goes on from 0.01.
    charge = std::fmod(charge + global.FT * f, cycle);
}

void oBoss::place_on_arrival_path(bool tunnel) {
    // In the tunnel zc 0 is the far end and zc 1 is ygo. Elsewhere the boss sinks from 1030 at zc
    // 0, through about 323 at 0.5, to 30 at 1.
    if (tunnel) y = std::lerp(ygo, TUNNEL_START, std::sin((1 - zc) * PI / 2));
    else z = (1 - std::sin(zc * PI / 2)) * 1000 + ARRIVED_HEIGHT;
}

void oBoss::step() {
    oController* c = controller();
    const oHero* hero = rt::first<oHero>();
    const bool tunnel = tunnel_world();
    // 1. creep, 2. arrival progress; below 0 the retreat is over.
    if (moving == 1 && y > 750) y -= 0.2 * global.T;
    const bool was_arrived = zc == 1;
    // The cap makes the exact tests against 1 work. Arrival takes 100 ticks, or 200 in the tunnel,
    // and a retreat runs the same progress backwards.
    zc = std::min(zc + (tunnel ? 0.005 : 0.01) * global.T * moving, 1.0);
    if (zc < 0) {
        if (c) {
            c->boss = 0;
            c->bosstime = 0;
        }
        rt::destroy(this);
        return;
    }
    // The step of arrival also sets the arrived place, so the boss ends exactly at the
    // floor (or the tunnel's end) rather than one step short of it.
    if (zc < 1 || !was_arrived) place_on_arrival_path(tunnel);
    if (zc == 1) {
        if (dialogTrigger != 0) {
            dialogTrigger = 0;
            hooks().story.start_dialog(1, 0, 0);  // no boss dialog: the fight starts at once
        }
        if (dying <= 0) advance_clock();
        // The limits follow the advance so that they have the last word: a held fight may run up
        // to idle but no further, a dialog pins the clock at idle, and dying pins it at 0.
        const bool held = !c || c->normalPlay == 0 || (hero && hero->y < 0);
        if (held) charge = std::min(charge, idle);
        if (c && c->dialog != 0) charge = idle;
        if (dying > 0) charge = 0;
    }
    dz = std::sin(global.GT * 0.05) * dirs;
    dx = std::sin(global.GT * 0.08) * dirs;
    // Before arrival any loss is undone here, so the judgement finds nothing changed and no flash
    // starts. The laser has to come before the judgement for its loss to count in the same step.
    if (zc == 1) laser_damage(x, y, R, hp, ldmgpause, hitbylaser);
    else hp = hpp;
    judge_hit_points();
    if (zc == 1) {
        if (auto* o = rt::cast<oObstacle>(rt::runtime().nearest(x, y, static_cast<int>(KindId::oObstacle))))
            if (std::hypot(o->x - x, o->y - y) < R + o->R) o->hp = 0;
    }
    // The run stopped and the boss bar has closed: leave the way it came.
    const oUIState* ui = rt::first<oUIState>();
    if ((!c || c->play == 0) && (!ui || ui->bossf == 0) && moving == 1) {
        moving = -1;
        // The boss may have crept nearer since it arrived, so a tunnel retreat starts from where
        // it stands now instead of jumping back to the old ygo.
        ygo = y;
    }
    if (dying > 0) {
        death_step();
        // The last burst destroys this boss inside death_step(), so nothing more may be written to
        // it.
        if (!alive()) return;
        dying += global.FT;
    }
    drawx = x;
    drawy = y;
    drawz = z;
}

// Accepts a change only if it is a loss, the boss has arrived, play is normal, the hero lives and
// scrshtMode is off. Anything else, a gain included, is put back to hpp.
void oBoss::judge_hit_points() {
    if (hp == hpp) return;
    redrawhp = 1;
    const oController* c = controller();
    const bool hero_alive = hero_is_alive();
    const bool accepted = hp < hpp && zc == 1 && c && c->normalPlay != 0 && hero_alive && c->scrshtMode == 0;
    if (accepted) {
        damaged = 0.25;
        play_nice_sound(snd::sndHurt124 + sys::irandom(3), 1, y);
    } else {
        hp = hpp;
    }
    // In the intro levels the boss is held at 1 hit point and cannot die.
    if (global.introLevel != 0 && hp < 1) hp = 1;
    // hpp is still above 0 only on the step of the fatal loss, so the death sequence starts once.
    if (hp <= 0 && hpp > 0) dying = 0.01;
    hpp = hp;
}

void oBoss::death_step() {
    if (dying * 5 > xcount) {
        const double d = sys::random(2 * PI);
        const double bx = x + R * std::cos(d), by = y - R, bz = -R * std::sin(d);
        for (int col = 1; col <= 3; ++col) {
            poof_effect(bx, by, bz, 0.4 * R, 4, col);
            play_nice_sound(snd::sndPop, 1, y);
            create_popcorn(sys::irandom_range(3, 5), x, y, z);
        }
        damaged = 0.25;
        xcount += 1;
    }
    // The eleventh burst comes once dying passes 2 seconds, and the finish follows in the same
    // step.
    if (xcount >= DEATH_BURSTS) finish_death();
}

void oBoss::finish_death() {
    oController* c = controller();
    for (int col = 1; col <= 3; ++col) poof_effect(x, y, z, R, 15, col);
    // A run ended during the sequence (the pause overlay's End) pays nothing and restarts nothing.
    if (c && c->play != 0) {
        if (hero_is_alive()) {
            create_popcorn(sys::irandom_range(20, 30), x, y, z);
            // A first run always pays; a replay pays only when its challenge is due and otherwise
            // just ends the game. If the hero died too, a replay ends and a normal run goes to
            // SECURE_LEVEL.
            const bool due = c->replay == 0 ||
                             challenge_due(world_stamp(global.world), hooks().services.get_secure_time());
            c->endOfLevel = 1;
            if (due) {
                pay_boss_corn();
                throw_golden_corn(x, y);
            } else {
                end_game();
            }
        } else if (c->replay != 0) {
            end_game();
        } else {
            change_level(global.SECURE_LEVEL);
        }
    }
    close_boss_fight(c);
    anal(0, analDeathEvent, 1);
    rt::destroy(this);
}

double oBoss::flash_frame() {
    // The scale begins and ends at 1: damaged 0.25 gives 1, 0.125 gives the peak of 1.4, and 0
    // gives 1 again. At 3.75 per second a flash lasts about 0.07 s.
    const double s = 1 + 0.4 * std::sin(damaged * 4 * PI);
    damaged = std::max(0.0, damaged - 3.75 * global.FT);
    return s;
}

// The picture sees the flash of this frame; the flash then falls.
void oBoss::draw() {
    hooks().render.draw_self(*this);
    flash_frame();
}

namespace {

// The ring request and the hit points of whichever boss kind holds the level.
double* boss_field(rt::Instance& i, double oBoss::*wb, double oSpecialBoss::*sb) {
    if (auto* b = rt::cast<oBoss>(&i)) return &(b->*wb);
    if (auto* s = rt::cast<oSpecialBoss>(&i)) return &(s->*sb);
    return nullptr;
}

}  // namespace

bool take_boss_ring_request(rt::Instance& boss) {
    double* ask = boss_field(boss, &oBoss::redrawhp, &oSpecialBoss::redrawhp);
    // An instance of neither family has no such field and so never asks.
    if (!ask || *ask == 0) return false;
    *ask = 0;
    return true;
}

double boss_hit_points(rt::Instance& boss) {
    if (auto* b = rt::cast<oBoss>(&boss)) return b->hp;
    if (auto* s = rt::cast<oSpecialBoss>(&boss)) return s->hp;
    return 1;
}

// hp points into the boss itself, so a target may be used only while that boss exists.
BossTarget boss_target() {
    BossTarget t;
    const oController* c = controller();
    if (!c || c->boss <= 0) return t;
    rt::Instance* i = rt::runtime().find(to_int<rt::InstanceId>(c->boss));
    if (auto* b = rt::cast<oBoss>(i)) t = {b, &b->hp, b->R, b->zc, b->z};
    else if (auto* s = rt::cast<oSpecialBoss>(i)) t = {s, &s->hp, s->R, s->zc, s->z};
    return t;
}

double create_level_boss(double kind, double x, double y) {
    rt::Instance* i = rt::runtime().create(x, y, to_int(kind));
    // The 0 for a failure fits boss_target(), which takes a boss id of 0 or less as no boss.
    return i ? static_cast<double>(i->id()) : 0;
}
