#pragma once
// Globals of the game: run-wide gameplay state (forward speed, world, emitters, gestures, ...).

#include <string>
#include <vector>

struct GlobalsGameplay {
    // --- read by the menus ---
    double world = 0;          // the world shown and played
    int emitterSlomo = -1;     // sound emitter whose pitch follows slow motion; -1 none yet
};
