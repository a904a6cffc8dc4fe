#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus.

#include "core/kinds.hpp"

#include <vector>

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;

    // --- fields read by the bodies and the hero ---
    std::vector<double> pagefc = std::vector<double>(16, 0.0);  // eased openness of each page
    std::vector<double> pagef = std::vector<double>(16, 0.0);   // openness of each page
    double page8was = 0;       // the Info page was entered from Settings
    double skinroll = 0;       // the pots carousel position
    double potsListSize = 1;   // pots on the carousel
    double noiseScreen = 0;    // the stand-by screen shows
};
