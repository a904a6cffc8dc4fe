#pragma once
// The Scores page (page 6): the run's popcorn, and the ways on: Double! (a video doubles the
// score), Share, Continue or Replay, Exit, and the lab's upgrades.

#include "core/ui_state.hpp"

// Drawn by the menu object's draw end while pagef[6] > 0. Every control acts only on the
// fully open page and with no modal open.
void draw_page_scores(oUIState& ui);
