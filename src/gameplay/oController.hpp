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

    // --- fields read by the menus (oUI) ---
    double play = 0;             // 1 while a run goes on (also on the Scores page between levels)
    double playf = 0, playfc = 0;  // play factor and its eased value
    double moveIntro = 0;        // 1 once the camera may come down from the title
    double introWhite = 0;       // the start-up white flash, 0 when over
    double warp = 0;             // the world transition runs
    double dialog = 0;           // 1 while an oDialog exists
    double pause = 0;
    double boss = 0;             // the level's boss instance id; 0 none, -1 after the intro level
    double rewarded = 0;         // the revive offer is up
    double tutorialShow = 0;
    double adrenalineDraw = 0;   // the slow-motion look is drawn this frame
    double devAutoplay = 0;      // tap to play fires by itself
    double mediumtap = 0, quicktap = 0;  // the first pointer released after a short touch
    double swiperight = 0, swipeleft = 0, swipeup = 0, swipedown = 0;
    double spage = 0;            // lab monitor page: 0 main, 1 upgrades, 2 mates
    double labMate = -1;         // instance id of the mate body in the lab, -1 none
    double matesUnlocked = 0;
    double serverTimeStatus = 0; // 0 pending, 1 known, 2 failed
    double pfx = 0;              // camcorder look on
    void create() override;      // creates the menu object
};
