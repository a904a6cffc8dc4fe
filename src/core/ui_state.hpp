#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus.

#include "core/kinds.hpp"

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;

    // --- fields read by the story ---
    double page = 0;               // the page shown; 6 the Scores page
    double newHighscore = 0;
    double abilitiesRoulette = 0;  // 1 while the ability roulette is up
    double ww = 0, hh = 0, uis = 1;  // screen width and height and the GUI unit
    double fonts = 0.7;              // text scale, 0.7 x uis
};
