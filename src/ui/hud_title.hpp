#pragma once
// The two overlays that open a level: the ability roulette (three reels dealing abilities
// for the level, free up to level 5, then for a video or 10 golden corn) and the 3-second
// level title card that follows it.

#include "core/ui_state.hpp"

#include <string>

// Starts the title card of the saved level (runs in oUI's scope).
void show_level_title(oUIState& ui);
// The card's clock and the roulette's states, advanced by the menu object's step.
void hud_title_step(oUIState& ui);
// Draw-end layers: the darkening behind both, the card, the roulette with its buttons.
void draw_layer_title_dark(oUIState& ui);
void draw_layer_title_card(oUIState& ui);
void draw_layer_roulette(oUIState& ui);
// One reel: the strip of 11 icons t steps above icon id.
void draw_ability_roulette(oUIState& ui, double x, double y, double id, double n, double alpha, double t);
// The roulette passes to state 2: the first reel 11 steps lower, the third 11 higher, so
// every reel still shows the same icon.
void roulette_start_stopping(oUIState& ui);
// The abilities video paid: the reels stop and the dealt abilities hold for the level.
void roulette_video_granted(oUIState& ui);
