#pragma once
// Globals of the game: platform services.

#include <string>
#include <vector>

struct GlobalsServices {
};
