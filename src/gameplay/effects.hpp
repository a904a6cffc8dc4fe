#pragma once
// Stand-ins until the effects land: the debris puff and the depth-scaled sound.

// One debris puff of n particles within radius r of (x, y, z), colour index c.
// STAND-IN: nothing.
void poof_effect(double x, double y, double z, double r, double n, double c);
// Plays snd once at the sound gain scaled by depth y, at a random pitch 0.8..1.2 when asked.
// STAND-IN: plays nothing and returns -1.
double play_nice_sound(double snd, double randpitch, double y);
