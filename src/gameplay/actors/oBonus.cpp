/*
 * Carries a bonus down the road, applies its effect once on touch and plays the short swell before
 * it vanishes. step() drives it all, with picked as the state: 0 while it lies free, above 0 once
 * taken. Whether taken or missed, the bonus ends through destroy(), which keeps the controller's
 * bonuslist in step with the road.
 */
#include "gameplay/actors/oBonus.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FIRE_RATE_TOP = 10;
constexpr double HEAL = 4;
constexpr int SOUND_PICK = snd::sndBonus, SOUND_HEAL = snd::sndHeal, SOUND_SHIELD = snd::sndShieldCharge,
              SOUND_LASER = snd::sndLaserCharge;

// A negative sound means none. Without the slomo emitter the sound plays on its own and has to
// carry soundsGain itself.
void play_slomo(double sound) {
    if (sound < 0) return;
    audio::Play p;
    p.emitter = global.emitterSlomo;
    if (!audio::emitter_exists(p.emitter)) {
        p.emitter = audio::NO_EMITTER;
        p.gain = global.soundsGain;
    }
    audio::play(to_int(sound), p);
}

// The mate of a mate bonus flies in from behind the camera and says something.
void mate_joins(const oHero& hero, double m) {
    auto* mate = rt::create<oMate>(hero.x, -hero.y);
    if (!mate) return;
    const auto row = static_cast<std::size_t>(m);
    if (row < global.matesArray.size()) setup_homie(*mate, global.matesArray[row].character, &mate->damage);
    if (mate->voiceSample && !mate->voiceSample->empty()) play_slomo(random_but_not_last(*mate->voiceSample));
}

}  // namespace

void oBonus::act(oHero& hero) {
    switch (to_int(type)) {
    case 0:
        hero.firerate = std::min(hero.firerate + 1, FIRE_RATE_TOP);
        hero.frbEffect = 1;
        hero.redrawhp = 1;  // the ring shows the fire-rate pips
        break;
    case 1:
        play_slomo(SOUND_LASER);
        hero.lasercharge = 1;
        break;
    case 2:
        play_slomo(SOUND_SHIELD);
        hero.shieldcharge = 1;
        break;
    case 3: {
        // The heal stops at the maximum: with hpmax 10, 8 hit points become 10, not 12.
        hero.hp = std::min(hero.hp + HEAL, hero.hpmax);
        hero.healEffect = 1;
        audio::Play p;
        p.gain = global.soundsGain;
        p.pitch = sys::random_range(0.8, 1.2);
        audio::play(SOUND_HEAL, p);
        break;
    }
    case 4:
        mate_joins(hero, mate);
        break;
    default:
        break;
    }
}

void oBonus::step() {
    y -= global.fspeed * global.T;
    oHero* hero = rt::first<oHero>();
    if (picked == 0 && hero && std::hypot(hero->x - x, hero->y - y) < hero->R + R) {
        act(*hero);
        // Any value above 0 marks the bonus as taken, so act() cannot run again while the swell
        // plays.
        picked = 0.001;
        play_slomo(SOUND_PICK);
    }
    if (picked > 0) {
        if (picked >= 0.5) {
            rt::destroy(this);
            return;
        }
        // From 0 to 0.5 at 2 per second the swell lasts about a quarter of a second, while pickeds
        // eases from 0 to 1.
        picked += 2 * global.FT;
        pickeds = std::sin(M_PI * picked);
    }
    shieldx += 3 * global.T;
    shieldy += 4 * global.T;
    shieldz += 3 * global.T;
    s = func_popdrop(pickeds) * 0.75 * (1 + 0.15 * std::sin(0.1 * global.GT));
    ss = 1.05 * s;
    if (y < 0) rt::destroy(this);
}

void oBonus::destroy() {
    oController* c = controller();
    if (!c) return;
    // Entries are kinds, not instances, so just one equal entry goes: from 3, 0, 3 a vanishing
    // heal leaves 0, 3.
    auto it = std::find(c->bonuslist.begin(), c->bonuslist.end(), type);
    if (it != c->bonuslist.end()) c->bonuslist.erase(it);
}
