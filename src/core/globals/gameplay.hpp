#pragma once
// Globals of the game: run-wide gameplay state (forward speed, world, emitters, gestures, ...).

#include <string>
#include <vector>

struct GlobalsGameplay {
};
