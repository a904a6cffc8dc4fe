#pragma once
// Globals of the game: model table, vertex formats, light table and music-intensity tracks.

#include <string>
#include <vector>

struct GlobalsModels {
};
