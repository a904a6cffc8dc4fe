#pragma once
// The cast table global.characters: one row per cast member (0 the hero, 1 and 10 the
// mates, 4, 8, 9 and 11 the story bosses).

// Builds the cast table; runs after init_dialogs, whose voice banks the rows refer to.
void init_characters();

constexpr int CHARACTER_NAME = 5;  // column of the name's TEXT entry
