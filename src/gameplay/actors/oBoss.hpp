#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oBoss : rt::Instance {
    static constexpr KindId kind = KindId::oBoss;
    double z = 0;
};
