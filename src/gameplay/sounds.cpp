/*
 * Plays one-off game sounds with a gain that falls with depth, and records each number asked for.
 */
#include "gameplay/sounds.hpp"

#include "core/globals.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>

std::vector<int>& sounds_played() {
    static std::vector<int> played;
    return played;
}

double play_nice_sound(double sound, double random_pitch, double depth) {
    if (global.soundsGain <= 0) return -1;
    sounds_played().push_back(static_cast<int>(sound));
    audio::Play p;
    // Full gain up to depth 200, then a straight fall: depth 700 gives 1 - 0.0008 * 500 = 0.6.
    p.gain = global.soundsGain * (1 - 0.0008 * std::max(depth - 200, 0.0));
    if (random_pitch != 0) p.pitch = sys::random_range(0.8, 1.2);
    return static_cast<double>(audio::play(static_cast<int>(sound), p));
}
