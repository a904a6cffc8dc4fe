#pragma once
// The formation launcher: sends its enemies one by one along a path, then goes.

#include "core/kinds.hpp"

struct oSpawner : rt::Instance {
    static constexpr KindId kind = KindId::oSpawner;
    double type = 10;     // enemy kind number
    double n = 0;         // enemies still to launch
    double path = -1;     // ground paths 0..3, sky-fall paths 4..6, -1 none
    double side = 1;      // -1 mirrors the path across the road
    double skyfall = 0;
    double deltat = 0.5, t = 0;
    void create() override;   // its list in the controller's spawnersmap
    void step() override;     // one launch every deltat seconds
};
