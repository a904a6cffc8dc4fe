#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oObstacle : rt::Instance {
    static constexpr KindId kind = KindId::oObstacle;
    double z = 0;
    double shadow = 0;  // shadow size; 0 casts none
    double R = 30;      // collision radius
    double hp = 1;      // 0 breaks it
};
