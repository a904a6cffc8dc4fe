#pragma once
// Globals of the game: camera, scene colours, particle store and light rings.

#include <string>
#include <vector>

struct GlobalsRender {
    // --- read by the menus ---
    double camratio = 0;       // aspect of the camera, w / h; 0 until set_orientation runs
};
