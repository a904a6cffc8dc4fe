/*
 * Keeps a friendly body's timers, sounds and jiggle going on top of oPot. After oPot's own step it
 * counts down the corned state, the recoil and the blink, then runs the phrases, whose state is
 * mouthsnd: above -1 a voice is playing, otherwise the body waits to speak. end_step() shifts only
 * the drawn position, once oPot is done with it.
 */
#include "gameplay/actors/oAlly.hpp"

#include "assets/names.hpp"
#include "core/helpers.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {
bool is_hero(const rt::Instance& i) { return rt::runtime().is_ancestor(i.kind(), static_cast<int>(KindId::oHero)); }

// Gain of a body's own sounds by its distance across and in depth from the camera, which
// stands behind the hero's rest point on the road's middle line.
double distance_gain(const oPot& p) { return 100 / std::max(std::hypot(p.x, p.y), 1.0); }
}  // namespace

void oAlly::create() {
    oPot::create();
    ally = 1;
    drawGuns = 1;
    drawFace = 1;
    drawPotShader = 1;
    phrasesList = &global.phrasesRizuze;
}

void oAlly::step_corned() {
    double before = disrupted;
    disrupted -= global.FT;
    // The argument is 1 while disrupted lies between 0.75 and 2.25 and falls to 0 towards 0 and 3:
    // at 0.375 it is 1 - 0.375 / 0.75 = 0.5.
    if (disrupted > 0)
        disruptedScale = func_bounce(1 - std::max(std::fabs(1.5 - disrupted) - 0.75, 0.0) / 0.75);
    // Death ends the state at once. before still holds the old value, so a corned body bursts
    // audibly in this very step.
    if (died != 0) disrupted = -global.FT;
    if (disrupted > 0 && disrupted < 0.3 && disruptedEndSnd == 0) {
        audio::Play p;
        p.pitch = sys::random_range(0.8, 1.2);
        p.gain = (is_hero(*this) ? 1.0 : std::min(distance_gain(*this), 1.0)) * global.soundsGain;
        if (global.soundsGain > 0) audio::play(snd::sndDisruptWarning, p);
        disruptedEndSnd = 1;
    }
    if (before > 0 && disrupted <= 0 && global.soundsGain > 0) {
        audio::Play p;
        p.gain = global.soundsGain;
        p.pitch = y > 150.5 ? sys::random_range(0.8, 1.2) : 1.0;
        audio::play(snd::sndCornBurst, p);
    }
}

void oAlly::step_phrases() {
    const oController* c = rt::first<oController>();
    bool normal = c && c->normalPlay != 0;
    if (mouthsnd > -1) {
        // While a voice plays, moutht counts ticks down to the next mouth flip; in silence it
        // counts game seconds up.
        moutht -= global.T;
        if (moutht < 0) {
            mouth = 1 - mouth;
            moutht = sys::random_range(2, 10);
        }
        auto v = static_cast<audio::Voice>(mouthsnd);
        if (audio::is_playing(v)) {
            if (!is_hero(*this) && normal) audio::set_gain(v, std::min(distance_gain(*this), 1.0) * global.soundsGain);
        } else {
            moutht = 0;
            mouthsnd = -1;
            mouth = 0;
        }
        return;
    }
    if (!normal) {
        mouth = 0;
        return;
    }
    moutht += global.FT;
    // startPhrase skips the random chance below but not this wait of more than 5 quiet seconds.
    if (moutht <= 5 || !phrasesList || phrasesList->empty()) return;
    if (startPhrase != 0 || frame_chance(1000)) {
        mouthsnd = play_on_slomo_emitter(random_but_not_last(*phrasesList));
        startPhrase = 0;
        moutht = 0;
    }
}

void oAlly::step() {
    oPot::step();
    step_corned();
    // A full recoil of 1 runs out in reload seconds.
    if (reload > 0) shootanim = std::max(shootanim - global.FT / reload, 0.0);
    blinkt -= global.FT;
    if (blinkt < 0) {
        blink = 1 - blink;
        blinkt = blink == 0 ? sys::random_range(2, 5) : 0.1;
    }
    step_phrases();
}

void oAlly::end_step() {
    oPot::end_step();
    if (rolljiggle > 0.01) {
        drawx += sys::random_range(-10, 10) * rolljiggle;
        drawz += sys::random_range(-10, 10) * rolljiggle;
        // A rolljiggle of 1 gives 1, 0.5 gives 0 and 0.25 gives -0.5.
        metamorphosis = 2 * (rolljiggle - 0.5);
    }
}
