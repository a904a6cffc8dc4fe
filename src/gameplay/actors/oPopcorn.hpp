#pragma once
// Stand-in until the pickups land: the fields that the scene passes read, and popcorn made
// where something breaks.

#include "core/kinds.hpp"

struct oPopcorn : rt::Instance {
    static constexpr KindId kind = KindId::oPopcorn;
    double z = 0;
    double w = 0;       // rest height
    double tex = 0;     // sprite frame
    double rot = 0;     // degrees
    double cheese = 0;  // 1: golden corn
    double suckf = 0;   // pull toward the hero 0..1
};
struct oGoldenCorn : oPopcorn {
    static constexpr KindId kind = KindId::oGoldenCorn;
    oGoldenCorn() { cheese = 1; z = 50; }
};

// n pieces of popcorn at (x, y, z).
void create_popcorn(double x, double y, double z, double n);
