#pragma once
// Stand-in until the effects land: only the fields the scene passes read.

#include "core/kinds.hpp"

struct oExplosion : rt::Instance {
    static constexpr KindId kind = KindId::oExplosion;
    double t = 0;
    double model = 95;
    double z = 0;
};
