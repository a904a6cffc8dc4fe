#pragma once
// Globals of the game: dialogs, characters and tutorial hints.

#include <string>
#include <vector>

struct GlobalsStory {
};
