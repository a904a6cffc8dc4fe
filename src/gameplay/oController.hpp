#pragma once
// The run controller. It exists from the splash's end until the app quits and owns the run
// state; for now it keeps the frame clock running.

#include "core/kinds.hpp"

struct oController : rt::Instance {
    static constexpr KindId kind = KindId::oController;
    double level = 0;    // the level being played
    double VRF = 0;      // VR mode: the eye this frame draws, 0 or 1
    double VRT = 0;      // VR mode: the real step held back from the first frame of a pair
    double ssSlomo = 1;  // developer freeze factor of the game clock; 1 in play
    void begin_step() override;  // the frame clock, before any step of any object
};
