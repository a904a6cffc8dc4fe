#pragma once
// Stand-in until the pickups land: the bonus on the road with the fields its placer sets and
// the scene passes read.

#include "core/kinds.hpp"

struct oBonus : rt::Instance {
    static constexpr KindId kind = KindId::oBonus;
    double type = 0;       // BONUS_FIRE_RATE 0, BONUS_LASER 1, BONUS_SHIELD 2, BONUS_HEAL 3, BONUS_MATE 4
    double mate = 0;
    double frTex = 0;      // ring texture frame
    int col = 0xFFFFFF;    // ring colour
    double R = 20;
    double z = 50;
};
