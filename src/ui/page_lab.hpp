#pragma once
// The Lab page's carousels (oUI::layer_lab_carousels) and the rule that keeps the centred
// mate an unlocked one.

#include "core/ui_state.hpp"

// mateSelected within 0..max(matesUnlocked - 1, 0): a lower level (a cloud copy) never
// leaves a locked mate centred.
void keep_mate_selected(oUIState& u, double matesUnlocked);
