#pragma once
// Stand-ins until the obstacles and roadside props land: only the fields the scene passes read.

#include "core/kinds.hpp"

#include <array>

struct oObstacle : rt::Instance {
    static constexpr KindId kind = KindId::oObstacle;
    double z = 0;
    double basehp = 5, maxhp = 5, hp = 5;
    double damaged = 0;             // hit flash, counted down by the opaque pass
    double hpf = 0, hpz = 50;       // HP-bar timer and height
    double scale = 1;               // damage pulse, set by the opaque pass
    double nbullet = -1, nexplosion = -1;
};

struct oColumn : oObstacle {
    static constexpr KindId kind = KindId::oColumn;
};

// A roadside prop (palm, cactus, sakura, pine).
struct oPalm : rt::Instance {
    static constexpr KindId kind = KindId::oPalm;
    double z = 0;
    double s = 1, sz = 1, d = 0;
    double sfc = 1, sfcz = 1;
    double model = -1;
    double cactusParts = 0;
    std::array<double, 3> cactusPartsShift{}, cactusPartsScale{1, 1, 1};
};

// The dolphin leaping over the road, drawn from its clock alone.
struct oDolphin : rt::Instance {
    static constexpr KindId kind = KindId::oDolphin;
    double t = -0.2;
    double side = 1;
};
