// The single kinds: the fire trigger, the laser eye's beam and its cancels, the foot's stomp,
// the Rapid's bursts and the Ender's fan.

#include "fixture.hpp"

#include "core/ui_state.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/projectiles.hpp"

#include <cmath>
#include <vector>

namespace {

// Fixture for the enemies that come alone. It starts a running game with a living hero at x 0 and
// depth 100, and the beam lengths and stomp reach below are worked out from that position.
class SinglesTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        controller->play = 1;
        controller->dialog = 0;
        hero->x = 0;
        hero->y = 100;
        hero->died = 0;
    }
    // The roulette flag lives on a single UI object. It is created on first use and found again
    // later, so repeated calls change the same instance.
    oUIState& ui_state() {
        oUIState* ui = rt::first<oUIState>();
        if (!ui) ui = rt::create<oUIState>(0, 0);
        return *ui;
    }
    // Holds plain pointers, valid only while the bullets live. The fan test reads the list by
    // index and so depends on the order in which for_each visits them.
    std::vector<oBullet*> bullets() {
        std::vector<oBullet*> out;
        rt::for_each<oBullet>([&](oBullet& b) { out.push_back(&b); });
        return out;
    }
};

TEST_F(SinglesTest, TheTriggerWantsDepthTheRoadsMiddleAPauseDoneAndNoRouletteOrDialog) {
    struct Case {
        const char* what;
        // action says whether the attack starts in this one step. pause_counts, whether the reload
        // runs down, is read only in rows without an attack, because an attack overwrites pause
        // with 2.
        double y, x, pause, roulette, dialog, died;
        bool action, pause_counts;
    } cases[] = {
        {"ready", 800, 100, 0, 0, 0, 0, true, true},
        {"still beside the road", 800, 250, 0, 0, 0, 0, false, true},
        {"pause running", 800, 100, 1, 0, 0, 0, false, true},
        {"roulette open", 800, 100, 0, 1, 0, 0, false, true},
        {"dialog", 800, 100, 0, 0, 1, 0, false, false},
        {"hero dead", 800, 100, 0, 0, 0, 1, true, false},
        {"too close: veering off", 300, 100, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        auto* e = rt::create<oEnemyEnder>(c.x, c.y);
        e->pause = c.pause;
        ui_state().abilitiesRoulette = c.roulette;
        controller->dialog = c.dialog;
        hero->died = c.died;
        // Taken before the step, so the last row can show the sideways speed growing when the
        // enemy is too near.
        const double hsped = e->hsped;
        e->step();
        EXPECT_EQ(e->action, c.action ? 1 : 0) << c.what;
        if (c.action) {
            EXPECT_DOUBLE_EQ(e->pause, 2) << c.what;  // the attack set its reload
        } else {
            // The pause runs on below zero: the enemy beside the road starts at 0 and ends at
            // -1/60, and the one with 1 left ends at 59/60. During a dialog or when veering off it
            // stays as it was.
            EXPECT_DOUBLE_EQ(e->pause, c.pause - (c.pause_counts ? 1.0 / 60 : 0)) << c.what;
        }
        if (c.y <= 400) {
            EXPECT_GT(e->hsped, hsped) << c.what;  // toward its own side, +x
        }
        rt::destroy(e);
        rt::runtime().end_frame();
    }
}

TEST_F(SinglesTest, AnOrderedShotFiresOnceAndIsLostUnderTheRoulette) {
    for (double roulette : {0.0, 1.0}) {
        auto* e = rt::create<oEnemyMissile>(300, 300);  // neither placed nor deep enough to fire itself
        ui_state().abilitiesRoulette = roulette;
        // A little more than one step of 1/60 s, so the order falls due on the second step. Five
        // steps leave room to catch a second shot, and under the roulette the order still runs out
        // to 0 without firing.
        e->shootonce = 0.02;
        int shots = 0;
        for (int i = 0; i < 5; ++i) {
            e->step();
            shots += e->action == 1 ? 1 : 0;
        }
        EXPECT_EQ(shots, roulette != 0 ? 0 : 1) << roulette;
        EXPECT_EQ(e->shootonce, 0);
        rt::destroy(e);
    }
}

TEST_F(SinglesTest, EnderFansThreeBulletsFifteenDegreesApart) {
    auto* e = rt::create<oEnemyEnder>(0, 800);
    e->step();
    std::vector<oBullet*> b = bullets();
    ASSERT_EQ(b.size(), 3u);
    // Speed 10 at 15 degrees to either side: 10 * sin 15 = 2.59 across and 10 * cos 15 = 9.66
    // toward the hero, with the middle bullet at a straight 10.
    const double side[] = {2.59, 0, -2.59};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b[i]->hsped, side[i], 0.005) << i;
        EXPECT_NEAR(b[i]->vsped, i == 1 ? -10 : -9.66, 0.005) << i;
        EXPECT_EQ(b[i]->my, 0);
        EXPECT_EQ(b[i]->atrigger, 1);
        EXPECT_EQ(b[i]->analDamageEvent, 13);
        EXPECT_DOUBLE_EQ(b[i]->y, e->y - e->R);  // fired after the enemy's own move
    }
}

