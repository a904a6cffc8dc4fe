#include "gameplay/effects.hpp"

// STAND-INS until the effects land.
void poof_effect(double, double, double, double, double, double) {}
double play_nice_sound(double, double, double) { return -1; }
