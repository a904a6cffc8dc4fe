#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oBonus : rt::Instance {
    static constexpr KindId kind = KindId::oBonus;
    double z = 50;
    int col = 0xFFFFFF;
    double type = 0, mate = 0;
    double s = 1, ss = 1;
    double picked = 0;
    double shieldx = 0, shieldy = 0, shieldz = 0;
    double frTex = 0;
};
