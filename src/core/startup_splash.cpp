#include "core/startup_splash.hpp"

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CLOCK_START_DRAW = 10;  // draws that pass before the clock runs
constexpr double TV_ON_AT = 10;          // game ticks
constexpr double SCREAM_AT = 15;
constexpr double HAND_OVER_AT = 30;

void play_once(double& played, const char* sound) {
    if (played) return;
    played = 1;
    audio::Play p;
    p.gain = global.soundsGain;
    audio::play(sound, p);
}

}  // namespace

double splash_white(double GT) {
    // Stays white past 30 ticks: the last draw of a slow first second lands beyond 30, where
    // the square would pass 1 and the colour would overflow its channels.
    double a = 2 * std::clamp(GT * 0.05 - 1, 0.0, 0.5);
    return a * a;
}

int splash_clear_colour(double GT) {
    int v = static_cast<int>(std::lround(255 * splash_white(GT)));
    return v | (v << 8) | (v << 16);
}

double splash_flare_t(double GT) { return std::pow(GT * 0.05, 4); }

void oSplashScreen::create() {
    uis = std::min(0.0018 * global.w, 0.001 * global.h);
    s = 16 * uis;
    snd = scream = frames = prefetched = 0;
}

void oSplashScreen::draw() {
    // The splash is the only clock before the run controller: it lets the first frames
    // (which take long while everything loads) pass before game time starts.
    global.T = dt() * global.SLOMO;
    if (frames <= CLOCK_START_DRAW) frames += 1;
    else global.GT += global.T;

    // The textures of the first menu frames are loaded with their pages; nothing to ask for.
    prefetched = 1;

    gfx::set_ortho(0, 0, global.w, global.h);
    gfx::clear(splash_clear_colour(global.GT));
    double t = splash_flare_t(global.GT);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::draw_sprite_ext(gfx::sprite_find("sFlare"), 0, global.w / 2, global.h / 2, t * s, t * t * s, 0, gfx::WHITE, 1);
    gfx::set_blend_mode(gfx::BlendMode::normal);

    if (global.GT > TV_ON_AT) play_once(snd, "sndTvOn");
    if (global.introLevel == 1 && global.GT > SCREAM_AT) play_once(scream, "sndIntroLevelScream");

    if (global.GT >= HAND_OVER_AT) {
        rt::runtime().create(0, 0, static_cast<int>(KindId::oController));
        rt::destroy(this);
    }
}
