#pragma once
// Stand-in of the character body until the bodies land: only the fields that the pickups,
// the mates and the adrenaline rule read and write. No handlers.

#include "core/globals.hpp"
#include "core/kinds.hpp"

#include <vector>

struct oPot : rt::Instance {
    static constexpr KindId kind = KindId::oPot;

    double z = 50;
    double hsped = 0, vsped = 0;
    double xprev = 0, yprev = 0;
    double drawx = 0, drawy = 0, drawz = 0;
    double hp = 2, hpp = 2;        // hit points and the last accepted value
    double damaged = 0;            // hit-flash timer
    double died = 0;
    double R = 25;
    double reload = 10, pause = 0;
    double laser = 0, shield = 0, brainform = 0;
    double disrupted = 0;          // corned by a disrupt bullet
    double skin = 0, hat = -1;
    double headsn = 0;
    double drawPot = 1, drawJet = 1;
    double destructionTimer = 0;
    std::vector<double> voiceSample;

    // Moves the body by hsped; the draw position follows it.
    void end_step() override {
        x += hsped * global.T;
        drawx = x;
        drawy = y;
        drawz = z;
    }
};
