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
    // --- handlers that scene rendering needs until run control lands ---
    void create() override;      // the camera aspect, the world of the saved level, the backdrop
    void step() override;        // places the camera; the frame's background is the fog colour
    void draw_begin() override;  // the scene lights
    void draw_gui() override;    // frame compositing (lowers the start-up flash meanwhile)

    // --- fields read by scene rendering ---
    double play = 0;       // 1 while a run is in progress
    double playfc = 0;     // eased menu-to-play blend
    double dialog = 0;     // a story dialog runs
    double intro = 1;      // title intro: 1 at start-up, counts down to 0 (the game view)
    double introsin = 1;   // eased intro
    double introWhite = 1; // the white start-up flash, 1 to 0
    double moveIntro = 0;  // 1: the title intro may run out (saved level above 1)
    double camdir = 0;     // camera roll, degrees
    double camxhr = 0;     // eased lateral follow of the hero
    double camzhr = 50;    // eased hero height
    double tarxd = 0;      // lagging copy of the eye x (brain form)
    double jolt = 0;       // shake strength, decays by 1 per game second
    double camdmg = 0;     // hit recoil 0..1
    double camdmgLong = 0; // 1 when the last hit was heavy
    double vrTiltY = 0, vrTiltZ = 0;     // eased device tilts in the VR mode
    double skylighty = 0, skylightz = 0; // sky-light direction (y, z)
    double horizon = 0;    // screen y of the horizon, written by the backdrop
    double scrshtMode = 0; // developer screenshot mode and its stored camera
    double ssCamx = 0, ssCamy = 0, ssCamz = 100, ssTarx = 0, ssTary = 300, ssTarz = 0, ssFov = 60;
    int fogcol = 0xFFFFFF;   // fog colour, the sky gradient's bottom, the frame's background
    int backcol = 0xFFFFFF;  // the sky gradient's top
    double fogstart = 500, fogend = 2000;
    double smad = 0, ssmad = 0, sssmad = 0;  // smoothed music intensity stages
    double bsod = 0;         // 1 while the tape-lag glitch shows the blue screen
    double warptime = 0;     // seconds into the world warp
    double adrenalineFov = 0, adrenalineFactor = 0, adrenalineUsedFactor = 0;
};
