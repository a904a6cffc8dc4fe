#pragma once
// The Pots page (page 1): the pot shop and wardrobe. A carousel of 3D pots across the lower
// screen, the centred one worn by the hero at once; for a pot not owned its hit points and a
// button with its price, or the level that unlocks it.

#include "core/ui_state.hpp"

#include <string>

struct oUI;

// Rebuilds the carousel: pot 0, the seasonal pots on offer or owned, then the regular pots of
// the shop order up to and including the next one still locked. Fills potsList,
// potsListSize, the global skinidreverse (-1 for a pot not listed) and the scroller's pitch
// and length.
void build_skins_list(oUIState& ui);

// Locked: its unlock level is above the current level and it is not owned.
bool pot_locked(double pot);
bool pot_owned(double pot);

// As many "?" as the text has characters: the name of what is not yet unlocked.
std::string question_marks(const std::string& text);

// The texts the page drew in the last frame ("" for one not drawn).
struct PotsTexts {
    std::string name, caption, price, bubble;
};
const PotsTexts& pots_texts();
// The same as a JSON object (the runner's pots_texts).
std::string pots_texts_json();

// The page's frame while pagef[1] > 0, in the menu object's draw end.
void draw_page_pots(oUI& ui);
