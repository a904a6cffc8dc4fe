#pragma once
// Globals of the game: camera, scene colours, particle store and light rings.

#include <string>
#include <vector>

struct GlobalsRender {
    // --- camera: eye, target, up vector (its y part is always 0), field of view ---
    double camx = 0, camy = 0, camz = 100;
    double tarx = 0, tary = 300, tarz = 0;
    double upvx = 0, upvz = 1;
    double camfov = 60;     // vertical, degrees
    double camratio = 1;    // screen width / height; the orientation set-up rewrites it
    double cammin = 1;      // near plane
    double cammax = 40000;  // far plane

    // --- scene colours (0xBBGGRR) ---
    int acol = 0x808080;    // ambient
    int skycol = 0xFFFFFF;  // sky light (light 0)
    int allcol = 0xFFFFFF;  // sky light plus ambient, each channel capped at 255
    int hdriacol = 0;       // allcol taken 60 % of the way to white
    int acol06 = 0x808080;  // acol taken 60 % of the way to allcol
};
