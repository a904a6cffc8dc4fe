#pragma once
// Globals of the game: run-wide gameplay state (forward speed, world, emitters, gestures, ...).

#include <string>
#include <vector>

struct GlobalsGameplay {
    // --- read by the story ---
    int world = 0;             // the current world, set through change_world
    int emitterSlomo = -1;     // the sound emitter whose pitch follows slow motion; -1 none yet
};
