#pragma once
// Globals of the game: camera, scene colours, particle store and light rings.

#include <string>
#include <vector>

struct GlobalsRender {
    // --- read by the menus ---
    double camratio = 0;       // aspect of the camera, w / h; 0 until set_orientation runs
    // --- read by the story ---
    double camx = 0, camy = 0, camz = 0;  // the camera eye
    double tarx = 0, tary = 0, tarz = 0;  // the camera target
    double camfov = 60;                   // field of view in degrees
};
