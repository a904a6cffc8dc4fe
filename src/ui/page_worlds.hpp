#pragma once
// The Worlds page (page 2): the six world names on an arc hanging from the top of the
// screen, the scene switching live to the centred world, a lock on a world not yet reached,
// and in the top-right corner the progress through the current world or the state of a
// passed world's daily reward. Closed, the selection settles on the nearest unlocked world.

#include "core/ui_state.hpp"

#include <array>
#include <string>

struct oUI;

// (level - 1) div 10: lower worlds are passed, higher ones locked.
int world_in_progress(double level);

// The top-right line for the world shown at this level, trusted-time state, stamp and time.
std::string worlds_top_right(double world, double level, double status, double stamp, double now, bool devmode);

// The texts the page drew in the last frame ("" for one not drawn).
struct WorldsTexts {
    std::array<std::string, 6> names;
    std::string lock, topRight;
};
const WorldsTexts& worlds_texts();
std::string worlds_texts_json();

// The page's frame while pagef[2] > 0, or the settling while it is closed (not in the intro
// level); in the menu object's draw end.
void draw_page_worlds(oUI& ui);
// The scene's fog distances from worldroll; the menu object's step, every frame.
void worlds_fog(oUIState& ui);
