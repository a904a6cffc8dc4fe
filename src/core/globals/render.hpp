#pragma once
// Globals of the game: camera, scene colours, particle store and light rings.

#include <string>
#include <vector>

struct GlobalsRender {
    // --- read by the menus ---
    double camratio = 0;       // aspect of the camera, w / h; 0 until set_orientation runs

    // --- camera (read by every pass, the menus and the story): eye, target, up vector (its y
    // part is always 0), field of view ---
    double camx = 0, camy = 0, camz = 100;
    double tarx = 0, tary = 300, tarz = 0;
    double upvx = 0, upvz = 1;
    double camfov = 60;     // vertical, degrees
    double cammin = 1;      // near plane
    double cammax = 40000;  // far plane
};
