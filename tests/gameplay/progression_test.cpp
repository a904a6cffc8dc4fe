// The level advance, the Scores page between levels, replays and their daily challenge, the
// warp between worlds and the to-be-continued hold, played headless.

#include "fixture.hpp"

#include "core/formulas.hpp"
#include "core/tables.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/director.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/progression.hpp"
#include "gameplay/run_control.hpp"
#include "platform/sys/clock.hpp"

#include <cmath>

namespace {

double at(int y, int mo, int d, int h, int mi) { return sys::date_create_datetime(y, mo, d, h, mi, 0); }

// Only looping voices count, so a one-shot playback of the same sound is not taken for the track.
bool music_playing(int sound) {
    for (const auto& v : audio::voices())
        if (v.sound == sound && v.looping) return true;
    return false;
}

}  // namespace

class ProgressionTest : public RunTest {
protected:
    // A run at saved level L whose boss has just been beaten.
    oController& won(double L) {
        // The level is saved before in_play() so that the run starts on it. endOfLevel is set
        // last, as the state in which after_corn() is then called.
        global.SECURE_LEVEL = L;
        oController& c = in_play();
        c.endOfLevel = 1;
        return c;
    }
};

TEST_F(ProgressionTest, DailyChallengeIsDueFromTheFirstMidnightAfterItsStamp) {
    const double never = sys::never_time();
    // Calendar days decide, not elapsed hours: two minutes across midnight are enough, while
    // nearly 23 hours within one day are not.
    struct Case { double stamp, now; bool due; } cases[] = {
        {at(2026, 12, 25, 23, 59), at(2026, 12, 26, 0, 1), true},
        {at(2026, 12, 26, 0, 1), at(2026, 12, 26, 23, 59), false},
        {at(2026, 12, 26, 12, 0), at(2026, 12, 26, 12, 0), false},
        {at(2026, 12, 27, 9, 0), at(2026, 12, 26, 9, 0), false},  // a stamp from the future
        {never, at(2026, 12, 26, 9, 0), true},                    // never paid
        {std::nan(""), at(2026, 12, 26, 9, 0), true},             // a damaged stamp never blocks
        {never, never, false},                                    // no trusted time yet
        {at(2026, 12, 20, 9, 0), never, false},
    };
    for (const Case& k : cases) EXPECT_EQ(challenge_due(k.stamp, k.now), k.due) << k.stamp << " " << k.now;
}

TEST_F(ProgressionTest, WinsAdvanceTheSavedLevel) {
    // Within a world through change_level; after a world's last level directly, capped at 40,
    // the world changing only in the warp.
    struct Case { double L, next; int world; } cases[] = {{9, 10, 0}, {10, 11, 0}, {20, 21, 1}, {39, 40, 3}, {40, 40, 3}};
    for (const Case& k : cases) {
        oController& c = won(k.L);
        // A score of 50 against a best of 10 is what raises newHighscore below.
        global.SECURE_SCORES = 50;
        global.maxScores = 10;
        after_corn();
        EXPECT_EQ(global.SECURE_LEVEL, k.next) << k.L;
        EXPECT_EQ(global.world, k.world) << k.L;
        EXPECT_EQ(ui().page, PAGE_SCORES);
        EXPECT_EQ(ui().x2Button, 1);
        EXPECT_EQ(ui().newHighscore, 1);
        EXPECT_EQ(c.play, 1) << "the run goes on after the Scores page";
        EXPECT_EQ(c.endOfLevel, 0);
        EXPECT_TRUE(file_exists("WAKEUP"));
        // Every case needs a fresh run, and the save file must go so that finding it proves a save
        // by the next case itself.
        rt::runtime().clear_instances();
        remove_file("WAKEUP");
    }
}

TEST_F(ProgressionTest, AfterCornOutsideARunDoesNothing) {
    oController& c = won(9);
    end_game();
    // The page is set by hand to something other than Scores, so an unwanted switch would be
    // noticed.
    ui().page = PAGE_MAIN;
    after_corn();
    EXPECT_EQ(global.SECURE_LEVEL, 9);
    EXPECT_EQ(ui().page, PAGE_MAIN);
    EXPECT_EQ(c.play, 0);
}

