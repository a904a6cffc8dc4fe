#include "gameplay/actors/oPopcorn.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/ui_state.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oController.hpp"
#include "core/hooks.hpp"
#include "gameplay/progression.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PIECES_PER_BUDGET = 173;  // a level's budget pays out over about this many pieces
constexpr double FLIGHT_RATE = 0.04;       // suckf per tick: the hero is reached after 22.5 ticks
constexpr double FLIGHT_END = 0.9;
constexpr double GOLDEN_FLOAT = 50;
constexpr double PITCH_TOP = 1.4;
constexpr int SOUND_GOLDEN = snd::sndGoldenCorn;

void play_full(int sound) {
    audio::Play p;
    p.gain = global.soundsGain;
    p.pitch = sys::random_range(0.8, 1.2);
    audio::play(sound, p);
}

// One pickup sound per step at most: every pickup holds popcornpitcht at 1, and the chain
// climbs in pitch until a second passes without one.
void pickup_sound(oController& c) {
    double p;
    if (c.popcornpitch < PITCH_TOP) {
        p = c.popcornpitch;
        c.popcornpitch += 0.05;
    } else {
        p = sys::random_range(1.3, 1.45);
    }
    if (c.popcornpitcht < 1) {
        audio::Play pl;
        pl.gain = global.soundsGain;
        pl.pitch = p * global.SLOMO;
        audio::play("sndPickUp", pl);
    }
    c.popcornpitcht = 1;
}

bool brainform_owned() {
    return global.SECURE_UPGRADES.size() > 6 && global.SECURE_UPGRADES[6] > 0;
}

// A live boss at 0 hit points is dying; with no boss on the road there is nothing to read.
bool boss_dying(const oController* c) {
    if (!c || c->boss == 0 || !boss_hp_reader()) return false;
    rt::Instance* b = rt::runtime().find(to_int<rt::InstanceId>(c->boss));
    return b && boss_hp_reader()(*b) <= 0;
}

}  // namespace

void charge_from_popcorn(oHero& hero, const oController* c, double T) {
    if (hero.corned()) return;
    if (hero.shield <= 0) hero.shieldcharge = std::min(hero.shieldcharge + 0.01 * T, 1.0);
    if (hero.laser <= 0) hero.lasercharge = std::min(hero.lasercharge + 0.0125 * T, 1.0);
    if (hero.brainform <= 0 && brainform_owned()) {
        hero.brainformLoading = std::min(hero.brainformLoading + 0.009 * T / std::pow(2, has_ability(7)), 1.0);
        hooks().render.rebuild_brainform_ring();
        // Brainform must never start at the end of a level.
        if (hero.brainformLoading >= 1 && ((c && c->endOfLevel) || boss_dying(c))) hero.brainformLoading = 0.95;
    }
}

void oPopcorn::create() {
    const oController* c = controller();
    value = random_float((c ? c->popcornLeftFull : 0) / PIECES_PER_BUDGET);
    rot = sys::random(360);
    tex = std::floor(sys::random(3));
}

void oPopcorn::collected(oHero& hero) {
    global.SECURE_MONEY += value;
    global.SECURE_SCORES += value;
    if (oUIState* ui = rt::first<oUIState>()) ui->popcornf = 0.5 - std::abs(0.5 - ui->popcornf);
    oController* c = controller();
    charge_from_popcorn(hero, c, global.T);
    if (c) pickup_sound(*c);
}

void oPopcorn::free_flight(const oController* c) {
    const double T = global.T;
    vsped -= 0.4 * T * mz;
    z += vsped * T;
    x += hsped * T;
    if (!cheese) rot += 4 * hsped * T;
    y += (dsped - global.fspeed) * T;
    dsped *= 1 - 0.05 * T;
    if (cheese) hsped *= 0.95;
    if (z - w + vsped * T <= zf) {
        z = zf + w + 0.1;
        vsped *= sys::random_range(-0.7, -0.5);
        hsped *= 0.9;
    }
    const double pamp = c ? c->pamp : 200;
    if (std::abs(x + hsped) - w >= pamp) hsped *= -0.6;
}

void oPopcorn::step() {
    const oController* c = controller();
    oHero* hero = rt::first<oHero>();
    const bool hero_alive = hero && !hero->died;
    if (!suck && c && c->play == 1 && hero_alive &&
        std::hypot(x - hero->x, y - hero->y) < 60 + 18 * hero->magnetForce) {
        suck = 1;
        xp = x;
        yp = y;
        zp = z;
    }
    if (suck) {
        // A piece on its way when the hero dies is lost.
        if (!hero_alive) {
            rt::destroy(this);
            return;
        }
        suckf += FLIGHT_RATE * global.T;
        const double s = std::sin(M_PI / 2 * suckf);
        x = xp + (hero->drawx - xp) * s;
        y = yp + (hero->drawy - yp) * s;
        z = zp + (hero->drawz - zp) * s;
        if (suckf >= FLIGHT_END) {
            collected(*hero);
            rt::destroy(this);
            return;
        }
    } else {
        free_flight(c);
    }
    if (y < 0) {
        rt::destroy(this);
        return;
    }
    if (cheese && z < lz) vsped = std::min(vsped + 0.5 * global.T, 5.0);
}

void oGoldenCorn::create() {
    oPopcorn::create();
    cheese = 1;
    mz = 0.5;
    lz = GOLDEN_FLOAT;
}

void oGoldenCorn::collected(oHero&) { play_full(SOUND_GOLDEN); }

void oGoldenCorn::destroy() {
    if (oUIState* ui = rt::first<oUIState>()) {
        ui->cheesexf = std::clamp(1 - std::abs(1 - ui->cheesexf), 0.01, 0.5);
        ui->cheesef = 0.5 - std::abs(0.5 - ui->cheesef);
    }
    // The count still holds this piece while its destroy handler runs.
    if (rt::count<oGoldenCorn>() == 1) after_corn();
}

void create_popcorn(double n, double x, double y, double z) {
    const oController* c = controller();
    // No burst holds more pieces than the game can draw; beyond that the count is cut.
    const double pieces = std::min(n * (c ? c->DEVespm : 1), MAX_POPCORN_PIECES);
    for (int i = 0; i < pieces; ++i) {
        auto* p = rt::create<oPopcorn>(x, y);
        if (!p) return;
        p->z = std::max(z, 50.0);
        p->vsped = sys::random_range(-3, 15);
        p->hsped = sys::random_range(-3, 3);
        p->dsped = sys::random_range(-6, 6) + global.fspeed;
    }
}
