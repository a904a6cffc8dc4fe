// The level title card and the ability roulette: names and first lines, the card's clock,
// the roulette's states, the reel shift and stop times, the offer and the aborted video.
#include "hud_fixture.hpp"

#include "gameplay/abilities.hpp"
#include "gameplay/run_control.hpp"
#include "ui/hud_title.hpp"

#include <cmath>
#include <set>

namespace {

// SetUp puts the level back to 1, so tests that call it again in a loop must set their level after
// it.
class Title : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        c->play = c->playf = c->playfc = 1;
        c->level = 1;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The step runs before the clock moves, so the first one sees GTA just as the test
            // left it.
            hud_title_step(*ui);
            global.GTA += global.TA;
        }
    }
    // Opens the roulette with three known abilities and runs it fully open.
    void open_roulette(std::vector<double> ids = {0, 5, 8}) {
        choose_abilities();
        // choose_abilities deals at random, so the known ids have to replace its list afterwards;
        // called later, it would overwrite them.
        c->abilitiesListSpin = ids;
        step(20);
        // A failed ASSERT in a helper leaves the helper and not the test, so the test's later
        // checks still run.
        ASSERT_EQ(ui->abilitiesRouletteF, 1);
    }
    // The icon a reel shows at the top of its window.
    static int shown_icon(double id, double t) { return static_cast<int>(std::fmod(id + std::floor(t) + 1100, 11)); }
};

TEST_F(Title, TheNameFollowsTheSavedLevelAndTheNumberTheShownLevel) {
    global.SECURE_LEVEL = 14;
    c->replayLevel = 14;
    show_level_title(*ui);
    EXPECT_EQ(ui->leveltitle, "PERFECT SILENCE");  // adjective 14 mod 13 = 1, noun 14 mod 17 = 14
    EXPECT_EQ(ui->leveltitleroman, "LEVEL XIV:");
    EXPECT_EQ(ui->leveltitlef, 0.01);
    // The first run since start-up is a replay of the second world.
    global.SECURE_LEVEL = 25;
    // Both levels were 14 before; 25 and 19 now tell which one gives the name and which the
    // number.
    c->replayLevel = 19;
    show_level_title(*ui);
    EXPECT_EQ(ui->leveltitleroman, "LEVEL XIX:");
    EXPECT_EQ(ui->leveltitle, level_title(25));
    EXPECT_EQ(ui->leveltitlexs, 1);  // no font here: a title of no width keeps scale 1
}

TEST_F(Title, TheCardWaitsForTheRouletteAndTheDialogThenRunsThreeSeconds) {
    show_level_title(*ui);
    ui->abilitiesRoulette = 1;
    ui->pausef = 1;  // keeps the roulette from opening: only the card's clock is looked at
    step(30);
    EXPECT_EQ(ui->leveltitlef, 0.01);
    ui->abilitiesRoulette = 0;
    c->dialog = 1;
    step(30);
    EXPECT_EQ(ui->leveltitlef, 0.01);
    c->dialog = 0;
    // Each step adds a sixtieth: 0.01 + 60/60 = 1.01. After 119 more it is about 2.99, and the
    // next one passes 3 and puts the card away.
    step(60);
    EXPECT_NEAR(ui->leveltitlef, 1.01, 1e-9);
    step(119);
    EXPECT_GT(ui->leveltitlef, 2.9);
    step(1);
    EXPECT_EQ(ui->leveltitlef, 0);
}

TEST_F(Title, ADeathOrTheEndOfTheRunCutsTheCard) {
    show_level_title(*ui);
    // Ten steps leave the clock near 0.18, far from its end, so the 0 below can come from the
    // death alone.
    step(10);
    hero->died = 1;
    step();
    EXPECT_EQ(ui->leveltitlef, 0);
    hero->died = 0;
    show_level_title(*ui);
    c->play = 0;
    step();
    EXPECT_EQ(ui->leveltitlef, 0);
}

