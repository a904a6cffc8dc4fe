#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oExplosion : rt::Instance {
    static constexpr KindId kind = KindId::oExplosion;
    int color = 0xFFFFFF;
    double t = 0;  // age
};
