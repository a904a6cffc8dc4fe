#pragma once
// Globals of the game: run-wide gameplay state (forward speed, world, emitters, gestures, ...).

#include <string>
#include <vector>

struct GlobalsGameplay {
    // --- fields read by scene rendering ---
    double fspeed = 1;  // world units per tick by which the road moves toward the camera
    int world = 0;      // the current world 0..5, set only through change_world
    double mad = 0;     // music intensity of this moment, 0..1
};
