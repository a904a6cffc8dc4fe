#pragma once
// The pause: the icon in the top-left corner with its triggers, the darkening, and the
// overlay with Continue, End and the abilities won for the level.

#include "core/ui_state.hpp"

// pausef and pauseblack, advanced by the menu object's step each tick.
void hud_pause_step(oUIState& ui);
// The draw-end layer: "Intro home", the icon and its triggers, the darkening.
void draw_layer_pause(oUIState& ui);
// The overlay, drawn by draw_adrenaline_ui while pauseblack > 0; input only when asked.
void draw_pause_menu(oUIState& ui, bool input = true);