TEST_F(Title, ChooseAbilitiesNeverDealsANonStackableAbilityTwice) {
    bool stacked = false;
    // Fixed seeds make the 400 deals the same on every run, so a failure can be repeated.
    for (int seed = 0; seed < 400; ++seed) {
        sys::random_set_seed(static_cast<std::uint32_t>(seed));
        choose_abilities();
        ASSERT_EQ(c->abilitiesListSpin.size(), 3u);
        std::multiset<double> ids(c->abilitiesListSpin.begin(), c->abilitiesListSpin.end());
        for (double id : ids) {
            EXPECT_GE(id, 0);
            EXPECT_LE(id, 10);
            bool stackable = id == 0 || id == 4 || id == 7 || id == 9;
            if (ids.count(id) > 1) {
                EXPECT_TRUE(stackable) << id;
                stacked = true;
            }
        }
    }
    EXPECT_TRUE(stacked);  // a stackable ability does come twice now and then
    EXPECT_EQ(ui->abilitiesRoulette, 1);
}

TEST_F(Title, TheReelShiftKeepsEveryIconAndTheReelsStopOneAfterAnother) {
    for (double g : {0.0, 17.0, 33.3, 54.9}) {
        SetUp();
        global.GTA = g;
        open_roulette();
        std::array<int, 3> before;
        // shown_icon adds 1100, a hundred full turns of the 11 icons, to keep fmod's argument
        // positive without changing the result. Id 8 at t = -3.5 gives 8 - 4 + 1100 = 1104, which
        // is icon 4.
        for (int i = 0; i < 3; ++i) before[i] = shown_icon(c->abilitiesListSpin[i], ui->abilitiesRouletteFell[i]);
        // The shift sets how far each reel still has to run down to 0; the icons must stay the
        // same, or the picture would jump.
        roulette_start_stopping(*ui);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown_icon(c->abilitiesListSpin[i], ui->abilitiesRouletteFell[i]), before[i]) << g;
        std::array<int, 3> stop{-1, -1, -1};
        // 250 ticks outlast the slowest case: 55 for the first reel and about 62 for each of the
        // other two make 179.
        for (int t = 1; t <= 250; ++t) {
            step();
            for (int i = 0; i < 3; ++i)
                if (stop[i] < 0 && ui->abilitiesRouletteFell[i] == 0) stop[i] = t;
        }
        // At 0.2 of an icon per tick, a full turn of 11 icons takes 55 ticks.
        EXPECT_LE(stop[0], 55) << g;
        // The reels lie 12.33 icons apart, which is 61.65 ticks. A stop falls on a whole tick, so
        // gaps of 61 and 62 both pass.
        EXPECT_NEAR(stop[1] - stop[0], 12.33 / 0.2, 1.01) << g;
        EXPECT_NEAR(stop[2] - stop[1], 12.33 / 0.2, 1.01) << g;
        EXPECT_EQ(count_sound(128), 3);
        EXPECT_EQ(ui->abilitiesRouletteScale[2], 1);
    }
}

TEST_F(Title, UpToLevelFiveTheReelsStopByThemselvesAndOnlyCoolCloses) {
    c->level = 5;
    open_roulette();
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRoulette, 2);  // free, the first frame fully open
    tap(540, 960 + 350);                  // where "no" would stand
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRoulette, 2);
    // Enough for all three reels to stop, after which Cool answers 250 below the centre.
    step(200);
    next_frame();
    tap(540, 960 + 250);
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRoulette, 3);
    EXPECT_EQ(c->abilitiesList, (std::vector<double>{0, 5, 8}));
    step(11);  // ten tenths of a step, and the sum's rounding
    EXPECT_EQ(ui->abilitiesRoulette, 4);
    step();
    EXPECT_EQ(ui->abilitiesRoulette, 0);
    EXPECT_EQ(ui->abilitiesRouletteScale[2], 0);
    EXPECT_EQ(hero->redrawhp, 1);  // calc_hp ran
}

