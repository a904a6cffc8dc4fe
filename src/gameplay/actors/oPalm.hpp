#pragma once
// Stand-in: only the fields that the scene passes read. A roadside prop (palm, cactus,
// sakura, pine).

#include "core/kinds.hpp"

#include <array>

struct oPalm : rt::Instance {
    static constexpr KindId kind = KindId::oPalm;
    double z = 0;
    double s = 1, sz = 1, d = 0;
    double sfc = 1, sfcz = 1;
    double model = -1;
    double cactusParts = 0;
    std::array<double, 3> cactusPartsShift{}, cactusPartsScale{1, 1, 1};
};
