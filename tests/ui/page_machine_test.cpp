#include "core/helpers.hpp"
#include "fixture.hpp"

#include <cmath>

namespace {

// Frames until page's factor reaches 1 (opening) or 0 (closing), at most limit.
struct Trace {
    int closing = 0;  // frames in which the old page's factor was still above 0
    int opening = 0;  // frames from the first rise of the new page until it is fully open
    int first_rise = -1;
};

Trace run_switch(oUIState& u, int from, int to) {
    u.page = to;
    Trace t;
    for (int f = 1; f <= 200 && u.pagef[to] < 1; ++f) {
        double before_from = u.pagef[from], before_to = u.pagef[to];
        ui_page_machine(u, 1);
        if (before_from > 0) t.closing = f;  // the old page fell in this frame
        if (u.pagef[to] > before_to && t.first_rise < 0) t.first_rise = f;
        if (t.first_rise >= 0) t.opening = f - t.first_rise + 1;
    }
    return t;
}

TEST(PageMachine, ThePageOpensOnlyAfterEveryOtherPageHasClosed) {
    struct Case {
        const char* name;
        int from, to;
        int closing, opening;
    } cases[] = {
        {"Lab to Main: the lab closes at 0.05", PAGE_LAB, PAGE_MAIN, 20, 20},
        {"Main to Lab", PAGE_MAIN, PAGE_LAB, 10, 20},
        {"Settings to Main", PAGE_SETTINGS, PAGE_MAIN, 20, 20},
        {"Intro to Main at start-up", PAGE_INTRO, PAGE_MAIN, 10, 20},
    };
    for (const auto& c : cases) {
        oUIState u;
        u.pagef = {};
        u.pagefc = {};
        u.page = c.from;
        u.pagef[c.from] = u.pagefc[c.from] = 1;
        Trace t = run_switch(u, c.from, c.to);
        EXPECT_EQ(t.closing, c.closing) << c.name;
        EXPECT_EQ(t.first_rise, c.closing + 1) << c.name;
        EXPECT_EQ(t.opening, c.opening) << c.name;
        EXPECT_EQ(u.pagef[c.to], 1) << c.name;
        EXPECT_NEAR(u.pagefc[c.to], 1, 1e-12) << c.name;
    }
}

TEST(PageMachine, EasesAnOpeningPageOutAndAClosingPageIn) {
    oUIState u;
    u.pagef = {};
    u.pagef[PAGE_LAB] = 0.5;
    u.page = PAGE_MAIN;
    ui_page_machine(u, 1);  // the lab closes to 0.45; the main page waits
    EXPECT_NEAR(u.pagef[PAGE_LAB], 0.45, 1e-12);
    EXPECT_NEAR(u.pagefc[PAGE_LAB], 1 - std::sin(0.55 * M_PI / 2), 1e-12);
    EXPECT_EQ(u.pagef[PAGE_MAIN], 0);
    u.pagef = {};
    u.pagef[PAGE_MAIN] = 0.5;
    ui_page_machine(u, 1);
    EXPECT_NEAR(u.pagefc[PAGE_MAIN], std::sin(0.55 * M_PI / 2), 1e-12);
}

TEST(PageMachine, TheSumIsTakenBeforeAnyFactorMovesAndMustBeExactlyZero) {
    oUIState u;
    u.pagef = {};
    u.page = PAGE_MAIN;
    u.pagef[PAGE_POTS] = 0.05;  // closes to 0 in this very step
    ui_page_machine(u, 1);
    EXPECT_EQ(u.pagef[PAGE_POTS], 0);
    EXPECT_EQ(u.pagef[PAGE_MAIN], 0) << "the sum was 0.05 when the step began";
    ui_page_machine(u, 1);
    EXPECT_NEAR(u.pagef[PAGE_MAIN], 0.05, 1e-12);

    u.pagef = {};
    u.pagef[PAGE_POTS] = 1e-6;  // a sliver still counts
    ui_page_machine(u, 0);      // a stopped clock: nothing moves
    EXPECT_EQ(u.pagef[PAGE_MAIN], 0);
}

TEST(PageMachine, AtStartUpNothingRisesUntilTheSwitchFromTheIntroPage) {
    oUIState u;  // the start values
    for (int f = 0; f < 100; ++f) ui_page_machine(u, 1);
    EXPECT_EQ(u.page, PAGE_INTRO);
    for (int p = 0; p < UI_PAGES; ++p) EXPECT_EQ(u.pagef[p], p == PAGE_INTRO ? 1 : 0) << p;
}

TEST(PageMachine, AWriterThatSetsTheFactorsGetsThePageAtOnce) {
    // The end of a run: Scores page current with the Main menu page's factor dropped to 0.
    oUIState u;
    u.pagef = {};
    u.pagef[PAGE_MAIN] = 1;
    u.page = PAGE_SCORES;
    u.pagef[PAGE_MAIN] = 0;
    ui_page_machine(u, 1);
    EXPECT_NEAR(u.pagef[PAGE_SCORES], 0.05, 1e-12);
    // The developer key back to the Intro page: already fully open, the Main page gone.
    u.page = PAGE_INTRO;
    u.pagef = {};
    u.pagef[PAGE_INTRO] = u.pagefc[PAGE_INTRO] = 1;
    ui_page_machine(u, 1);
    EXPECT_EQ(u.pagef[PAGE_INTRO], 1);
    EXPECT_EQ(u.pagef[PAGE_MAIN], 0);
}

TEST(PressAnimations, FallFromAPressAndRestAtOne) {
    oUIState u;
    u.fancyButtonF[1] = 1;
    u.page = PAGE_MAIN;
    ui_press_animations(u, 1);
    EXPECT_NEAR(u.fancyButtonF[1], 0.9, 1e-12);
    EXPECT_NEAR(u.fancyButtonFc[1], 2 / (1 + func_popdrop(0.1)), 1e-12);
    EXPECT_EQ(u.fancyButtonFc[0], 1);
    u.page = PAGE_SETTINGS;  // slower on the Settings page
    ui_press_animations(u, 1);
    EXPECT_NEAR(u.fancyButtonF[1], 0.85, 1e-12);
    for (int i = 0; i < 20; ++i) ui_press_animations(u, 1);
    EXPECT_EQ(u.fancyButtonF[1], 0);
    EXPECT_EQ(u.fancyButtonFc[1], 1);
}

TEST(LabFactors, SlideInOnGameTimeOnlyOnceTheLabIsHalfOpen) {
    oUIState u;
    u.page = PAGE_LAB;
    u.pagef[PAGE_LAB] = 0.5;  // not above one half yet
    ui_lab_factors(u, 1, 1);
    EXPECT_EQ(u.labf, 0);
    u.pagef[PAGE_LAB] = 0.6;
    ui_lab_factors(u, 0.5, 1);
    EXPECT_NEAR(u.labf, 0.0125, 1e-12);
    EXPECT_NEAR(u.labfc, std::sin(0.0125 * M_PI / 2), 1e-12);
    EXPECT_NEAR(u.upgradesf, 0.1 + 0.05, 1e-12) << "monitor on its upgrades page, both frames";
    EXPECT_EQ(u.matesf, 0);
    u.page = PAGE_MAIN;
    u.labf = 0.5;
    ui_lab_factors(u, 1, 2);
    EXPECT_NEAR(u.labf, 0.4, 1e-12);
    EXPECT_NEAR(u.labfc, 1 - std::sin(0.6 * M_PI / 2), 1e-12);
    u.pagef[PAGE_LAB] = 0;  // the carousels' factors hold while the lab is shut
    u.matesf = 0.3;
    ui_lab_factors(u, 1, 0);
    EXPECT_NEAR(u.matesf, 0.3, 1e-12);
}

}  // namespace
