#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oPopcorn : rt::Instance {
    static constexpr KindId kind = KindId::oPopcorn;
    double z = 0;
    double w = 0;       // rest height
    double tex = 0;     // sprite frame
    double rot = 0;     // degrees
    double cheese = 0;  // 1: golden corn
    double suckf = 0;   // pull toward the hero 0..1
    double vsped = 0, hsped = 0, dsped = 0;  // upward, across, own depth speed
};
struct oGoldenCorn : oPopcorn {
    static constexpr KindId kind = KindId::oGoldenCorn;
    oGoldenCorn() { cheese = 1; z = 50; }
};

// Runs as the instance that bursts: n pieces at (x, y, z). (Stand-in: nothing, until the
// pickups land.)
void create_popcorn(double n, double x, double y, double z);
