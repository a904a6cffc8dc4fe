#pragma once
// Globals of the game: menus and HUD.

#include <string>
#include <vector>

struct GlobalsUi {
    // Each pot's place in the Pots page's carousel (-1 not in it); built with the carousel.
    std::vector<double> skinidreverse;
};
