#include "story/characters.hpp"

#include "core/globals.hpp"

#include <iterator>

void init_characters() {
    // The TEXT entry of each cast member's name; names are read through it when needed, so
    // they follow the current language.
    static constexpr int NAME_ENTRY[] = {29, 26, 35, 28, 30, 36, 32, 27, 31, 33, 35, 34};
    global.characters.assign(std::size(NAME_ENTRY), CharacterRow{});
    for (size_t c = 0; c < std::size(NAME_ENTRY); ++c) global.characters[c].v[CHARACTER_NAME] = NAME_ENTRY[c];
}
