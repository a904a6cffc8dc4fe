#pragma once
// The run controller. It exists from the splash's end until the app quits and owns the run
// state; for now it keeps the frame clock running.

#include "core/kinds.hpp"

#include <vector>

struct oController : rt::Instance {
    static constexpr KindId kind = KindId::oController;
    double level = 0;    // the level being played
    double VRF = 0;      // VR mode: the eye this frame draws, 0 or 1
    double VRT = 0;      // VR mode: the real step held back from the first frame of a pair
    double ssSlomo = 1;  // developer freeze factor of the game clock; 1 in play
    void begin_step() override;

    // --- fields read by the story ---
    double play = 0;             // 1 while a run is in progress
    double dialog = 0;           // 1 while an oDialog exists
    double dialogsFinished = 0;  // the level at which the last dialog ended in this launch
    double moveIntro = 0;        // 0 while the title shot waits for level 1's dialog
    double endOfLevel = 0;
    rt::Handle<> boss;           // the boss on the road; empty when none
    double mediumtap = 0;        // 1 in the step of a medium tap
    double musicPositionWas = 0;
    int music = -1;              // the playing music (a sound-layer voice), -1 none
    std::vector<int> gameMusic;  // the game music of each world (sound numbers); empty: none
    int musicBrainform = -1;     // the brainform's music (a sound number), -1 none  // the frame clock, before any step of any object
};
