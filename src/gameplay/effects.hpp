#pragma once
// Sound helpers. (The part the story needs until the effects land.)

#include "platform/audio/audio.hpp"

// Plays a sound once at soundsGain x (1 - 0.0008 x max(depth - 200, 0)), at a random pitch
// 0.8..1.2 when random_pitch is 1. NO_VOICE, without playing, while soundsGain is 0.
audio::Voice play_nice_sound(int sound, double random_pitch, double depth);
// As play_nice_sound, through the slow-motion emitter and with the pitch x SLOMO.
audio::Voice play_nice_sound_slomo(int sound, double random_pitch, double depth);
