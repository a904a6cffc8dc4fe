#pragma once
// Stand-in: only the fields that the scene passes read.

#include "gameplay/actors/oPot.hpp"

struct oHero : oAlly {
    static constexpr KindId kind = KindId::oHero;
    double brainform = 0, brainformdur = 0;            // brain form left, and its length (s)
    double brainformScale = 0, brainformScaleRaw = 0;  // its eased and raw size
    double damaged = 0;     // light-hit flash 0..0.25 s
    double diryf = 0;       // roll, degrees
    double hsped = 0;       // sideways speed
    double shield = 0, shieldScale = 1;
    double healEffect = 0, frbEffect = 0;  // flashes counting down from 1
};
