#pragma once
// Effect makers every actor uses: the two producers of the particle store, the sound
// helpers and the laughs.

#include "platform/audio/audio.hpp"

// One debris puff of n particles within radius r of (x, y, z), colour index c (0 the
// scene's dust, 1..3 the store's coloured pairs).
void poof_effect(double x, double y, double z, double r, double n, double c);
// One smoke puff of a single particle at (x, y, z); shade c from 0 (black) to 1 (the scene colour).
void smoke_effect(double x, double y, double z, double c);

// Gain factor of a sound at depth y: full to 200, 0.0008 less per unit beyond, never below 0.
double nice_sound_gain(double y);
// Plays snd once at the sound gain scaled by depth y, at a random pitch 0.8..1.2 when asked.
// Returns the voice, or -1 without playing when the sound gain is 0.
double play_nice_sound(double snd, double randpitch, double y);
// The same with the pitch multiplied by global.SLOMO.
double play_nice_sound_slomo(double snd, double randpitch, double y);
// Plays snd on the slow-motion emitter (or, while there is none, at the sound gain without
// an emitter). Returns the voice, -1 when nothing plays.
double play_on_slomo_emitter(double snd, double pitch = 1, bool loop = false);

// A short laugh (sounds 42..45) on the slow-motion emitter, when the hero is hit.
void laugh_short();
// A long laugh (sounds 39, 40) on that emitter, when the hero dies or is corned.
void laugh_long();
