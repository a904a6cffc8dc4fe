#pragma once
// Stand-ins until the projectiles land: only the fields the scene passes read and write.

#include "core/kinds.hpp"

struct oBullet : rt::Instance {
    static constexpr KindId kind = KindId::oBullet;
    double z = 0;
    double model = 90;
    double dir = 0;
    double jiggle = 1.5;
    double drawx = 0, drawz = 0;    // written by the opaque pass, read by the bullet glow
};

// A beam from a ricochet to its target (an instance id, -1 none).
struct oRicochetBeam : rt::Instance {
    static constexpr KindId kind = KindId::oRicochetBeam;
    double target = -1;
};
