#pragma once
// A mate flying beside the hero. (A stand-in with the fields the story uses.)

#include "gameplay/actors/oPot.hpp"

struct oMate : oAlly {
    static constexpr KindId kind = KindId::oMate;
    double ai = 1;  // 1 = steers and fires by itself
};
