// The pause: the icon's factor per blocker, the darkening per tick, its triggers, the
// overlay's Continue and End, the intro level's overlay and "Intro home".
#include "hud_fixture.hpp"

#include "ui/hud_pause.hpp"
#include "ui/hud_topbar.hpp"

#include <functional>

namespace {

// Every test starts in a run with page 0 and pausef already worked out. SetUp is also called again
// inside the tests, to give each table row a fresh state.
class Pause : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        c->play = c->playf = c->playfc = 1;
        ui->page = 0;
        hud_pause_step(*ui);
    }
    void open_overlay() {
        c->pause = 1;
        // Ten steps of a tenth bring pauseblack up to about 1, the fully dark overlay.
        for (int i = 0; i < 10; ++i) hud_pause_step(*ui);
    }
};

TEST_F(Pause, EachBlockerTakesTheIconAway) {
    EXPECT_EQ(ui->pausef, 1);
    struct Blocker {
        const char* name;
        std::function<void(oController&, oUIState&)> set;
    };
    // Rows with pagef at 0.1 leave page at 0: a page that is still fading blocks the icon as much
    // as an open one.
    const Blocker blockers[] = {
        {"no run", [](oController& c, oUIState&) { c.playf = 0; }},
        {"tutorial hint", [](oController&, oUIState& u) { u.tutorialBlack = 1; }},
        {"Scores page", [](oController&, oUIState& u) { u.pagef[6] = 1; }},
        {"Lab page fading", [](oController&, oUIState& u) { u.pagef[3] = 0.1; }},
        {"Lab page", [](oController&, oUIState& u) { u.page = 3; }},
        {"Share page fading", [](oController&, oUIState& u) { u.pagef[9] = 0.1; }},
        {"Share page", [](oController&, oUIState& u) { u.page = 9; }},
        {"world transition", [](oController& c, oUIState&) { c.warp = 1; }},
        {"roulette opening", [](oController&, oUIState& u) { u.abilitiesRouletteF = 1; }},
        {"roulette state", [](oController&, oUIState& u) { u.abilitiesRoulette = 1; }},
    };
    for (const Blocker& b : blockers) {
        // Blockers would pile up without this; a row must be the lone reason for pausef 0.
        SetUp();
        b.set(*c, *ui);
        hud_pause_step(*ui);
        EXPECT_EQ(ui->pausef, 0) << b.name;
    }
}

TEST_F(Pause, TheDarkeningRisesAndFallsByATenthPerTick) {
    c->pause = 1;
    // Two steps past full: at i = 11 the sum would be 1.1, but the expected value stays at 1. The
    // fall below therefore starts from 1 and lands on 0.9.
    for (int i = 1; i <= 12; ++i) {
        hud_pause_step(*ui);
        EXPECT_NEAR(ui->pauseblack, std::min(0.1 * i, 1.0), 1e-9) << i;
    }
    c->pause = 0;
    hud_pause_step(*ui);
    EXPECT_NEAR(ui->pauseblack, 0.9, 1e-9);
}

TEST_F(Pause, TheIconOpensOnPressNotOnRelease) {
    tap(50, 50);  // a release there, with no press in this frame
    input::end_frame();
    input::begin_frame();
    draw_layer_pause(*ui);
    EXPECT_EQ(c->pause, 0);
    next_frame();
    press(50, 50);
    draw_layer_pause(*ui);
    EXPECT_EQ(c->pause, 1);
    EXPECT_EQ(count_sound(101), 1);
}

TEST_F(Pause, TheBackKeyOpensThePauseOnAndroidOnly) {
    const std::pair<sys::OsType, double> rows[] = {
        {sys::OsType::desktop, 0}, {sys::OsType::ios, 0}, {sys::OsType::android, 1}};
    for (auto [os, opens] : rows) {
        SetUp();
        sys::set_os_type(os);
        key(8);
        draw_layer_pause(*ui);
        EXPECT_EQ(c->pause, opens) << sys::os_type_name(os);
    }
}

