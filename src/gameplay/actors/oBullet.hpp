#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oBullet : rt::Instance {
    static constexpr KindId kind = KindId::oBullet;
    double z = 50;
    int color = 0xFFFFFF;
    int model = 90;  // model slot
};
