#pragma once
// The run controller. It exists from the splash's end until the app quits and owns the run
// state; for now it keeps the frame clock running.

#include "core/kinds.hpp"

#include <array>
#include <vector>

struct oController : rt::Instance {
    static constexpr KindId kind = KindId::oController;
    double level = 0;    // the level being played
    double VRF = 0;      // VR mode: the eye this frame draws, 0 or 1
    double VRT = 0;      // VR mode: the real step held back from the first frame of a pair
    double ssSlomo = 1;  // developer freeze factor of the game clock; 1 in play
    void begin_step() override;  // the frame clock, before any step of any object
    void create() override;      // creates the hero (stand-in until run control's creation lands)
    void draw_begin() override;  // stand-ins for the health-ring redraw and the opaque pass's body walk

    // --- fields read by the bodies, the hero and the loadout ---
    double play = 0;             // 1 while a run is in progress
    double playfc = 0;           // eased play ramp
    double normalPlay = 0;       // a level is played with nothing in front of it (per frame)
    double endOfLevel = 0;       // the boss is beaten: hits on friendly bodies are ignored
    double dialog = 0;           // a story dialog runs
    double boss = 0;             // id of the level's boss on the road, 0 none (-1 after the intro level)
    double intro = 1, introsin = 1;  // title intro progress and its eased value
    double introLevelTime = 0;   // seconds of the intro level
    double rewarded = 0;         // the revive offer is shown
    double cornContinue = 0;     // golden-corn revives bought in this run
    double achargeused = 0;      // an adrenaline charge is in use
    double adrenaline = 0;       // adrenaline level (the upgrade's)
    double matesUnlocked = 0;    // mates the saved level has opened
    std::vector<double> abilitiesList;  // abilities won for the level
    double swipeup = 0, swipedown = 0;  // gestures of this step
    double pamp = 200;           // the hero's reach across the road
    double scrshtMode = 0;       // developer screenshot mode
    double jolt = 0, camdmg = 0, camdmgLong = 0;  // camera jolt and red hit flashes
    double devAccuracy = 0, devAccuracyN = 0;     // developer hit counters
    std::vector<double> gameMusic = std::vector<double>(6, -1);  // game music of each world
    double music = -1;           // the music voice playing
    double musicPositionWas = 0; // game music position saved over the brainform
    // Light rings: 100 rows of (id, x, y, z, colour), the next row, and live explosions.
    std::vector<std::array<double, 5>> bulletlar = std::vector<std::array<double, 5>>(100, std::array<double, 5>{});
    double bulletlari = 0;
    std::vector<std::array<double, 5>> explar = std::vector<std::array<double, 5>>(100, std::array<double, 5>{});
    double explari = 0;
    double explosions = 0;
};
