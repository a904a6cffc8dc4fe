#pragma once
// The HUD top bar (level label and date stamp, the REC group, the two currency counters)
// and the revive offer that follows the hero's death. draw_adrenaline_ui also hosts the
// golden-corn overlay and, last, the pause overlay.

#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"

// Drawn by the menu object's draw end while adrenalineDraw is 0, and by compositing over
// the slow-motion look. Taps are answered by the first call of a frame only, so a frame in
// which both callers draw it acts once.
void draw_adrenaline_ui(oUIState& ui);
// Step items of the menu object: the golden-corn counter's rise during a death, and the
// second it stays shown after a change of the balance.
void hud_revive_step(oUIState& ui);
void hud_gold_show_timer(oUIState& ui);
// The price of the next revive bought with golden corn: 2^(revives bought + 1).
double revive_price(double corn_continue);
// How far the golden-corn (g) and popcorn (p) counters are slid away: 0 shown, 1 gone.
void hud_counter_factors(const oUIState& ui, const oController& c, double& g, double& p);
