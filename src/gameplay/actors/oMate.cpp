/*
 * Steers and fires a companion. step() runs the body step, lets fight() set the depth, the side
 * speed and whether to fire, moves the mate off its nearest ally, and then shoots or counts the
 * pause down. Outside normal play, or with ai other than 1, fight() returns false and the side
 * speed is zeroed.
 */
#include "gameplay/actors/oMate.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double FRONT_DEPTH = 200;     // 50 ahead of the hero
constexpr double BULLET_SPEED = 20;
constexpr double OUTER = 150;           // beyond 75 % of the half width, outward speed fades
}  // namespace

// An enemy at x 50 that moves 2 a step and is 200 ahead is 10 ticks away for a bullet, so the aim
// is 70.
double mate_aim(double ex, double ey, double dx, double my, double pamp) {
    return std::clamp(ex + dx * ((ey - my) / BULLET_SPEED), -pamp, pamp);
}

void oMate::create() {
    oAlly::create();
    hp = hpp = hpWas = hpmax;
    reload = 0.4;
    const oController* c = controller();
    pamp = c ? c->pamp : 200;
    startPhrase = c && c->normalPlay == 1 ? 1 : 0;
}

bool oMate::fight(bool& fire) {
    const oController* c = controller();
    fire = false;
    if (ai != 1 || !c || c->normalPlay != 1) return false;
    y += (FRONT_DEPTH - y) * std::min(0.01 * global.T, 1.0);
    const rt::Instance* hero = rt::runtime().first(static_cast<int>(KindId::oHero));
    const rt::Instance* enemy = rt::runtime().nearest(x, y, static_cast<int>(KindId::oEnemy));
    double aim = 0;
    // A nearest enemy that is not ahead of the mate does not count; the boss is then the target,
    // and with no boss the mate steers toward x = 0 without firing.
    if (enemy && enemy->y > y) {
        aim = mate_aim(enemy->x, enemy->y, enemy->x - enemy->xprevious, y, pamp);
        // A mate behind the hero would fire through it.
        fire = !hero || y > hero->y;
    } else if (const rt::Instance* boss = c->boss != 0 ? rt::runtime().find(to_int<rt::InstanceId>(c->boss))
                                                        : nullptr) {
        aim = boss->x;
        fire = true;
    }
    hsped += std::clamp(aim - x, -0.1, 0.1) * global.T;
    hsped = std::clamp(hsped, -hspedmax, hspedmax);
    // Only outward speed is braked, by 10 % a tick, so the way back is not slowed.
    if (std::abs(x) > OUTER && hsped * x > 0) hsped *= std::pow(0.9, global.T);
    return true;
}

void oMate::keep_spacing() {
    oAlly* near = nullptr;
    double best = 0;
    rt::for_each<oAlly>([&](oAlly& o) {
        if (&o == this || !o.drawPot) return;
        const double dd = std::hypot(o.x - x, o.y - y);
        if (!near || dd < best) {
            near = &o;
            best = dd;
        }
    });
    if (!near) return;
    const double want = R + near->R;
    if (best >= want) return;
    const double dd = std::max(best, 1.0);
    // The mate is set at the sum of the radii along the same line: 40 apart with 60 wanted, it
    // moves 20 away.
    x = near->x + (x - near->x) / dd * want;
    y = near->y + (y - near->y) / dd * want;
}

void oMate::step() {
    if (hp != hpWas) redrawhp = 1;
    hpWas = hp;
    oAlly::step();
    bool fire = false;
    if (!fight(fire)) hsped = 0;
    keep_spacing();
    if (pause <= 0 && fire) make_shoot(*this, damage, firerate);
    else pause -= global.FT;
    // Death waits until the hit flash has faded below 0.125.
    if (hp <= 0 && damaged < 0.125) {
        poof_effect(x, y, z, 15, 6, sys::choose({1, 2, 3}));
        play_nice_sound(snd::sndPop, 1, y);
        rt::destroy(this);
    }
}

void oMate::destroy() {
    if (surfhp >= 0) gfx::surface_free(to_int(surfhp));
    surfhp = -1;
}

void oMate::end_step() {
    oAlly::end_step();
    const oUIState* ui = rt::first<oUIState>();
    const oController* c = controller();
    // With the lab page fully open the factor is -0.5, so a mate drawn at 200 goes to -100;
    // labMate keeps its place.
    if (ui && ui->page == PAGE_LAB && (!c || c->labMate != static_cast<double>(id())))
        drawy *= 1 - 1.5 * ui->pagefc[PAGE_LAB];
}