TEST_F(ProgressionTest, AfterCornEmptiesTheAbilitiesAndBringsHitPointsDown) {
    oController& c = won(5);
    init_skins();
    global.SECURE_OWNPOT.assign(16, 1);
    // Two copies of ability 9 raise the maximum once calc_hp() has run. The hero is then filled to
    // that raised value, so after_corn() has to lower the current hit points along with the
    // maximum.
    c.abilitiesList = {9, 9};
    calc_hp();
    const double boosted = hero().hpmax;
    hero().hp = hero().hpp = boosted;
    after_corn();
    EXPECT_TRUE(c.abilitiesList.empty());
    EXPECT_LT(hero().hpmax, boosted) << "HP boost does not outlive its level";
    EXPECT_EQ(hero().hp, hero().hpmax);
    EXPECT_EQ(hero().hpp, hero().hpmax);
}

TEST_F(ProgressionTest, ReplayPaysOncePerDayAndStampsWithThePayout) {
    const double now = at(2026, 12, 26, 10, 0);
    // A fixed clock makes the stamp exactly comparable; now is captured by value because the hook
    // keeps the lambda.
    hooks().services.get_secure_time = [now] { return now; };
    // The saved level lies beyond world 0, so choosing that world and pressing play makes the run
    // a replay.
    global.SECURE_LEVEL = 25;
    oController& c = start();
    c.intro = 0;
    ui().page = PAGE_MAIN;
    change_world(0);  // world 0 chosen on the Worlds page
    play_button();
    frames(25);
    ASSERT_EQ(c.replay, 1);
    // With every stamp at never, world 0 is due, and the payout must write its stamp in the same
    // call.
    global.SECURE_LAST_TIME_WORLDS.assign(6, sys::never_time());
    global.SECURE_DONAT = 0;
    ASSERT_TRUE(challenge_due(global.SECURE_LAST_TIME_WORLDS[0], now));
    pay_boss_corn();
    EXPECT_EQ(global.SECURE_DONAT, 5);
    EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS[0], now);
    EXPECT_TRUE(file_exists("WAKEUP"));
    EXPECT_FALSE(challenge_due(global.SECURE_LAST_TIME_WORLDS[0], now)) << "a kill before the last pickup finds it paid";
    c.endOfLevel = 1;
    after_corn();
    EXPECT_EQ(c.play, 0) << "a replay ends on the Scores page";
    EXPECT_EQ(ui().page, PAGE_SCORES);
    EXPECT_EQ(global.SECURE_LEVEL, 25);
}

TEST_F(ProgressionTest, OutsideAReplayThePayoutLeavesTheStamps) {
    hooks().services.get_secure_time = [] { return at(2026, 12, 26, 10, 0); };
    won(5);
    // The challenge would be due here too; only the missing replay keeps the stamp as it was.
    global.SECURE_LAST_TIME_WORLDS.assign(6, sys::never_time());
    pay_boss_corn();
    EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS[0], sys::never_time());
}

TEST_F(ProgressionTest, ContinueWithinAWorldStartsTheNextLevel) {
    oController& c = won(9);
    int titles = 0;
    hooks().ui.show_level_title = [&] { ++titles; };
    hero().firerate = 7;
    // Continuing has to move 300 into maxScores before it clears the score, otherwise the new best
    // would be lost.
    global.SECURE_SCORES = 300;
    global.maxScores = 100;
    after_corn();
    frame();
    continue_playing();
    EXPECT_EQ(c.warp, 0);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(hero().firerate, 3);
    EXPECT_EQ(global.maxScores, 300);
    EXPECT_EQ(global.SECURE_SCORES, 0);
    EXPECT_EQ(ui().page, PAGE_MAIN);
    EXPECT_EQ(c.play, 1);
}

TEST_F(ProgressionTest, ContinueAfterAWorldsLastLevelStartsTheWarp) {
    // Levels 10 and 20 each close a world, so continuing leads into the warp and not straight into
    // the next level.
    for (double L : {10.0, 20.0}) {
        oController& c = won(L);
        after_corn();
        frame();
        continue_playing();
        EXPECT_EQ(c.warp, 1) << L;
        rt::runtime().clear_instances();
    }
}

