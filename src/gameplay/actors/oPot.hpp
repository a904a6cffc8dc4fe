#pragma once
// Stand-in until the character bodies land: only the fields of the common body that the scene
// passes read and write. The bodies' own rules (hit rule, bobbing, sky-fall start) come with
// their owner.

#include "core/globals.hpp"
#include "core/kinds.hpp"

#include <array>

struct oPot : rt::Instance {
    static constexpr KindId kind = KindId::oPot;

    double z = 50;
    double zt = 0;
    double hsped = 0, vsped = 0;
    double dirx = 0, diry = 0;
    double dirxf = 0, diryf = 0, dirzf = 0;
    double hdirx = 0;
    double hxs = 0, hys = 0;
    double drawx = 0, drawy = 0, drawz = 0;
    double hp = 2, hpp = 2;
    double damaged = 0;
    double hpf = 0;
    double died = 0;
    double laser = 0, shield = 0, brainform = 0, brainformScale = 0;
    double disrupted = 0;
    double frb = 0;
    double ally = 0;
    double skin = 0, hat = -1;
    double headsprite = 0, headsn = 0, headmouthsn = 0, eyessn = 0, mouthsn = 0;
    double accessn = -1;
    double mouth = 0, mouthjiggle = 0;
    double pyrahead = 0, pyraheady = 48, pyraheadSpeed = 0;
    double drawPot = 1, drawJet = 1, drawFace = 0;
    double skyfall = 0, skyfallSign = 1;
    double nbullet = -1, nexplosion = -1;
    double dialogfc = 0, maskTime = 0;
};