TEST_F(SinglesTest, RapidFiresBurstsOfTenShotsWithItsFirstBurstComplete) {
    auto* e = rt::create<oEnemyRapid>(0, 1800);
    std::vector<int> shot_steps;
    // Seven seconds, enough for three bursts. The bullets are never stepped, so the list only
    // grows and a longer list means a shot in this step.
    for (int i = 0; i < 60 * 7; ++i) {
        const size_t before = bullets().size();
        e->step();
        if (bullets().size() > before) shot_steps.push_back(i);
    }
    // Shots closer than 0.2 s belong to one burst.
    std::vector<int> bursts{1};
    std::vector<int> gaps;
    for (size_t k = 1; k < shot_steps.size(); ++k) {
        const int gap = shot_steps[k] - shot_steps[k - 1];
        // 12 steps are 0.2 s. A shorter gap extends the current burst; a longer one is kept as a
        // rest and opens a new burst. The count starts at 1 because the first shot has no gap
        // before it.
        if (gap < 12) {
            ++bursts.back();
            // 0.05 s apart; the pause is counted down before the shot that sets it, so the
            // step in which it reaches 0 fires only in the next one.
            EXPECT_LE(gap, 5);
        } else {
            bursts.push_back(1);
            gaps.push_back(gap);
        }
    }
    ASSERT_GE(bursts.size(), 3u);
    for (size_t k = 0; k + 1 < bursts.size(); ++k) EXPECT_EQ(bursts[k], 10) << k;  // the last may be cut off
    // The rest between bursts may be off by two and a half steps, since shots can fall only on
    // whole steps.
    for (int gap : gaps) EXPECT_NEAR(gap / 60.0, 1.95, 2.5 / 60);
    for (oBullet* b : bullets()) EXPECT_EQ(b->analDamageEvent, 19);
}

