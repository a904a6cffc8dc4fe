#pragma once
// The formation reward: a 3D word that flies up from where a formation's last member fell,
// hovers, and bursts into popcorn.

#include "assets/names.hpp"
#include "core/kinds.hpp"

struct oVtext : rt::Instance {
    static constexpr KindId kind = KindId::oVtext;
    double z = 0;
    double model = mdl::mdlVtext;    // the 3D word
    double t = 0;                    // age, game seconds
    double xs = 0, ys = 0, zs = 0;   // start point
    double d = 0;                    // direction of the goal, degrees
    double xd = 0, yd = 0, zd = 0;   // goal
    double xsh = 0, zsh = 0;         // wobble, degrees
    double s = 1;                    // scale
    double m = 0;                    // the creator's model argument; nothing reads it

    void create() override;  // the goal: up to 87 across, depth 400, height 170..220
    void step() override;    // flies 1 s, hovers, swells and bursts at 2.5 s
};
