#pragma once
// Globals of the game: UI text table, language and fonts.

#include <string>
#include <vector>

struct GlobalsText {
};
