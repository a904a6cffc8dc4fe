/*
 * Drives the run controller through play, death, revive, end and replay, and then the rules timed
 * by a run: the ramp, the autosave and the automatic graphics level. Most tests set the saved
 * state in global first, because start() builds the controller from it, then press play_button()
 * or use in_play(), and step time with frame() or frames(). One ramp test and the graphics test
 * call their rule directly and set T or FTA by hand. A save is seen from outside, by whether the
 * file WAKEUP exists.
 */
#include "fixture.hpp"

#include "core/formulas.hpp"
#include "gameplay/director.hpp"
#include "gameplay/run_control.hpp"

#include <cmath>

namespace {

// Only looping voices count, so a one-shot of the same sound does not pass for a running music
// track.
bool sound_playing_looped(int sound) {
    for (const auto& v : audio::voices())
        if (v.sound == sound && v.looping) return true;
    return false;
}

}  // namespace

TEST_F(RunTest, ReplayOfAnOlderWorldUsesItsNinthLevelAndTheReplayFactor) {
    global.SECURE_LEVEL = 25;
    oController& c = start();
    int dialogs = 0;
    hooks().story.check_dialog = [&] { ++dialogs; };
    // The saved level 25 lies in world 2, so going to world 0 turns the next run into a replay; a
    // run in world 2 itself would not be one.
    change_world(0);
    play_button();
    EXPECT_EQ(c.replay, 1);
    EXPECT_EQ(c.replayLevel, 9);
    EXPECT_DOUBLE_EQ(c.spawnpoints, formula_level_weight(9));
    EXPECT_DOUBLE_EQ(c.spawnpointsfull, formula_level_weight(9));
    // Two levels feed a replay: the spawn points weigh level 9, while money and enemy health start
    // from level 25 and are then scaled by the replay factor.
    EXPECT_DOUBLE_EQ(c.popcornLeftFull, formula_money_for_level(25) * formula_replay_reward(0, 2));
    EXPECT_DOUBLE_EQ(c.enemyhpm, formula_enemy_hp_multiplier(25) * formula_replay_reward(0, 2));
    EXPECT_EQ(dialogs, 0) << "a replay shows no dialog";
    frame();
    EXPECT_EQ(c.level, 25);
}

TEST_F(RunTest, PlayOnTheSavedLevelsWorldHasFactorOneAndAsksForTheDialog) {
    global.SECURE_LEVEL = 25;
    oController& c = start();
    int dialogs = 0, cards = 0;
    hooks().story.check_dialog = [&] { ++dialogs; };
    hooks().ui.show_level_title = [&] { ++cards; };
    ASSERT_EQ(global.world, 2);
    play_button();
    EXPECT_EQ(c.replay, 0);
    EXPECT_EQ(c.replayLevel, 25);
    EXPECT_DOUBLE_EQ(c.popcornLeftFull, formula_money_for_level(25));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(sound_playing_looped(c.gameMusic[2]));
    end_game();
    play_button();
    EXPECT_EQ(cards, 1) << "the title card shows at the first run of a launch only";
}

TEST_F(RunTest, EndGameResetsTheRevivePriceAndKeepsTheSavedLevel) {
    global.SECURE_LEVEL = 7;
    oController& c = in_play();
    c.cornContinue = 2;
    c.rewardedProposed = 1;
    death();
    EXPECT_EQ(c.rewarded, 1);
    EXPECT_EQ(hero().died, 1);
    // The price and the offer have to go back to 0 here, or the next run would start with a revive
    // already paid for twice.
    end_game();
    EXPECT_EQ(c.play, 0);
    EXPECT_EQ(c.cornContinue, 0);
    EXPECT_EQ(c.rewarded, 0);
    EXPECT_EQ(ui().page, 6);
    EXPECT_EQ(ui().x2Button, 1);
    EXPECT_EQ(global.SECURE_LEVEL, 7);
    EXPECT_TRUE(sound_playing_looped(c.menuMusic[0]));
    EXPECT_FALSE(sound_playing_looped(c.gameMusic[0]));
    play_button();
    EXPECT_EQ(hero().died, 0) << "the next run revives the hero";
    EXPECT_DOUBLE_EQ(c.popcornLeftFull, formula_money_for_level(7));
}

TEST_F(RunTest, PlayButtonClearsWhatARunLeftWithoutEndGame) {
    // The to-be-continued hold ends a run without end_game; a world-map roll may still be
    // cross-fading the neighbour's track.
    oController& c = start();
    c.cornContinue = 3;
    c.rewardedProposed = 1;
    audio::Play loop;
    loop.loop = true;
    // This voice loops and would not end by itself. Unless play_button() stops it, the menu track
    // of world 1 goes on under the game music.
    c.musicNext = audio::play(c.menuMusic[1], loop);
    c.nextMusicIs = 1;
    play_button();
    EXPECT_EQ(c.cornContinue, 0);
    EXPECT_EQ(c.rewardedProposed, 0);
    EXPECT_FALSE(audio::is_playing(c.musicNext));
    EXPECT_FALSE(sound_playing_looped(c.menuMusic[1]));
}