TEST_F(ProgressionTest, WarpTimeline) {
    // t -> world, the new world's menu track, the extra forward speed, the master gain.
    oController& c = won(20);
    after_corn();
    frame();
    // A gain other than 1 makes it visible when the warp restores the master gain, somewhere
    // between 3.7 and 4.7 s.
    audio::set_master_gain(0.3);
    double day = 0;
    hooks().render.warp_day_clock = [&](double amount) { day += amount; };
    continue_playing();
    const double base = global.fspeed;
    struct Row { double t; int world; bool menu_track; bool fast; double master; double warp; };
    // The rows sit on either side of each change: the world switches between 2.9 and 3.2 s, its
    // menu track is heard at 3.7 and 4.7 s, and by 6.2 s the warp is over.
    const Row rows[] = {
        {1, 1, false, true, 0.3, 1}, {2.9, 1, false, true, 0.3, 1}, {3.2, 2, false, false, 0.3, 1},
        {3.7, 2, true, false, 0.3, 1}, {4.7, 2, true, false, 1, 1}, {6.2, 2, false, false, 1, 0},
    };
    // t runs on from row to row, so the rows must stay in ascending time.
    double t = 0;
    for (const Row& r : rows) {
        while (t < r.t) {
            frame();
            t += 1.0 / 60;
        }
        EXPECT_EQ(global.world, r.world) << r.t;
        EXPECT_EQ(music_playing(c.menuMusic[2]), r.menu_track) << r.t;
        EXPECT_EQ(global.fspeed > base + 30, r.fast) << r.t;
        EXPECT_DOUBLE_EQ(audio::master_gain(), r.master) << r.t;
        EXPECT_EQ(c.warp, r.warp) << r.t;
    }
    // The level had already moved from 20 to 21 in after_corn(); the warp must not advance it
    // again.
    EXPECT_EQ(global.SECURE_LEVEL, 21);
    EXPECT_EQ(c.warptime, 0);
    EXPECT_NEAR(day, 2, 1e-9) << "two day phases over the warp";
    // No opening dialog came: the roulette was dealt and the game music plays.
    EXPECT_TRUE(music_playing(c.gameMusic[2]));
    EXPECT_EQ(c.abilitiesListSpin.size(), 3u);
}

TEST_F(ProgressionTest, WarpWaitsForADialog) {
    oController& c = won(20);
    // The warp is switched on directly, and its clock must not start while the dialog is open.
    c.warp = 1;
    c.dialog = 1;
    frames(30);
    EXPECT_EQ(c.warptime, 0);
}

TEST_F(ProgressionTest, FinalLevelHoldsUntilATap) {
    global.autoQuality = 0;  // its own saves would hide the hold's
    oController& c = won(40);
    // 45 is cut to 40 and sets overMaxLvl, the flag the two checks below require before the hold
    // can be tested.
    change_level(45);
    ASSERT_EQ(c.overMaxLvl, 1);
    ASSERT_EQ(global.SECURE_LEVEL, 40);
    rt::create<oMate>(50, 200);
    after_corn();
    frame();
    continue_playing();
    ASSERT_EQ(c.warp, 1);
    // 200 frames are about 3.3 s, enough to reach the hold at 2.99 s.
    frames(200);
    EXPECT_EQ(c.play, 0);
    EXPECT_EQ(c.warptime, 2.99);
    EXPECT_EQ(rt::count<oMate>(), 0);
    EXPECT_EQ(hero().hp, hero().hpmax);
    EXPECT_EQ(ui().page, PAGE_MAIN);
    // The file is removed after the hold has begun, so finding it again would mean a save during
    // the wait.
    remove_file("WAKEUP");
    frames(300);
    EXPECT_EQ(c.warptime, 2.99) << "it waits for as long as it takes";
    EXPECT_FALSE(file_exists("WAKEUP")) << "the hold saves nothing";
    int dialogs = 0;
    hooks().story.check_dialog = [&] { ++dialogs; };
    c.mediumtap = 1;  // the tap of the previous step
    frame();
    EXPECT_EQ(c.toBeContinuedSkip, 1);
    // From 2.99 s another 3.3 s take the warp past its end, but without starting a run.
    frames(200);
    EXPECT_EQ(c.warp, 0);
    EXPECT_EQ(c.play, 0);
    EXPECT_EQ(global.SECURE_LEVEL, 40);
    EXPECT_EQ(dialogs, 0) << "no opening dialog in the menu";
}

TEST_F(ProgressionTest, ChangeLevelCapsAndFollowsTheWorld) {
    oController& c = start();
    // The order matters: 45 comes first and sets the flag, and the two ordinary levels after it
    // must leave it at 1.
    struct Case { double L, level; int world; double over; } cases[] = {{45, 40, 3, 1}, {11, 11, 1, 1}, {3, 3, 0, 1}};
    for (const Case& k : cases) {
        change_level(k.L);
        EXPECT_EQ(global.SECURE_LEVEL, k.level);
        EXPECT_EQ(c.level, k.level);
        EXPECT_EQ(global.world, k.world);
        EXPECT_EQ(c.overMaxLvl, k.over) << "only end_game clears it";
        EXPECT_EQ(c.popcornLeftFull, formula_money_for_level(k.level));
    }
}
