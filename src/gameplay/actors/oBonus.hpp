#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oBonus : rt::Instance {
    static constexpr KindId kind = KindId::oBonus;
    double z = 50;
    int col = 0xFFFFFF;
};
