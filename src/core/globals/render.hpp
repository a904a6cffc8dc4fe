#pragma once
// Globals of the game: camera, scene colours, particle store and light rings.

#include <string>
#include <vector>

struct GlobalsRender {
};
