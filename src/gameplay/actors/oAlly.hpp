#pragma once
// Stand-in until the friendly bodies land: only the fields the scene passes read.

#include "gameplay/actors/oPot.hpp"

struct oAlly : oPot {
    static constexpr KindId kind = KindId::oAlly;

    double redrawhp = 0;
    double wounds = -1;
    double blink = 0;
    double disruptedScale = 0;
    double rolljiggle = 0;
};