TEST_F(RunTest, DeathWithTheMenusOffEndsTheRunAtOnce) {
    oController& c = in_play();
    ui().enabled = 0;
    death();
    EXPECT_EQ(c.play, 0);
    EXPECT_EQ(c.rewarded, 0);
}

TEST_F(RunTest, ResurrectBringsTheHeroBackFromBehindTheCamera) {
    oController& c = in_play();
    // Both hp and hpp have to come back to the current hpmax, so it gets a value of its own before
    // the death.
    hero().hpmax = 12;
    death();
    resurrect();
    EXPECT_EQ(hero().died, 0);
    EXPECT_EQ(hero().hp, 12);
    EXPECT_EQ(hero().hpp, 12);
    EXPECT_EQ(hero().y, -150);
    EXPECT_EQ(c.rewarded, 0);
}

TEST_F(RunTest, NormalPlayNeedsEveryConditionAndFollowsOneFrameLater) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*breakit)(oController&, oUIState&);
    };
    const Case cases[] = {
        {"no run", [](oController& c, oUIState&) { c.play = 0; }},
        {"ramp", [](oController& c, oUIState&) { c.playf = 0.5; }},
        {"page", [](oController&, oUIState& u) { u.page = 6; }},
        {"dialog", [](oController& c, oUIState&) { c.dialog = 1; }},
        {"tutorial", [](oController& c, oUIState&) { c.tutorialShow = 1; }},
        {"title card", [](oController&, oUIState& u) { u.leveltitlef = 0.01; }},
        {"roulette fade", [](oController&, oUIState& u) { u.abilitiesRouletteF = 0.1; }},
        {"roulette", [](oController&, oUIState& u) { u.abilitiesRoulette = 1; }},
        {"revive offer", [](oController& c, oUIState&) { c.rewarded = 1; }},
        {"warp", [](oController& c, oUIState&) { c.warp = 1; }},
        {"pause", [](oController& c, oUIState&) { c.pause = 1; }},
    };
    oController& c = in_play();
    ASSERT_EQ(c.normalPlay, 1);
    for (const Case& k : cases) {
        // Both objects are copied and put back around each case, so one condition is broken at a
        // time and the second check shows that it alone was the cause.
        const oController saved = c;
        const oUIState saved_ui = ui();
        k.breakit(c, ui());
        EXPECT_EQ(normal_play_now(c), 0) << k.name;
        c = saved;
        ui() = saved_ui;
        EXPECT_EQ(normal_play_now(c), 1) << k.name;
    }
    // normal_play_now() answers for the state as it stands, while the stored normalPlay catches up
    // when a frame runs.
    c.pause = 1;
    frame();
    EXPECT_EQ(c.normalPlay, 0) << "the draw handler of the same frame clears it";
}

TEST_F(RunTest, PlayRampMovesAfifthiethPerTickOfGameTime) {
    struct Case {
        double T, after_one;
    };
    // One call moves playf by 0.05 * T towards play: at T = 0.5 it goes from 0 to 0.025, and the
    // call with play = 0 takes it back. playfc is the eased value sin(playf * pi / 2), which also
    // runs from 0 to 1.
    for (Case k : {Case{0.5, 0.025}, Case{1, 0.05}, Case{2, 0.1}}) {
        oController c;
        c.play = 1;
        global.T = k.T;
        playf_ramp(c);
        EXPECT_NEAR(c.playf, k.after_one, 1e-12) << "T = " << k.T;
        EXPECT_NEAR(c.playfc, std::sin(k.after_one * M_PI / 2), 1e-12);
        c.play = 0;
        playf_ramp(c);
        EXPECT_NEAR(c.playf, 0, 1e-12) << "back down at the same rate";
    }
}

TEST_F(RunTest, RampReachesOneNineteenTicksAfterPlay) {
    oController& c = start();
    play_button();
    frame();
    EXPECT_NEAR(c.playf, 0.05, 1e-12);
    // Nineteen steps of 0.05 give 0.95. The twentieth has to land on exactly 1, since the last
    // check has no tolerance.
    frames(18);
    EXPECT_LT(c.playf, 1);
    frame();
    EXPECT_EQ(c.playf, 1);
}

