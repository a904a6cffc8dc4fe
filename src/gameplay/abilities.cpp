#include "gameplay/abilities.hpp"

#include "core/globals.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>

double has_ability(double id) {
    const oController* c = rt::first<oController>();
    if (!c) return 0;
    return static_cast<double>(std::count(c->abilitiesList.begin(), c->abilitiesList.end(), id));
}

void start_shield() {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    h->shield = h->shieldur;
    h->shieldendsnd = 1;
    audio::Play p;
    p.gain = global.soundsGain;
    p.pitch = sys::random_range(0.8, 1.2);
    audio::play(33, p);
    audio::stop(static_cast<audio::Voice>(h->shieldsnd));
    audio::Play loop;
    loop.loop = true;
    loop.gain = 0;
    h->shieldsnd = audio::play("sndShieldLoop", loop);
    audio::set_gain(static_cast<audio::Voice>(h->shieldsnd), global.soundsGain, 0.0005);
}
