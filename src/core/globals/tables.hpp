#pragma once
// Globals of the game: game tables: pots, upgrades, mates, jet flames, worlds, level titles.

#include <string>
#include <vector>

struct GlobalsTables {
};
