#pragma once
// Globals of the game: run-wide gameplay state (forward speed, world, emitters, gestures, ...).

#include <string>
#include <vector>

struct GlobalsGameplay {
    // --- run control, steering and music ---
    double fspeed = 1;         // forward speed: world units per tick by which the road comes closer
    int world = 0;             // current world 0..5; changed only through change_world
    int GAMEPAD = 0;           // the gamepad slot that steers
    double mad = 0;            // music intensity now, 0..1
    int emitterSlomo = -1;     // the sound emitter of game sounds that follow the slow motion
    // Scene colours (0xBBGGRR) that every drawing pass reads; oController sets their start.
    int acol = 8421504, acol06 = 8421504, hdriacol = 0, skycol = 16777215, allcol = 16777215;
};
