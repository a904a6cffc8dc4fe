#pragma once
// Globals of the game: camera, scene colours, particle store and light rings.

#include <string>
#include <vector>

struct GlobalsRender {
    // --- read by the bodies, the hero and the effects ---
    double camratio = 0;          // the screen's aspect (width / height); 0 until the camera sets it
    double allcol = 16777215;     // sky light + ambient per channel, capped
    double acol = 8421504;        // the ambient colour
    double hdriacol = 16777215;   // allcol 60 % of the way to white
    double acol06 = 8421504;      // acol 60 % of the way to allcol
};
