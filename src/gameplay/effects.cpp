#include "gameplay/effects.hpp"

#include "core/globals.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>

namespace {
audio::Voice nice(int sound, double random_pitch, double depth, double pitch, audio::Emitter e) {
    if (!(global.soundsGain > 0)) return audio::NO_VOICE;
    audio::Play p;
    p.gain = global.soundsGain * (1 - 0.0008 * std::max(depth - 200, 0.0));
    p.pitch = pitch * (random_pitch == 1 ? 0.8 + sys::random(0.4) : 1.0);
    p.emitter = audio::emitter_exists(e) ? e : audio::NO_EMITTER;
    return audio::play(sound, p);
}
}  // namespace

audio::Voice play_nice_sound(int sound, double random_pitch, double depth) {
    return nice(sound, random_pitch, depth, 1, audio::NO_EMITTER);
}

audio::Voice play_nice_sound_slomo(int sound, double random_pitch, double depth) {
    return nice(sound, random_pitch, depth, global.SLOMO, global.emitterSlomo);
}
