#pragma once
// Stand-in of the world bosses' common kind with the fields their ring picture reads; the
// bosses' own issue replaces it with the real kind.

#include "gameplay/actors/oPot.hpp"

struct oBoss : oPot {
    static constexpr KindId kind = KindId::oBoss;
    double maxhp = 1;
    double hpscale = 1;  // the ring's radius factor: 1 world bosses, 0.5 story bosses
    double surfhp = -1;  // 512 x 256 ring picture, -1 until drawn
    double redrawhp = 1;
};
