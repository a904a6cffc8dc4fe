#pragma once
// Sound helpers of play.
//
// STAND-IN until the gameplay sound helpers land: plays through the audio layer and keeps
// the numbers played, which tests read.

#include <vector>

// Plays a sound once at the sound gain, quieter beyond depth 200, at a random pitch of
// 0.8..1.2 when asked. -1 (nothing played) while the sound gain is 0.
double play_nice_sound(double sound, double random_pitch, double depth);
// The sounds played since the last clear, in order.
std::vector<int>& sounds_played();
