#pragma once
// The popcorn exchange dialog: a popcorn purchase that failed offers the missing popcorn for
// golden corn at a rate that grows with the level, and repeats the purchase once paid.

#include "core/ui_state.hpp"

#include <string>

// Popcorn per golden corn at a saved level.
double exchange_rate(double level);
// Golden corn for a popcorn shortfall at that rate: at least 1.
double exchange_cost(double missing, double rate);
// The open factor, once per step.
void exchange_dialog_step(oUIState& ui);
// Draws the dialog while its factor is above 0 and, once open with the golden-corn overlay
// closed, answers Yes, No and the cross.
void draw_exchange_dialog(oUIState& ui);
// The label of the "Corn to popcorn" event: the upgrade or mate on the Lab page's monitor,
// else the worn pot.
std::string exchange_label(const oUIState& ui);
