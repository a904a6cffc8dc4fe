#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oMissile : rt::Instance {
    static constexpr KindId kind = KindId::oMissile;
    double z = 50;
    int color = 0xFFFFFF;
};
