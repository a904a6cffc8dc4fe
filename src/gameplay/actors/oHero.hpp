#pragma once
// The hero: a stand-in with the fields the menus touch until the body family lands.

#include "core/kinds.hpp"

struct oHero : rt::Instance {
    static constexpr KindId kind = KindId::oHero;
    double died = 0;        // 1 from the death until resurrect
    double skin = 0;        // the worn pot
    double hat = -1;        // hat model slot, -1 none
    double rolljiggle = 0;  // shake 0..1
    double redrawhp = 0;    // 1 = redraw the ring picture
    double drawPot = 1, drawJet = 1;  // 0 hides the pot or the jet
};
