#pragma once
// Stand-in of the body family with the few fields the HUD reads; the bodies' own issue
// replaces it with the real kinds.

#include "core/kinds.hpp"

struct oPot : rt::Instance {
    static constexpr KindId kind = KindId::oPot;
    double hp = 1;
    double surfhp = -1;   // ring surface, -1 until drawn
    double redrawhp = 1;  // 1: redraw the ring
    double drawx = 0, drawy = 0, drawz = 0;  // drawing position, set by the end step
    double hxs = 0, hys = 0;                 // head offset from it
    double dirxf = 0, hdirx = 0;             // tilt and head turn, degrees
};

struct oAlly : oPot {
    static constexpr KindId kind = KindId::oAlly;
    double hpmax = 1;
};

struct oHero : oAlly {
    static constexpr KindId kind = KindId::oHero;
    double died = 0;
    double firerate = 0;
    double brainformdur = 0, brainformLoading = 0, brainformLoadingDir = 0;
};

struct oBoss : oPot {
    static constexpr KindId kind = KindId::oBoss;
    double maxhp = 1;
    double hpscale = 1;  // 1 world bosses, 0.5 story bosses
};