TEST_F(Pause, TheSystemsPauseAndTheSecondFaceButtonOpenIt) {
    sys::set_app_paused(true);
    draw_layer_pause(*ui);
    EXPECT_EQ(c->pause, 1);
    // Without a fresh start pause would still be 1 and the pad's check would pass whatever the
    // button does.
    SetUp();
    pad(input::PadButton::face2);
    draw_layer_pause(*ui);
    EXPECT_EQ(c->pause, 1);
}

TEST_F(Pause, TheIconWaitsForAClearScreenButNotForTheHud) {
    ui->normalUi = 0;
    press(50, 50);
    draw_layer_pause(*ui);
    EXPECT_EQ(c->pause, 0);
    // The icon answers a press, so the finger has to lift and a new frame begin before the second
    // press can count.
    input::script::release();
    next_frame();
    ui->normalUi = 1;
    ui->enabled = 0;  // hidden icon, the square still answers
    press(50, 50);
    draw_layer_pause(*ui);
    EXPECT_EQ(c->pause, 1);
}

TEST_F(Pause, ContinueClosesAndEndEndsTheRunOncePerOpening) {
    open_overlay();
    tap(540, 960);
    draw_pause_menu(*ui);
    EXPECT_EQ(c->pause, 0);
    // During the fade-out after Continue a tap on End still ends the run.
    hud_pause_step(*ui);
    // End stands 120 below Continue. One step after closing, pauseblack is about 0.9 and the
    // overlay still takes input.
    tap(540, 960 + 120);
    draw_pause_menu(*ui);
    EXPECT_EQ(ui->page, 6);
    EXPECT_EQ(c->play, 0);
    // ...and the fading overlay does not answer again after End.
    ui->page = 0;
    // With page back at 0, a second End would show as page 6. The darkening is about 0.8 here, so
    // it is pauseEnded that keeps the overlay quiet.
    hud_pause_step(*ui);
    tap(540, 960 + 120);
    draw_pause_menu(*ui);
    EXPECT_EQ(ui->page, 0);
    // Ten steps are more than the eight tenths left, so the overlay closes fully and pauseEnded is
    // cleared.
    for (int i = 0; i < 10; ++i) hud_pause_step(*ui);
    EXPECT_EQ(ui->pauseEnded, 0);  // closed: the next opening may End again
}

TEST_F(Pause, TheOverlayAnswersUnderAModalAndOncePerFrame) {
    open_overlay();
    ui->normalUi = 0;
    pad(input::PadButton::face1);  // End
    draw_adrenaline_ui(*ui);
    EXPECT_EQ(ui->page, 6);
    ui->page = 0;
    draw_adrenaline_ui(*ui);  // compositing's call in the same frame
    EXPECT_EQ(ui->page, 0);
}

TEST_F(Pause, TheIntroLevelHasNoEnd) {
    global.introLevel = 1;
    open_overlay();
    tap(540, 960 + 120);
    draw_pause_menu(*ui);
    pad(input::PadButton::face1);
    draw_pause_menu(*ui);
    EXPECT_EQ(ui->page, 0);
    EXPECT_EQ(c->play, 1);
    EXPECT_EQ(c->pause, 1);
}

TEST_F(Pause, IntroHomeReportsTheBudgetLeftInStepsOfFive) {
    struct Row {
        double left, full;
        const char* sent;
    };
    // 15 of 20 left gives 75, and 1 of 20 gives 5. With a full budget of 0 there is nothing to
    // divide by, and "0" is expected.
    const Row rows[] = {{15, 20, "75"}, {20, 20, "100"}, {1, 20, "5"}, {0, 20, "0"}, {5, 0, "0"}};
    for (const Row& r : rows) {
        SetUp();
        global.introLevel = 1;
        c->spawnpoints = r.left;
        c->spawnpointsfull = r.full;
        sys::set_app_paused(true);
        draw_layer_pause(*ui);
        draw_layer_pause(*ui);  // still away: reported once
        auto ev = events();
        // Two rows running expect 0, so the exact count of 1 also needs the events of the row
        // before to be gone.
        EXPECT_EQ(std::count(ev.begin(), ev.end(), std::string("Intro home/") + r.sent), 1) << r.left << "/" << r.full;
    }
}

}  // namespace
