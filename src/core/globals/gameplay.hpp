#pragma once
// Globals of the game: run-wide gameplay state (forward speed, world, emitters, gestures, ...).

#include <string>
#include <vector>

struct GlobalsGameplay {
    // --- read by the bodies, the hero and the effects ---
    double fspeed = 0;        // forward speed of the road, units per tick
    double world = 0;         // the world being shown, 0..
    int emitterSlomo = -1;    // the emitter of sounds that slow down with slow motion; -1 none yet
    int GAMEPAD = 0;          // the pad slot that steers
};
