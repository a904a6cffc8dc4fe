#pragma once
// The run controller. It exists from the splash's end until the app quits and owns the run
// state; for now it keeps the frame clock running.

#include "core/kinds.hpp"

#include <string>
#include <vector>

struct oController : rt::Instance {
    static constexpr KindId kind = KindId::oController;
    double level = 0;    // the level being played
    double VRF = 0;      // VR mode: the eye this frame draws, 0 or 1
    double VRT = 0;      // VR mode: the real step held back from the first frame of a pair
    double ssSlomo = 1;  // developer freeze factor of the game clock; 1 in play
    void begin_step() override;  // the frame clock, before any step of any object

    // --- fields read by the HUD ---
    double play = 0, playf = 0, playfc = 0;  // run on, its fade and eased fade
    double moveIntro = 0, warp = 0, dialog = 0, pause = 0;
    double rewarded = 0;          // the revive offer is up
    double rewardedProposed = 0;  // the video revive was used in this run
    double cornContinue = 0;      // revives bought with golden corn in this run
    double replayLevel = 1, playAgain = 0, adrenalineDraw = 0;
    double mediumtap = 0, quicktap = 0;
    double spawnpoints = 0, spawnpointsfull = 0;
    double acharges = 0, adrenaline = 0;
    double spage = 0, shareReward = 0;
    std::string bossPercentString;
    std::vector<double> abilitiesList, abilitiesListSpin;
    std::vector<double> abilityStackable{1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0};
};
