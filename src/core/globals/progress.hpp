#pragma once
// Globals of the game: the progress record and the saved settings.

#include <string>
#include <vector>

constexpr int SECURE_TIME_FIELDS = 6;  // year, month, day, hour, minute, second

struct GlobalsProgress {
    // --- the progress record, created by init_secure_data and sized by the tables ---
    double SECURE_MONEY = 0;    // popcorn
    double SECURE_DONAT = 0;    // golden corn
    double SECURE_SCORES = 0;   // popcorn of the current run; 0 after every load
    double SECURE_LEVEL = 0;    // saved level, 1..40
    std::vector<double> SECURE_UPGRADES;          // level of each upgrade
    std::vector<double> SECURE_MATES;             // level of each mate, 1..20
    std::vector<double> SECURE_OWNPOT;            // 1 when the pot is owned
    std::vector<double> SECURE_FLAMES;            // 1 when the jet flame is owned
    std::vector<double> SECURE_TIME;              // the trusted time, year..second; never saved
    std::vector<double> SECURE_LAST_TIME_WORLDS;  // last paid daily challenge of each world
    double SECURE_LAST_TIME_SHARED = 0;           // last share reward
    double SECURE_SHARED_TODAY = 0;               // share rewards given on that day

    // --- saved state and settings kept beside the record ---
    double maxScores = 0;       // best run score
    double skinSelected = 0;    // the worn pot
    double flameSelected = 0;   // saved and loaded; nothing else reads it
    double introLevel = 0;      // 1 while the first-launch intro level is due or running
    double soundsGain = 1;      // 0..1
    double musicGain = 1;       // 0..1
    double autoQuality = 1;     // 1: the automatic quality may still change the settings
    double vhs = 0;             // the camcorder effect as loaded; oController.pfx takes it
    double attemptsWas = 0;
    double lastSaveTime = 0;    // the "time" of the loaded save; saves do not move it
    double betaSaveVersion = 2;
};