TEST_F(RunTest, AutosaveEveryThreeGameSecondsOfARun) {
    global.autoQuality = 0;  // a fast device would save its settings after 5 s
    start();
    frames(400);
    EXPECT_FALSE(file_exists("WAKEUP")) << "no run, no autosave";
    play_button();
    for (int round = 0; round < 3; ++round) {
        // 178 frames are 2.97 s and 181 are 3.02 s, so the save falls between the two checks.
        // Removing the file lets the next round see a fresh write.
        frames(178);  // just under 3 s
        EXPECT_FALSE(file_exists("WAKEUP")) << round;
        frames(3);
        EXPECT_TRUE(file_exists("WAKEUP")) << round;
        remove_file("WAKEUP");
    }
}

TEST_F(RunTest, AutosaveIsStretchedBySlowMotion) {
    global.autoQuality = 0;
    oController& c = start();
    play_button();
    // The slow-motion rule owns SLOMO; the developer freeze factor slows the clock alike.
    c.ssSlomo = 0.5;
    // At half speed 358 frames are 5.97 real seconds but 2.98 game seconds; four more bring the
    // game clock to 3.02 s.
    frames(358);
    EXPECT_FALSE(file_exists("WAKEUP"));
    frames(4);
    EXPECT_TRUE(file_exists("WAKEUP"));
}

TEST_F(RunTest, AutosaveNeverWritesDuringTheIntroLevel) {
    global.autoQuality = 0;
    global.introLevel = 1;
    start();
    play_button();
    // 400 frames are 6.7 s, time enough for two saves in an ordinary run.
    frames(400);
    EXPECT_FALSE(file_exists("WAKEUP"));
}

TEST_F(RunTest, AutomaticGraphicsLevelByFrameRate) {
    oController& c = start();
    auto run = [&](double fps, double seconds) {
        global.FTA = 1.0 / 60;
        // One call stands for one tick of 1/60 s; the frame rate is passed in, not measured.
        for (int i = 0; i < seconds * 60; ++i) auto_quality(c, fps);
    };
    // 25 fps: the camcorder effect goes after 3 s, the graphics level after another 3 s.
    c.pfx = 1;
    global.QUALITY = 3;
    global.autoQuality = 1;
    run(25, 3);
    EXPECT_EQ(c.pfx, 1);
    // Exactly 3 s is not yet enough, and the few ticks after it cross the limit. The graphics
    // level then needs a new 3 s of its own, so the time already counted must not carry over.
    run(25, 0.05);
    EXPECT_EQ(c.pfx, 0);
    EXPECT_EQ(global.QUALITY, 3);
    EXPECT_TRUE(file_exists("WAKEUP"));
    remove_file("WAKEUP");
    run(25, 3.05);
    EXPECT_EQ(global.QUALITY, 0);
    EXPECT_EQ(global.autoQuality, 0);
    EXPECT_EQ(ui().settingGraphicsSwitch[0], 0);
    EXPECT_TRUE(file_exists("WAKEUP"));

    // 40 fps: nothing changes.
    global.QUALITY = 3;
    global.autoQuality = 1;
    c.pfx = 1;
    // 40 fps counts as neither slow nor fast: both timers stay at 0 through 10 s, so no change can
    // build up.
    run(40, 10);
    EXPECT_EQ(c.pfx, 1);
    EXPECT_EQ(global.autoQuality, 1);
    EXPECT_EQ(c.lowFpsTimer, 0);
    EXPECT_EQ(c.highFpsTimer, 0);

    // 55 fps for 5 s: the settings stay for good.
    remove_file("WAKEUP");
    run(55, 5.05);
    EXPECT_EQ(global.autoQuality, 0);
    EXPECT_EQ(c.pfx, 1);
    EXPECT_EQ(global.QUALITY, 3);
    EXPECT_TRUE(file_exists("WAKEUP"));
}

TEST_F(RunTest, CreationStartsTheMenuMusicOfTheSavedWorldAndThePalms) {
    global.SECURE_LEVEL = 25;
    oController& c = start();
    EXPECT_EQ(rt::runtime().count(static_cast<int>(KindId::oPalm)), 16);  // before the road moves them
    EXPECT_EQ(global.fspeed, 1);
    EXPECT_EQ(global.world, 2);
    EXPECT_EQ(ui().worldroll, 2);
    EXPECT_EQ(audio::voice_sound(c.music), c.menuMusic[2]);
    EXPECT_EQ(audio::gain(c.music), 0) << "it fades in";
    // The fade is half way after 30 frames and has settled at musicGain by 70.
    frames(30);
    EXPECT_NEAR(audio::gain(c.music), 0.5, 0.02);
    frames(40);
    EXPECT_NEAR(audio::gain(c.music), global.musicGain, 1e-9);
    EXPECT_EQ(rt::count<oHero>(), 1);
    EXPECT_EQ(hero().y, 150);
    EXPECT_EQ(c.moveIntro, 1);
    EXPECT_EQ(c.dialogsFinished, 24);
}

