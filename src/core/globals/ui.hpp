#pragma once
// Globals of the game: menus and HUD.

#include <string>
#include <vector>

struct GlobalsUi {
};
