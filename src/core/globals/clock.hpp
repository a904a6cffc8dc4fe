#pragma once
// Globals of the game: frame clock, screen and run-wide flags (start-up, frame clock, telemetry).

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct GlobalsClock {
    // --- frame clock (ticks of 1/60 s unless said otherwise) ---
    double TA = 0;         // real step of the last frame
    double SLOMO = 1;      // game speed, 0.001..1
    double T = 0;          // game step: TA x SLOMO x the developer freeze factor
    double GT = 0;         // game time, sum of T
    double GTA = 0;        // real time, sum of TA
    double FT = 0;         // game seconds of this frame
    double FTA = 0;        // real seconds of this frame
    double totalTime = 0;  // real seconds of play over every launch (saved)

    // --- screen ---
    double w = 0, h = 0;          // the game's frame in pixels
    int SCREEN_ORIENTATION = 0;   // 0 portrait, 1 landscape
    int monobrov = 0;             // 1 on screens taller than 1.7888... : 1

    // --- run-wide flags and identities ---
    int DEVMODE = 0;
    int VR = 0;
    int BETA = 0;
    int QUALITY = 3;              // graphics level: 0 or 3, changed through set_quality
    std::string playerId = "-1";
    std::string playerName = "---";
    std::string udid;
    std::string deviceName;
    int season = 2;
    double myBirthTime = 0;       // the never-time sentinel, set by init

    // --- telemetry ---
    std::vector<std::string> devLogList;     // the last 15 log lines, oldest first
    std::map<std::string, double> ANALIZED;  // gameplay counters by number as text (saved)
    std::vector<std::string> analTypeString; // counter names by number

    // Memory of random_but_not_last: the last index returned, per list.
    std::unordered_map<const void*, int> RBNL;
};
