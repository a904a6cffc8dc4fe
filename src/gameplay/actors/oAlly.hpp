#pragma once
// Stand-in of the friendly body until the bodies land: the fields the pickups, the mates
// and the HP rings use. No handlers.

#include "gameplay/actors/oPot.hpp"

struct oAlly : oPot {
    static constexpr KindId kind = KindId::oAlly;

    double surfhp = -1, redrawhp = 0;  // the health-ring picture and its redraw request
    double wounds = -1;
    double rolljiggle = 0;
    double startPhrase = 0;
};