TEST_F(SinglesTest, LaserBeamWidthFollowsItsThreePhases) {
    struct Case {
        double laser, width;
    } cases[] = {{1.25, 0}, {1.125, 0.05}, {1.0, 0.1}, {0.875, 0.55}, {0.8, 0.914}, {0.75, 1}, {0.5, 1}, {0.125, 0.7071}, {0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(laser_beam_width(c.laser), c.width, 0.002) << c.laser;
}

TEST_F(SinglesTest, LaserEyeWarnsThenBurnsAndRestsTwoSeconds) {
    auto* e = rt::create<oEnemyLaser>(0, 1200);
    e->vsped = 0;  // hovers, as one dropped by a dialog
    const double hp0 = hero->hp;
    bool asked_while_charging = false, burnt_while_charging = false;
    int steps = 0;
    // The pause is set when the beam ends, so it closes the loop; 200 steps is the limit if that
    // never happens.
    while (e->pause <= 0 && steps < 200) {
        // Cleared before each step, so a 1 seen afterwards was set by this step.
        controller->anotherAdrenalineTrigger = 0;
        const double before = hero->hp;
        e->step();
        ++steps;
        if (e->laser >= 0.75 && e->laser < 1.25) {
            asked_while_charging |= controller->anotherAdrenalineTrigger == 1;
            burnt_while_charging |= hero->hp < before;
        }
        if (e->laser > 0) {
            // The beam ends at the hero while he is in line, so its length is the depth between
            // the two.
            EXPECT_DOUBLE_EQ(e->ll, e->y - hero->y);
        }
    }
    // The whole cycle lasts 1.25 s, or 75 steps, give or take one and a half.
    EXPECT_NEAR(steps / 60.0, 1.25, 1.5 / 60);
    EXPECT_TRUE(asked_while_charging);
    EXPECT_FALSE(burnt_while_charging);
    const double lost = hp0 - hero->hp;
    // Three ticks of 0.25 s fit in 0.75 s; a tick at both ends makes four.
    EXPECT_GE(lost, 3);  // 1 per 0.25 s over the 0.75 s of firing
    EXPECT_LE(lost, 4);
    EXPECT_DOUBLE_EQ(e->pause, 2);
    e->step();
    EXPECT_DOUBLE_EQ(e->laser, 1.25);  // resting: the next beam starts from the wind-up
}

TEST_F(SinglesTest, LaserBeamIsCancelledByLeavingTheTriggerAndMissesAHeroOutOfLine) {
    struct Case {
        const char* what;
        double x_after, y_after, hero_x;
        bool cancelled;
    } cases[] = {
        {"stays", 0, 1200, 0, false},
        {"drifts beyond 200", 210, 1200, 0, true},
        {"comes within 400", 0, 390, 0, true},
        {"hero out of line", 0, 1200, 60, false},
    };
    for (const Case& c : cases) {
        auto* e = rt::create<oEnemyLaser>(0, 1200);
        e->vsped = 0;
        hero->x = c.hero_x;
        for (int i = 0; i < 20; ++i) e->step();
        // Proves the beam is under way. Without it a beam that never began would also read 1.25
        // below and pass for a cancelled one.
        ASSERT_LT(e->laser, 1.25) << c.what;
        e->x = c.x_after;
        e->y = c.y_after;
        // Stops the enemy from steering sideways away from the x just given to it.
        e->hspedmax = 0;
        e->step();
        // A cancelled beam goes back to exactly 1.25, ready for a fresh wind-up.
        EXPECT_EQ(e->laser == 1.25, c.cancelled) << c.what;
        if (!c.cancelled && c.hero_x != 0) {
            EXPECT_DOUBLE_EQ(e->ll, e->y) << c.what;  // reaches depth 0
        }
        rt::destroy(e);
        rt::runtime().end_frame();
        hero->x = 0;
    }
}

TEST_F(SinglesTest, FootStompsOncePerTurnOnlyWithinReach) {
    struct Case {
        const char* what;
        double y, x;
        bool hurts, turns;
    } cases[] = {
        {"within reach", 200, 0, true, true},
        {"beyond reach", 360, 0, false, true},  // past the hero's depth + its R + 100
        {"beside the hero", 200, 60, false, true},
        {"deeper than 700", 750, 0, false, false},
    };
    for (const Case& c : cases) {
        auto* e = rt::create<oEnemyMelee>(c.x, c.y);
        e->vsped = 0;
        e->hspedmax = 0;  // keeps its line
        const double hp0 = hero->hp;
        int turns = 0, hits = 0;
        double rot = e->rot;
        for (int i = 0; i < 240; ++i) {
            const double before = hero->hp;
            e->step();
            // The foot's rotation grows through a turn and starts over, so a fall in rot marks a
            // completed turn.
            if (e->rot < rot) ++turns;
            rot = e->rot;
            if (hero->hp < before) {
                ++hits;
                EXPECT_DOUBLE_EQ(before - hero->hp, 2) << c.what;
                EXPECT_LT(e->rot, 90) << c.what;
            }
            // Keeps the hero alive through repeated stomps, so the later turns still have someone
            // to hit.
            hero->hp = std::max(hero->hp, 1.0);
        }
        EXPECT_EQ(turns > 0, c.turns) << c.what;
        // The stomp comes in the first 90 degrees and the first turn begins without a wrap, so
        // there is one more hit than wraps counted.
        EXPECT_EQ(hits, c.hurts ? turns + 1 : 0) << c.what;  // the first quarter of every turn
        // Gives back the health lost, so the next row starts from the same state.
        hero->hp = hp0;
        rt::destroy(e);
        rt::runtime().end_frame();
    }
}

}  // namespace
