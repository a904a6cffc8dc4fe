#pragma once
// Stand-ins: only the fields that the scene passes read and write.

#include "core/kinds.hpp"

struct oObstacle : rt::Instance {
    static constexpr KindId kind = KindId::oObstacle;
    double z = 0;
    double shadow = 0;  // shadow size; 0 casts none
    double R = 30;      // collision radius
    double basehp = 5, maxhp = 5, hp = 5;
    double damaged = 0;             // hit flash, counted down by the opaque pass
    double hpf = 0, hpz = 50;       // HP-bar timer and height
    double scale = 1;               // damage pulse, set by the opaque pass
    double nbullet = -1, nexplosion = -1;
};

struct oColumn : oObstacle {
    static constexpr KindId kind = KindId::oColumn;
};

// The dolphin leaping over the road, drawn from its clock alone.
struct oDolphin : rt::Instance {
    static constexpr KindId kind = KindId::oDolphin;
    double t = -0.2;
    double side = 1;
};
