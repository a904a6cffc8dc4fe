// The top bar's counters and the revive offer: prices, buttons, the modal gate of No, the
// alert, the HUD switched off, the revive video and one answer per frame.
#include "hud_fixture.hpp"

#include "gameplay/run_control.hpp"
#include "ui/hud_topbar.hpp"

#include <cmath>

namespace {

class Revive : public Hud {
protected:
    // Offer geometry on a 1080 x 1920 portrait screen: s = 1080 x 0.00225.
    const double s = 1080 * 0.00225;
    double buy_x() const { return 540 - (c->rewardedProposed == 0 ? 120 : 60) * s; }
    double no_x() const { return 540 + (c->rewardedProposed == 0 ? 120 : 60) * s; }
    const double button_y = 960 + 40 * s;

    void SetUp() override {
        Hud::SetUp();
        c->play = c->playf = c->playfc = 1;
        death();
    }
    void draw() { draw_adrenaline_ui(*ui); }
};

TEST_F(Revive, EachRevivePaidWithGoldenCornDoublesInPriceUntilTheRunEnds) {
    global.SECURE_DONAT = 14;  // 2 + 4 + 8: the third purchase leaves exactly 0
    const double prices[] = {2, 4, 8};
    for (double p : prices) {
        ASSERT_EQ(c->rewarded, 1);
        EXPECT_EQ(revive_price(c->cornContinue), p);
        double before = global.SECURE_DONAT;
        tap(buy_x(), button_y);
        draw();
        EXPECT_EQ(before - global.SECURE_DONAT, p);
        EXPECT_EQ(c->rewarded, 0);
        EXPECT_EQ(hero->died, 0);
        EXPECT_EQ(ui->cheesexf, 1);
        next_frame();
        death();
    }
    EXPECT_EQ(global.SECURE_DONAT, 0);
    EXPECT_EQ(count_sound(121), 3);
    EXPECT_EQ(count_sound(46), 3);
    end_game();
    EXPECT_EQ(revive_price(c->cornContinue), 2);  // a new run starts again at 2
}

TEST_F(Revive, BuyWithoutEnoughGoldenCornOpensTheOverlayAndKeepsTheOffer) {
    global.SECURE_DONAT = 1;
    ui->cheesef = 0.8;
    tap(buy_x(), button_y);
    draw();
    EXPECT_EQ(ui->donatShop, 1);
    EXPECT_EQ(c->rewarded, 1);
    EXPECT_EQ(global.SECURE_DONAT, 1);
    EXPECT_EQ(ui->cheesexf, 1);
    EXPECT_NEAR(ui->cheesef, 0.2, 1e-9);  // a falling bump mirrored, not restarted
}

TEST_F(Revive, AfterTheVideoReviveTheTwoButtonsStandCloserAndTheirRegionsMove) {
    global.SECURE_DONAT = 10;
    c->rewardedProposed = 1;
    tap(540 - 120 * s, button_y);  // where Buy stood with three buttons
    draw();
    EXPECT_EQ(c->rewarded, 1);
    next_frame();
    tap(buy_x(), button_y);
    draw();
    EXPECT_EQ(c->rewarded, 0);
}

struct NoCase {
    const char* name;
    int how;  // 0 tap on No, 1 tap on the cross, 2 second face button, 3 back key
    double normalUi;
    bool ends;
};

TEST_F(Revive, NoEndsTheRunOnlyWithoutAModal) {
    const NoCase cases[] = {
        {"tap", 0, 1, true},     {"cross", 1, 1, true},     {"pad", 2, 1, true},     {"back", 3, 1, true},
        {"tap modal", 0, 0, false}, {"cross modal", 1, 0, false}, {"pad modal", 2, 0, false},
        {"back modal", 3, 0, false},
    };
    for (const NoCase& k : cases) {
        SetUp();
        ui->normalUi = k.normalUi;
        switch (k.how) {
            case 0: tap(no_x(), button_y); break;
            case 1: tap(540 + 190 * s, 960 - 70 * s); break;
            case 2: pad(input::PadButton::face2); break;
            default: key(8); break;
        }
        draw();
        EXPECT_EQ(c->rewarded == 0 && ui->page == 6, k.ends) << k.name;
    }
}

TEST_F(Revive, TheAlertSoundsOncePerOffer) {
    for (int i = 0; i < 5; ++i) {
        draw();
        next_frame();
    }
    EXPECT_EQ(count_sound(93), 1);
    EXPECT_EQ(ui->deathMessageSnd, 1);
    resurrect();
    draw();
    EXPECT_EQ(ui->deathMessageSnd, 0);
    next_frame();
    death();
    draw();
    EXPECT_EQ(count_sound(93), 2);
}

TEST_F(Revive, WithTheHudSwitchedOffADeathEndsTheRunAtOnce) {
    ui->enabled = 0;
    draw();
    EXPECT_EQ(c->rewarded, 0);
    EXPECT_EQ(ui->page, 6);
    EXPECT_EQ(count_sound(93), 0);
}

TEST_F(Revive, TheVideoButtonAsksForAReviveVideoAndUnderItsOverlayNoDoesNotEndTheRun) {
    tap(540, button_y);
    draw();
    EXPECT_EQ(videos_asked, std::vector<double>{3});
    EXPECT_EQ(c->rewarded, 1);  // no video ready: the offer stays as it was
    video_ready = true;
    next_frame();
    tap(540, button_y);
    draw();
    EXPECT_EQ(videos_asked, (std::vector<double>{3, 3}));
    EXPECT_EQ(ui->loading, 1);
    // While the video plays its loading overlay is the modal: No must not end the run.
    ui->normalUi = 0;
    next_frame();
    key(8);
    draw();
    next_frame();
    tap(no_x(), button_y);
    draw();
    EXPECT_EQ(c->rewarded, 1);
    EXPECT_EQ(c->play, 1);
}

TEST_F(Revive, TwoDrawsInOneFrameAnswerATapOnce) {
    global.SECURE_DONAT = 100;
    tap(buy_x(), button_y);
    draw();
    death();  // as if the hero died again within the frame
    draw();   // compositing draws the bar a second time
    EXPECT_EQ(global.SECURE_DONAT, 98);
    EXPECT_EQ(c->cornContinue, 1);
}

TEST_F(Hud, ThePlusOpensTheGoldenCornOverlayEvenUnderAModal) {
    ui->page = 0;
    ui->pagef[0] = ui->pagefc[0] = 1;
    ui->normalUi = 0;
    double x = 1080 - 195, y0 = 60 - 15;  // g = 0 on the Main menu page
    tap(x + 50, y0 - 50);
    draw_adrenaline_ui(*ui);
    EXPECT_EQ(ui->donatShop, 1);
}

struct CounterCase {
    const char* name;
    double play, page, pagefc0, buttonPage, roulette, rouletteF, cheesexfc, deathCornsF;
    double g, p;  // 0 shown .. 1 hidden
};

TEST_F(Hud, CountersShowWhereTheSummarySays) {
    const CounterCase cases[] = {
        {"main menu", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {"other page, last bar page not POT/LAB", 0, 4, 0, 2, 0, 0, 0, 0, 1, 1},
        {"other page after POT", 0, 4, 0, 1, 0, 0, 0, 0, 0, 0},
        {"other page after LAB", 0, 4, 0, 3, 0, 0, 0, 0, 0, 0},
        {"in play", 1, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {"roulette offer", 1, 0, 0, 0, 1, 0.5, 0, 0, 0, 1},
        {"roulette closing", 1, 0, 0, 0, 3, 0.4, 0, 0, 0.6, 1},
        {"hero dead", 1, 0, 0, 0, 0, 0, 0, 1, 0, 1},
        {"scores page", 1, 6, 0, 0, 0, 0, 0, 0, 1, 1},
        {"scores page after a change", 1, 6, 0, 0, 0, 0, 1, 0, 0, 1},
    };
    for (const CounterCase& k : cases) {
        c->play = c->playf = c->playfc = k.play;
        ui->page = k.page;
        ui->pagefc[0] = k.pagefc0;
        ui->buttonPage = k.buttonPage;
        ui->abilitiesRoulette = k.roulette;
        ui->abilitiesRouletteF = k.rouletteF;
        ui->cheesexfc = k.cheesexfc;
        ui->deathCornsF = k.deathCornsF;
        double g = -1, p = -1;
        hud_counter_factors(*ui, *c, g, p);
        EXPECT_NEAR(g, k.g, 1e-9) << k.name;
        EXPECT_NEAR(p, k.p, 1e-9) << k.name;
    }
}

TEST_F(Hud, TheGoldenCornCounterShowsFullyForHalfASecondThenSlidesAway) {
    ui->cheesexf = 1;
    struct At {
        int ticks;
        double fc;
    };
    const At ats[] = {{15, 1}, {30, 1}, {45, std::sin(0.5 * M_PI / 2)}, {59, std::sin(2.0 / 60 * M_PI / 2)}, {60, 0}};
    int done = 0;
    for (const At& a : ats) {
        for (; done < a.ticks; ++done) hud_gold_show_timer(*ui);
        EXPECT_NEAR(ui->cheesexfc, a.fc, 1e-6) << a.ticks;
    }
    hud_gold_show_timer(*ui);  // at 2 s it is off (the sum of 1/60 steps may land just short of 2)
    EXPECT_EQ(ui->cheesexf, 0);
    EXPECT_EQ(ui->cheesexfc, 0);
}

TEST_F(Hud, TheDeathCountersRiseDuringADeathInARunAndFallAfter) {
    c->play = 1;
    hero->died = 1;
    for (int i = 0; i < 10; ++i) hud_revive_step(*ui);
    EXPECT_NEAR(ui->deathCorns, 0.5, 1e-9);
    EXPECT_NEAR(ui->deathCornsF, std::sin(0.25 * M_PI), 1e-9);
    for (int i = 0; i < 20; ++i) hud_revive_step(*ui);
    EXPECT_EQ(ui->deathCorns, 1);
    hero->died = 0;
    hud_revive_step(*ui);
    EXPECT_NEAR(ui->deathCorns, 0.95, 1e-9);
    c->play = 0;
    hero->died = 1;  // dead outside a run: falls too
    for (int i = 0; i < 30; ++i) hud_revive_step(*ui);
    EXPECT_EQ(ui->deathCorns, 0);
}

}  // namespace
