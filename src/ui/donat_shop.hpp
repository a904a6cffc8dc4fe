#pragma once
// The golden-corn overlay: one tile, "BONUS", where a rewarded video pays golden corn. It
// opens from the "+" of the golden-corn counter and from every purchase short of golden
// corn, and stands over the revive offer and the popcorn exchange dialog.

#include "core/ui_state.hpp"

// The open factor and its six opening pickups, once per step.
void donat_shop_step(oUIState& ui);
// Draws the overlay while its factor is above 0 and, once fully open, takes its input
// (only when `input`: the HUD may be drawn twice in a frame).
void draw_donat_shop(oUIState& ui, bool input = true);
// The opening pickup that an open factor has reached: 0 in the first tick, 5 at 1.
int donat_shop_sound_index(double f);
// The tile's scale g (its drawn size at full open is 0.95 g times 256 x 448 units).
double donat_shop_unit(const oUIState& ui);
