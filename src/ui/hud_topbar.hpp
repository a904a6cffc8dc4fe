#pragma once
// The HUD top bar (level label and date stamp, the REC group, the two currency counters)
// and the revive offer that follows the hero's death. draw_adrenaline_ui also hosts the
// golden-corn overlay and, last, the pause overlay.

#include "core/ui_state.hpp"

// Drawn by the menu object's draw end while adrenalineDraw is 0, and by compositing over
// the slow-motion look. Taps are answered by the first call of a frame only, so a frame in
// which both callers draw it acts once.
void draw_adrenaline_ui(oUIState& ui);
// The top bar's timers, advanced by the menu object's step each tick.
void hud_topbar_step(oUIState& ui);
// The counter picture of golden corn shown over the revive offer's price (2^(n + 1)).
double revive_price(double corn_continue);
