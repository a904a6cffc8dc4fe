#include "core/globals.hpp"
#include "core/script_args.hpp"
#include "core/register.hpp"
#include "core/save.hpp"

void register_save(rt::Runtime& r, rt::Registry& reg) {
    reg.add_script("save", &save);
    reg.add_script("load", &load, {arg::truth()});
    reg.add_script("reset_progress", &reset_progress, {arg::truth()});

    // The progress record.
    RT_GLOBAL(reg, SECURE_MONEY);
    RT_GLOBAL(reg, SECURE_DONAT);
    RT_GLOBAL(reg, SECURE_SCORES);
    RT_GLOBAL(reg, SECURE_LEVEL);
    RT_GLOBAL(reg, SECURE_UPGRADES);
    RT_GLOBAL(reg, SECURE_MATES);
    RT_GLOBAL(reg, SECURE_OWNPOT);
    RT_GLOBAL(reg, SECURE_FLAMES);
    RT_GLOBAL(reg, SECURE_TIME);
    RT_GLOBAL(reg, SECURE_LAST_TIME_WORLDS);
    RT_GLOBAL(reg, SECURE_LAST_TIME_SHARED);
    RT_GLOBAL(reg, SECURE_SHARED_TODAY);

    // What the save keeps beside it, including the settings that other areas own.
    RT_GLOBAL(reg, maxScores);
    RT_GLOBAL(reg, skinSelected);
    RT_GLOBAL(reg, flameSelected);
    RT_GLOBAL(reg, introLevel);
    RT_GLOBAL(reg, soundsGain);
    RT_GLOBAL(reg, musicGain);
    RT_GLOBAL(reg, autoQuality);
    RT_GLOBAL(reg, vhs);
    RT_GLOBAL(reg, attemptsWas);
    RT_GLOBAL(reg, lastSaveTime);
    RT_GLOBAL(reg, betaSaveVersion);
    RT_GLOBAL(reg, tutorialViewed);
    // QUALITY, totalTime, playerId, playerName and ANALIZED are in start-up's table,
    // LANGUAGE and languages in the texts'.
}
