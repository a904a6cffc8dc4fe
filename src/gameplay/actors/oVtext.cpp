/*
 * Flies a reward word along a sine-eased path to a random goal, then turns it into popcorn.
 * create() picks only the goal, so the start point has to come from outside. An open dialog
 * shortens the hover by advancing the age.
 */
#include "gameplay/actors/oVtext.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double BURST_AGE = 2.5;
constexpr double DIALOG_AGE = 2;  // a dialog brings the burst to at most 0.5 s away
constexpr int SOUND_BURST = snd::sndCornBurst;
}  // namespace

void oVtext::create() {
    d = sys::random_range(-150, -30);
    const double a = d * M_PI / 180;
    xd = 100 * std::cos(a);
    yd = 400;
    zd = 120 - 100 * std::sin(a);
}

void oVtext::step() {
    t += global.FT;
    const oController* c = controller();
    if (c && c->dialog) t = std::max(t, DIALOG_AGE);
    if (t > BURST_AGE) {
        create_popcorn(10, x, y, z);
        audio::Play p;
        p.gain = global.soundsGain;
        p.pitch = sys::random_range(0.8, 1.2);
        audio::play(SOUND_BURST, p);
        rt::destroy(this);
        return;
    }
    const double tt = std::sin(M_PI / 2 * std::min(t, 1.0));
    x = xs + (xd - xs) * tt;
    y = ys + (yd - ys) * tt;
    z = zs + (zd - zs) * tt;
    xsh = 10 * std::sin(d + 0.05 * global.GT);
    zsh = 10 * std::sin(0.1 * (d + global.GT));
    // The argument stays 0 until age 2 and then climbs to 1 at 2.5, so the final change of scale
    // spans the last half second, even after a dialog's jump.
    s = func_popdrop(2 * std::max(t, 2.0) - 4);
}