TEST_F(Title, FromLevelSixTheGoldenCornButtonNeedsTenGoldenCorn) {
    c->level = 6;
    const std::pair<double, double> rows[] = {{9, 1}, {10, 2}};
    for (auto [corn, state] : rows) {
        SetUp();
        c->level = 6;
        global.SECURE_DONAT = corn;
        open_roulette();
        tap(540, 960 + 150);
        draw_layer_roulette(*ui);
        EXPECT_EQ(ui->abilitiesRoulette, state) << corn;
        EXPECT_EQ(ui->cheesexf, 1);
        if (state == 1) {
            EXPECT_EQ(ui->donatShop, 1);
            EXPECT_TRUE(has_event("Slots ebanye/Not enough"));
            EXPECT_EQ(global.SECURE_DONAT, 9);
        } else {
            EXPECT_EQ(global.SECURE_DONAT, 0);
            EXPECT_TRUE(has_event("Slots ebanye/Buy"));
            // The abilities are handed over in the draw that takes the payment, before the reels
            // have stopped.
            EXPECT_EQ(c->abilitiesList, (std::vector<double>{0, 5, 8}));
        }
    }
}

TEST_F(Title, NoKeepsTheReelsSpinningWhileTheMachineFadesAndWinsNothing) {
    c->level = 7;
    open_roulette();
    tap(540, 960 + 350);
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRoulette, 3);
    double before = ui->abilitiesRouletteFell[0];
    step(3);
    EXPECT_NE(ui->abilitiesRouletteFell[0], before);
    step(11);
    step();
    EXPECT_EQ(ui->abilitiesRoulette, 0);
    EXPECT_TRUE(c->abilitiesList.empty());
}

TEST_F(Title, TheInputWaitsForAFullyOpenMachineAndAClearScreen) {
    c->level = 7;
    choose_abilities();
    step(10);
    tap(540, 960 + 350);
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRoulette, 1);
    // Fully open now, so normalUi alone holds the tap back.
    step(10);
    ui->normalUi = 0;
    next_frame();
    tap(540, 960 + 350);
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRoulette, 1);
}

TEST_F(Title, AVideoChoiceFadesTheOtherButtonsAndAVideoEndedUnpaidGivesThemBack) {
    c->level = 8;
    video_ready = true;
    open_roulette();
    tap(540, 960 + 250);
    draw_layer_roulette(*ui);
    EXPECT_EQ(videos_asked, std::vector<double>{4});
    EXPECT_EQ(ui->abilitiesRouletteButton, 2);
    EXPECT_TRUE(has_event("Slots ebanye/Watch"));
    step(5);
    EXPECT_LT(ui->abilitiesRouletteButtonScale, 1);  // fading while the video plays
    EXPECT_EQ(ui->abilitiesRouletteButton, 2);
    // The choice is still 2 and the roulette still in state 1, so nothing has been paid; the next
    // step sees the video gone and brings the offer back whole.
    video_running = false;  // closed before its end, or never closed in time
    step();
    EXPECT_EQ(ui->abilitiesRouletteButton, 0);
    EXPECT_EQ(ui->abilitiesRouletteButtonScale, 1);
    EXPECT_EQ(ui->abilitiesRoulette, 1);
}

TEST_F(Title, NoVideoLeavesTheOfferAsItWas) {
    c->level = 8;
    open_roulette();
    tap(540, 960 + 250);
    draw_layer_roulette(*ui);
    EXPECT_EQ(ui->abilitiesRouletteButton, 0);
    EXPECT_EQ(ui->abilitiesRoulette, 1);
    // The tap itself was taken, as fancyButtonF[0] shows; only the video was lacking.
    EXPECT_EQ(ui->fancyButtonF[0], 1);
    EXPECT_FALSE(has_event("Slots ebanye/Watch"));
}

}  // namespace
