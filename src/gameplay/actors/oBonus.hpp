#pragma once
// Stand-in until the pickups land: only the fields the scene passes read.

#include "core/kinds.hpp"

struct oBonus : rt::Instance {
    static constexpr KindId kind = KindId::oBonus;
    double z = 0;
    double type = 0, mate = 0;
    double s = 1, ss = 1;
    double col = 16777215, picked = 0;
    double shieldx = 0, shieldy = 0, shieldz = 0;
    double frTex = 0;
};
