#pragma once
// Globals of the game: the progress record and the saved settings.

#include <string>
#include <vector>

struct GlobalsProgress {
};
