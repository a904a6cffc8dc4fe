#pragma once
// A mate flying beside the hero. (A minimal stand-in: only what the dialog reads, until the
// mates land.)

#include "gameplay/actors/oAlly.hpp"

struct oMate : oAlly {
    static constexpr KindId kind = KindId::oMate;
    double ai = 1;  // 1 = steers and fires by itself
};
