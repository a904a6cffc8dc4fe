// World bosses: hit points, arrival, the attack clock, gating, the pigeon's eyes, the death
// sequence's outcomes and the daily challenge; story bosses: volleys and end rules.

#include "fixture.hpp"

#include "core/ui_state.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/progression.hpp"
#include "platform/sys/clock.hpp"

namespace {

// Drives boss objects by hand through arrival, fight and death, and checks hit points, timers,
// shots and rewards after a counted number of steps. Each test builds a boss with the controller
// already set to the wanted level, usually moves it straight into fighting state, then steps it
// directly, so one step stands for a sixtieth of a second. The controller, hero and global save
// values are shared by the rows of a table, so the rows set again what they depend on and remove
// their boss before the next. The story boss tests reuse the same helpers with a saved level set
// first.
class BossTest : public ActorsTest {
protected:
    // The level goes in before the boss is created because hit points and the dialog trigger are
    // already fixed when creation returns. The controller refers to the boss by its instance id,
    // stored as a double.
    template <class K>
    K* make(double level, double x = 0, double y = 1000) {
        controller->level = level;
        auto* b = rt::create<K>(x, y);
        controller->boss = static_cast<double>(b->id());
        return b;
    }
    // Arrived, past its dialog, in normal play of a run.
    void fight(oBoss& b) {
        // zc runs from 0 to 1 during the arrival and z ends at 30, so these two values together
        // are the state of a boss that has just landed.
        b.zc = 1;
        b.z = 30;
        b.dialogTrigger = 0;
        controller->play = 1;
        controller->normalPlay = 1;
        controller->dialog = 0;
        hero->died = 0;
        // The hero must be in front of the camera, since a negative y holds the boss's attack
        // clock.
        hero->y = 100;
    }
    // Counts from 1 and tests the condition after each step, so the result includes the step that
    // made it true, and a condition true from the start still costs one step. When max runs out it
    // returns -1, which no expected count or duration here matches. It steps only and does not
    // draw.
    template <class K>
    int steps_until(K& b, const std::function<bool()>& done, int max = 2000) {
        for (int n = 1; n <= max; ++n) {
            b.step();
            if (done()) return n;
        }
        return -1;
    }
    // Runs the death sequence to its end; the number of steps it took.
    int kill(oBoss& b) {
        b.hp = 0;
        return steps_until(b, [&] { return !b.alive(); }, 400);
    }
};

TEST_F(BossTest, WorldBossHitPointsRiseByATenthPerLevelUpToLevelSix) {
    struct Case {
        // The full 250 is reached at level 6, and each level below takes off a tenth of it, 25:
        // level 5 gives 225 and level 1 gives 125. Level 10 stays at 250. The enemyhpm factor
        // multiplies the result, so level 1 with factor 2 is 250 again.
        double level, enemyhpm, hp;
    } cases[] = {{1, 1, 125}, {2, 1, 150}, {5, 1, 225}, {6, 1, 250}, {10, 1, 250}, {6, 2, 500}, {1, 2, 250}};
    for (const Case& c : cases) {
        controller->enemyhpm = c.enemyhpm;
        auto* b = make<oPigeonBoss>(c.level);
        EXPECT_DOUBLE_EQ(b->maxhp, c.hp) << c.level;
        EXPECT_DOUBLE_EQ(b->hp, c.hp);
        EXPECT_DOUBLE_EQ(b->hpp, c.hp);
        rt::destroy(b);
    }
}

TEST_F(BossTest, ArrivesFromTheSkyIn100TicksOrAlongTheTunnelIn200) {
    struct Case {
        bool tunnel;
        int ticks;
    } cases[] = {{false, 100}, {true, 200}};
    for (const Case& c : cases) {
        // Installed before the boss is created, because its starting height already depends on the
        // kind of world. The flag is captured by value since the hook outlives this row.
        hooks().render.tunnel_world = [t = c.tunnel](int) { return t; };
        controller->play = 1;
        auto* b = make<oPyraboss>(6);
        b->dialogTrigger = 0;
        EXPECT_DOUBLE_EQ(b->z, c.tunnel ? 30 : 1000);
        // The exact comparison requires zc to finish on 1 itself and not merely close to it. 100
        // ticks mean 0.01 a tick, 200 mean 0.005.
        const int n = steps_until(*b, [&] { return b->zc == 1; });
        EXPECT_EQ(n, c.ticks) << c.tunnel;
        if (c.tunnel) {
            EXPECT_NEAR(b->y, 1000, 1e-6);  // lerp(ygo 1000, 2150, sin 0) reached with zc 1
        } else {
            EXPECT_NEAR(b->z, 30, 1e-6);
        }
        rt::destroy(b);
    }
}

TEST_F(BossTest, PyrabossRestsLessTheMoreItIsHurtAndNeverOvershootsTheWindow) {
    struct Case {
        // The rest is the stretch of the clock from 2.5 to 4, which takes 1.5 s at full health.
        // The time shrinks with the share of hit points left: a quarter gives 1.5 * 0.25 = 0.375
        // s.
        double hp_fraction, seconds;
    } cases[] = {{1, 1.5}, {0.25, 0.375}};
    for (const Case& c : cases) {
        auto* b = make<oPyraboss>(6);
        fight(*b);
        // hp and hpp are set together, because a difference between them would be read as a hit in
        // the next step.
        b->hp = b->hpp = b->maxhp * c.hp_fraction;
        // Starts a hair inside the rest window, so the charge can fall below 2.5 only by wrapping
        // round at 4.
        b->charge = 2.5 + 1e-9;
        const int n = steps_until(*b, [&] { return b->charge < 2.5; });
        EXPECT_NEAR(n / 60.0, c.seconds, 1.5 / 60) << c.hp_fraction;
        EXPECT_LE(b->charge, 0.01 / 60 + 1e-9);  // landed just past the window's end (4 = 0)
        rt::destroy(b);
    }
}

TEST_F(BossTest, OnLevelOneThePyrabossAimsForASecondInsteadOfHalf) {
    for (double level : {1.0, 2.0}) {
        auto* b = make<oPyraboss>(level);
        fight(*b);
        const int n = steps_until(*b, [&] { return b->charge >= 0.5; });
        // Level 1 takes 60 steps to bring the charge to 0.5 and level 2 takes 30. The tolerance is
        // one and a half steps, enough for rounding at the threshold.
        EXPECT_NEAR(n / 60.0, level == 1 ? 1.0 : 0.5, 1.5 / 60) << level;
        rt::destroy(b);
    }
}

TEST_F(BossTest, TheClockIsHeldAtIdleOutsideNormalPlayBehindTheCameraAndInDialogs) {
    struct Case {
        const char* what;
        // A held clock still runs up to 2.5 and stops there, so 2.5 is the highest value for the
        // three blocked cases. In normal play the only limit is the wrap at 4.
        double normal, dialog, heroy, expect_max;
    } cases[] = {
        {"normal play", 1, 0, 100, 4},
        {"not normal", 0, 0, 100, 2.5},
        {"hero behind", 1, 0, -50, 2.5},
        {"dialog", 1, 1, 100, 2.5},
    };
    for (const Case& c : cases) {
        auto* b = make<oPyraboss>(6);
        fight(*b);
        controller->normalPlay = c.normal;
        controller->dialog = c.dialog;
        hero->y = c.heroy;
        b->charge = 0.1;
        double peak = 0;
        // At one unit a second the charge needs 144 steps from 0.1 to 2.5, so 200 leave room for a
        // clock that fails to stop to show itself.
        for (int i = 0; i < 200; ++i) {
            b->step();
            peak = std::max(peak, b->charge);
        }
        EXPECT_LE(peak, c.expect_max + 1e-9) << c.what;
        if (c.expect_max < 4) {
            EXPECT_DOUBLE_EQ(b->charge, 2.5) << c.what;
        }
        rt::destroy(b);
    }
}

TEST_F(BossTest, LossesStandOnlyOnceArrivedInNormalPlayWithTheHeroAlive) {
    struct Case {
        const char* what;
        // Each row but the first breaks a single condition, and its change is undone back to 100.
        // A gain is undone just like a refused loss, so hit points cannot be raised by writing to
        // hp alone.
        double zc, normal, died, change;
        bool stands;
    } cases[] = {
        {"fighting", 1, 1, 0, -10, true},
        {"arriving", 0.5, 1, 0, -10, false},
        {"dialog, revive offer or roulette", 1, 0, 0, -10, false},
        {"hero dead", 1, 1, 1, -10, false},
        {"a gain", 1, 1, 0, +10, false},
    };
    for (const Case& c : cases) {
        auto* b = make<oPyraboss>(6);
        fight(*b);
        b->hp = b->hpp = 100;
        b->zc = c.zc;
        b->moving = 0;  // holds zc where the case puts it
        controller->normalPlay = c.normal;
        hero->died = c.died;
        b->hp += c.change;
        b->step();
        EXPECT_DOUBLE_EQ(b->hp, c.stands ? 90 : 100) << c.what;
        EXPECT_DOUBLE_EQ(b->damaged, c.stands ? 0.25 : 0) << c.what;
        // The bar is redrawn even when the change was undone.
        EXPECT_EQ(b->redrawhp, 1) << c.what;
        rt::destroy(b);
    }
}

TEST_F(BossTest, OnTheIntroLevelTheBossKeepsOneHitPointAndHasNoDialog) {
    // Set before creation, since the missing dialog is checked on the fresh boss.
    global.introLevel = 1;
    auto* b = make<oPyraboss>(33);
    EXPECT_EQ(b->dialogTrigger, 0);
    fight(*b);
    // Far below zero on purpose: the result must be raised to 1, and the death sequence must not
    // start on the way.
    b->hp = -50;
    b->step();
    EXPECT_DOUBLE_EQ(b->hp, 1);
    EXPECT_EQ(b->dying, 0);
}

TEST_F(BossTest, PigeonFiresEachEyeOncePerCycleAndHurtsByLevel) {
    for (double level : {2.0, 3.0}) {
        auto* b = make<oPigeonBoss>(level);
        fight(*b);
        // Just before the eyes leave the head at 3.0, so the two cycles that follow contain each
        // eye's shot exactly twice.
        b->charge = 2.9;
        const int before = rt::count<oHomingMissile>();
        int peak_in_cycle = 0;
        for (int i = 0; i < 240 * 2; ++i) {  // two whole cycles of 4 s
            b->step();
            // Drawing is what writes the eye positions, so every step is paired with a draw as in
            // a real frame.
            b->draw();
            peak_in_cycle = std::max(peak_in_cycle, rt::count<oHomingMissile>() - before);
        }
        EXPECT_EQ(rt::count<oHomingMissile>() - before, 4) << level;  // two eyes per cycle
        rt::for_each<oHomingMissile>([&](oHomingMissile& m) {
            EXPECT_DOUBLE_EQ(m.damage, level >= 3 ? 3 : 1);
            EXPECT_EQ(m.pigeonEye, 1);
            EXPECT_EQ(m.my, 0);
            // The target is a kind of object, not the id of one instance.
            EXPECT_DOUBLE_EQ(m.target, static_cast<double>(KindId::oHero));
            rt::destroy(&m);
        });
        rt::destroy(b);
    }
}

TEST_F(BossTest, PigeonEyesAreOnlyPlacedWhileTheyAreInTheHead) {
    auto* b = make<oPigeonBoss>(6);
    fight(*b);
    struct Case {
        double charge;
        bool placed;
    } cases[] = {{2.9, true}, {3.0, false}, {3.6, false}, {3.71, true}};
    for (const Case& c : cases) {
        // -1 marks the position as unwritten; any other value afterwards shows that the draw
        // placed the eye.
        b->leyear = {-1, -1, -1};
        b->charge = c.charge;
        b->draw();
        EXPECT_EQ(b->leyear[0] != -1, c.placed) << c.charge;
    }
}

// --- the death sequence and the daily challenge ---

TEST_F(BossTest, ChallengeIsDueFromTheMidnightAfterTheStampAndNeverWithoutTrustedTime) {
    const double day = sys::date_create_datetime(2026, 3, 10, 0, 0, 0);
    const double late = sys::date_create_datetime(2026, 3, 10, 23, 59, 0);
    const double early = sys::date_create_datetime(2026, 3, 10, 0, 1, 0);
    const double next_midnight = sys::date_create_datetime(2026, 3, 11, 0, 0, 0);
    // Still 10 March, thirty seconds before midnight: almost a full day after the 00:01 stamp, yet
    // not due.
    const double next_late = sys::date_create_datetime(2026, 3, 10, 23, 59, 30);
    // What counts is the calendar day, not 24 hours elapsed: a stamp at 23:59 is due one minute
    // later. A sentinel stamp counts as long ago, while a sentinel for the current time refuses
    // everything.
    struct Case {
        const char* what;
        double stamp, now;
        bool due;
    } cases[] = {
        {"23:59 stamp at the next midnight", late, next_midnight, true},
        {"00:01 stamp later that day", early, next_late, false},
        {"00:01 stamp at the next midnight", early, next_midnight, true},
        {"sentinel stamp with the time known", sys::never_time(), day, true},
        {"no trusted time", late, sys::never_time(), false},
        {"both sentinel", sys::never_time(), sys::never_time(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(challenge_due(c.stamp, c.now), c.due) << c.what;
}

TEST_F(BossTest, DeathOutcomesDependOnTheRunTheHeroAndTheReplaysChallenge) {
    const double now = sys::date_create_datetime(2026, 3, 11, 9, 0, 0);
    const double yesterday = sys::date_create_datetime(2026, 3, 10, 9, 0, 0);
    const double today = sys::date_create_datetime(2026, 3, 11, 8, 0, 0);
    // Outside a replay the stamp does not matter and a win pays 5 corn; in a replay only a due
    // challenge pays. A dead hero earns nothing, and the level restarts only outside a replay.
    struct Case {
        const char* what;
        double replay, stamp, secure;
        bool hero_alive, run;
        double corn, endOfLevel, play_after;
        bool restarted;
    } cases[] = {
        {"level won", 0, today, now, true, true, 5, 1, 1, false},
        {"replay due", 1, yesterday, now, true, true, 5, 1, 1, false},
        {"replay not due", 1, today, now, true, true, 0, 0, 0, false},
        {"replay without trusted time", 1, yesterday, sys::never_time(), true, true, 0, 0, 0, false},
        {"hero dead", 0, today, now, false, true, 0, 0, 1, true},
        {"hero dead in a replay", 1, yesterday, now, false, true, 0, 0, 0, false},
        {"run ended during the sequence", 0, today, now, true, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        global.SECURE_DONAT = 10;
        // Differs from the level 5 the boss is made with, so a restart can be told from a level
        // left alone.
        global.SECURE_LEVEL = 7;
        global.world = 0;
        global.SECURE_LAST_TIME_WORLDS.assign(6, sys::never_time());
        global.SECURE_LAST_TIME_WORLDS[0] = c.stamp;
        hooks().services.get_secure_time = [t = c.secure] { return t; };
        auto* b = make<oPyraboss>(5);
        fight(*b);
        controller->replay = c.replay;
        controller->endOfLevel = 0;
        controller->bosstime = 1;
        b->step();
        b->hp = 0;
        b->step();
        ASSERT_GT(b->dying, 0) << c.what;
        // The hero dies only after the sequence has begun, because a loss taken with the hero dead
        // would be undone and the boss would never start dying.
        hero->died = c.hero_alive ? 0 : 1;
        if (!c.run) {
            controller->play = 0;
            if (auto* ui = rt::first<oUIState>()) ui->bossf = 1;  // the bar still open: no retreat yet
        }
        const int corn_before = rt::count<oGoldenCorn>();
        const int n = steps_until(*b, [&] { return !b->alive(); }, 400);
        EXPECT_NEAR(n / 60.0, 2.0, 0.05) << c.what;
        EXPECT_DOUBLE_EQ(global.SECURE_DONAT, 10 + c.corn) << c.what;
        EXPECT_EQ(rt::count<oGoldenCorn>() - corn_before, static_cast<int>(c.corn)) << c.what;
        EXPECT_EQ(controller->endOfLevel, c.endOfLevel) << c.what;
        EXPECT_EQ(controller->play, c.play_after) << c.what;
        EXPECT_EQ(controller->boss, 0) << c.what;
        EXPECT_EQ(controller->bosstime, 0) << c.what;
        // A paid replay carries the world's stamp in the same save as its corn.
        const bool stamped = c.replay != 0 && c.corn > 0;
        EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS[0], stamped ? c.secure : c.stamp) << c.what;
        if (c.restarted) {
            EXPECT_EQ(controller->level, 7) << c.what;
        }
        rt::for_each<oGoldenCorn>([](oGoldenCorn& g) {
            EXPECT_DOUBLE_EQ(g.z, 50);
            EXPECT_GE(g.vsped, 0);
            EXPECT_LE(g.vsped, 6);
            rt::destroy(&g);
        });
        rt::runtime().end_frame();
    }
}

TEST_F(BossTest, EveryEndLeavesAHealBonusARetreatIncluded) {
    auto* b = make<oPyraboss>(6);
    fight(*b);
    controller->play = 0;  // the run stopped; the bar has closed
    if (auto* ui = rt::first<oUIState>()) ui->bossf = 0;
    const int bonuses = rt::count<oBonus>();
    const double corn = global.SECURE_DONAT;
    const int n = steps_until(*b, [&] { return !b->alive(); });
    EXPECT_NEAR(n, 100, 2);  // zc falls from 1 below 0 at 0.01 a tick
    EXPECT_EQ(rt::count<oBonus>() - bonuses, 1);
    EXPECT_EQ(controller->boss, 0);
    // A retreat leaves the bonus but pays no corn.
    EXPECT_EQ(global.SECURE_DONAT, corn);
}

// --- story bosses ---

class StoryBossTest : public BossTest {
protected:
    // The saved level is set along with the controller's, because a restart goes back to the saved
    // one.
    oSpecialBoss* story(double level) {
        global.SECURE_LEVEL = level;
        controller->play = 1;
        auto* b = make<oBossMother>(level, 0, 700);
        return b;
    }
};

TEST_F(StoryBossTest, StartsOffTheRoadWithHalfARingAndItsOwnHitPoints) {
    controller->enemyhpm = 2;
    auto* b = story(10);
    EXPECT_DOUBLE_EQ(b->maxhp, 300);
    EXPECT_DOUBLE_EQ(b->hp, 300);
    EXPECT_DOUBLE_EQ(b->hpscale, 0.5);
    // Made at x 0 but placed at 1000, beside the road, with zc already at 1, so it has no arrival
    // phase.
    EXPECT_DOUBLE_EQ(b->x, 1000);
    EXPECT_EQ(b->zc, 1);
    EXPECT_DOUBLE_EQ(b->R, 40);
}

TEST_F(StoryBossTest, FiresSevenVolleysThenRestsThreeSecondsButNeverInADialog) {
    auto* b = story(10);
    const int before = rt::count<oBullet>();
    controller->dialog = 1;
    b->xto = 120;
    for (int i = 0; i < 120; ++i) b->step();
    EXPECT_EQ(rt::count<oBullet>() - before, 0);
    EXPECT_DOUBLE_EQ(b->x, 120);  // the dialog places it
    controller->dialog = 0;
    controller->normalPlay = 0;  // the revive offer or the roulette do not stop it
    for (int i = 0; i < 150; ++i) b->step();  // 2.5 s: seven volleys of two bullets
    // Seven volleys of two bullets. The same 14 at 5 s proves the rest, and 16 at 6 s is the first
    // volley of the next round.
    EXPECT_EQ(rt::count<oBullet>() - before, 14);
    for (int i = 0; i < 150; ++i) b->step();  // to 5 s: still resting
    EXPECT_EQ(rt::count<oBullet>() - before, 14);
    for (int i = 0; i < 60; ++i) b->step();  // 6 s: the next round began
    EXPECT_EQ(rt::count<oBullet>() - before, 16);
    EXPECT_DOUBLE_EQ(b->y, 700);
}

TEST_F(StoryBossTest, OneLeftOffTheRoadWithoutADialogDropsIn) {
    auto* b = story(10);
    controller->dialog = 0;
    b->step();
    EXPECT_EQ(b->skyfall, 1);
    EXPECT_DOUBLE_EQ(b->x, 0);
    EXPECT_DOUBLE_EQ(b->xto, 0);
    EXPECT_TRUE(b->alive());
}

TEST_F(StoryBossTest, EndsPayOnlyAKillInARunWithTheHeroAlive) {
    // Both levels run the same four situations. A win at 10 pays corn and ends the level; a win at
    // 40 sets overMaxLvl instead, with no corn and no bonus. Whatever is not a win restarts the
    // level.
    struct Case {
        double level;
        bool hero_alive, run, killed;
        double corn, overMaxLvl, endOfLevel;
        int bonuses;
        bool restarted;
    } cases[] = {
        {10, true, true, true, 5, 0, 1, 1, false},   {10, false, true, true, 0, 0, 0, 1, true},
        {10, true, false, true, 0, 0, 0, 1, true},   {10, true, true, false, 0, 0, 0, 1, true},
        {40, true, true, true, 0, 1, 0, 0, false},   {40, false, true, true, 0, 0, 0, 0, true},
        {40, true, false, true, 0, 0, 0, 0, true},   {40, true, true, false, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.level)) + (c.hero_alive ? " alive" : " dead") +
                                 (c.run ? " run" : " none") + (c.killed ? " killed" : " removed");
        global.SECURE_DONAT = 0;
        auto* b = story(c.level);
        controller->overMaxLvl = controller->endOfLevel = 0;
        controller->level = 99;  // a restart sets it back to the saved level
        controller->play = c.run ? 1 : 0;
        hero->died = c.hero_alive ? 0 : 1;
        if (c.killed) b->hp = 0;
        const int bonuses = rt::count<oBonus>();
        // Destroying the boss directly applies its end rules without the death sequence; hit
        // points at zero at that moment are what separates a kill from a removal.
        rt::destroy(b);
        EXPECT_DOUBLE_EQ(global.SECURE_DONAT, c.corn) << what;
        EXPECT_EQ(rt::count<oGoldenCorn>(), static_cast<int>(c.corn)) << what;
        EXPECT_EQ(controller->overMaxLvl, c.overMaxLvl) << what;
        EXPECT_EQ(controller->endOfLevel, c.endOfLevel) << what;
        EXPECT_EQ(rt::count<oBonus>() - bonuses, c.bonuses) << what;
        if (c.restarted || c.level != 40) {  // the win at 40 goes on to the final dialog
            EXPECT_EQ(controller->level, c.restarted ? c.level : 99) << what;
        }
        EXPECT_EQ(controller->boss, 0) << what;
        // The corn count above is absolute, so corn left over from this row would be counted in
        // the next.
        rt::for_each<oGoldenCorn>([](oGoldenCorn& g) { rt::destroy(&g); });
        rt::runtime().end_frame();
    }
}

TEST_F(StoryBossTest, TheHorseMaskSlidesOffInTwentyTicks) {
    global.SECURE_LEVEL = 40;
    controller->play = 1;
    controller->dialog = 1;
    auto* b = make<oBossIlluminaptor>(40, 0, 700);
    EXPECT_EQ(b->gunsAngle, 180);
    EXPECT_EQ(b->drawGuns, 1);
    b->maskTime = 0.01;
    const int n = steps_until(*b, [&] { return b->maskTime >= 1; });
    // At a steady 0.05 a tick, 0.01 becomes 0.96 after 19 ticks and 1.01 after 20.
    EXPECT_EQ(n, 20);
}

}  // namespace
