/*
 * Builds debris and smoke particles and starts sounds. Both particle makers hand the store a depth
 * y and a callback that fills each row. The depth-aware sounds share one routine that fades them
 * with y, while the slow-motion ones, laughs included, go to a shared emitter whenever it exists.
 * The sound gain and the emitter come from the global state.
 */
#include "gameplay/effects.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "gameplay/particle_store.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double DEG = std::numbers::pi / 180.0;
}

void poof_effect(double x, double y, double z, double r, double n, double c) {
    const int count = std::max(0, floor_int(n));
    particle_store().add_puff(y, count, [&](int i, ParticleRow& row) {
        double l = sys::random(r);
        double d = sys::random(360);
        row[0] = x + l * std::cos(d * DEG);
        row[1] = y - l * std::sin(d * DEG);
        // The z offset is drawn apart from l, so the puff fills a cylinder and not a ball.
        row[2] = z + sys::random_range(-r, r);
        row[3] = sys::random_range(40, 80);
        row[4] = sys::random_range(6, 12);
        row[5] = d;
        row[6] = sys::random_range(-12, 15);
        // Staggers the particles of one puff: a count of 3 gives 20, 30 and 40.
        row[7] = sys::random(360);
        row[8] = 20 + 30.0 * i / count;
        row[9] = 0;
        row[10] = c;
        row[11] = 1;
    });
}

void smoke_effect(double x, double y, double z, double c) {
    particle_store().add_puff(y, 1, [&](int, ParticleRow& row) {
        row[0] = x;
        row[1] = y;
        row[2] = z;
        row[3] = sys::random_range(15, 20);
        row[5] = sys::random(360);
        row[8] = 30;
        row[9] = 0;
        row[10] = c;
        row[11] = 0;
    });
}

// Depth 700 gives 1 - 0.0008 * 500 = 0.6, and from 1450 on the gain is 0.
double nice_sound_gain(double y) { return std::max(1 - 0.0008 * std::max(y - 200, 0.0), 0.0); }

namespace {
double play_nice(double snd, double randpitch, double y, double pitch_factor) {
    if (global.soundsGain == 0) return -1;
    audio::Play p;
    p.pitch = (randpitch != 0 ? sys::random_range(0.8, 1.2) : 1.0) * pitch_factor;
    p.gain = nice_sound_gain(y) * global.soundsGain;
    audio::Voice v = audio::play(to_int(snd), p);
    return v;
}

double choose_of(std::initializer_list<double> sounds) { return sys::choose(sounds); }
}  // namespace

double play_nice_sound(double snd, double randpitch, double y) { return play_nice(snd, randpitch, y, 1); }

double play_nice_sound_slomo(double snd, double randpitch, double y) {
    return play_nice(snd, randpitch, y, global.SLOMO);
}

double play_on_slomo_emitter(double snd, double pitch, bool loop) {
    audio::Play p;
    p.pitch = pitch;
    p.loop = loop;
    if (audio::emitter_exists(global.emitterSlomo)) {
        p.emitter = global.emitterSlomo;  // the emitter carries the gain and the slow-motion pitch
    } else {
        // Tested only without an emitter: with one, the sound is still played when the gain is 0.
        if (global.soundsGain == 0) return -1;
        p.gain = global.soundsGain;
    }
    return audio::play(to_int(snd), p);
}

void laugh_short() { play_on_slomo_emitter(choose_of({42, 43, 44, 45})); }
void laugh_long() { play_on_slomo_emitter(choose_of({39, 40})); }
