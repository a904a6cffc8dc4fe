#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

// A pot-bodied character: hero, mates, enemies, story bosses.
struct oPot : rt::Instance {
    static constexpr KindId kind = KindId::oPot;
    double z = 50;               // height above the floor
    double hp = 1;               // hit points; 0 or less is dead
    double skyfall = 0;          // sky-fall timer; 0 on the road
    double drawJet = 1;          // 1: the jet is drawn under it
    double ally = 0;             // 1 for friendly bodies
    double drawPot = 1;          // 1: it draws a pot
    double drawx = 0, drawy = 0; // drawing position
    double dirx = 0, dirxf = 0;  // lean and pitch, degrees
    double rot = 0;              // heading, degrees
    double jet_scale = 1;        // size of its jet
    int jet_color = 0xFFFFFF, jet_color_down = 0xFFFFFF;
    double frb = 0;              // fire-rate bonus running
    double dialogfc = 0;         // presence in the dialog 0..1
    double R = 20;               // collision radius
};

struct oAlly : oPot {
    static constexpr KindId kind = KindId::oAlly;
    oAlly() { ally = 1; }
};
