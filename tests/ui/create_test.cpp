/*
 * Checks the menu object from its creation to its first frame. The fixture makes it on a 1080 x
 * 1920 screen, through the run controller, with all seven upgrades and both mates maxed, so the
 * badge counts start from nothing. The tests then read its start values, rebuild it over changed
 * progress, and run one whole frame through the runtime's phases instead of calling its step
 * directly.
 */
#include "fixture.hpp"

namespace {

class Create : public UiTest {};

TEST_F(Create, TheRunControllerMakesOneMenuObjectWithItsStartValues) {
    EXPECT_EQ(rt::count<oUI>(), 1);
    EXPECT_EQ(u->ww, 1080);
    EXPECT_EQ(u->hh, 1920);
    EXPECT_EQ(u->w, 540);
    EXPECT_EQ(u->h, 960);
    EXPECT_DOUBLE_EQ(u->uis, 1.92);  // min(0.0018 x 1080, 0.001 x 1920)
    EXPECT_DOUBLE_EQ(u->fonts, 0.7 * 1.92);
    EXPECT_EQ(u->page, PAGE_INTRO);
    for (int p = 0; p < UI_PAGES; ++p) {
        EXPECT_EQ(u->pagef[p], p == PAGE_INTRO ? 1 : 0) << p;
        EXPECT_EQ(u->pageBackSpeed[p], p == PAGE_LAB || p == PAGE_SETTINGS ? 0.05 : 0.1) << p;
        EXPECT_EQ(u->pageBack[p], p == PAGE_INFO ? 5 : p == PAGE_SHARE ? 6 : 0) << p;
    }
    EXPECT_EQ(u->pageName[PAGE_MAIN], "Main menu");
    EXPECT_EQ(u->pageName[PAGE_SHARE], "Share");
    EXPECT_EQ(u->buttonPage, 2);
    EXPECT_EQ(u->normalUi, 1);
    EXPECT_EQ(u->donatCornsSnd, -1);
    EXPECT_EQ(u->leveltitleshow, 1);

    // Carousels: worlds every 0.4 x 1080 px, upgrades every 0.7 x min(0.3 x 1920, 0.5 x 1080).
    EXPECT_DOUBLE_EQ(u->worldscroll.round, 432);
    // Six worlds leave five gaps, so the last sits at 5 x 432 = 2160; the seven upgrades likewise
    // end at 6 x 378 = 2268.
    EXPECT_DOUBLE_EQ(u->worldscroll.xlength, 5 * 432.0);
    EXPECT_DOUBLE_EQ(u->upgradescroll.round, 378);
    EXPECT_DOUBLE_EQ(u->upgradescroll.ylength, 6 * 378.0);
    EXPECT_DOUBLE_EQ(u->m2, 0.24 * 1080);
    EXPECT_DOUBLE_EQ(u->matescroll.ylength, -u->m2) << "no mate is counted yet";
    // With no shop order the carousel holds the first pot alone.
    EXPECT_EQ(u->skinscroll.xlength, 0);
    EXPECT_EQ(u->potsList, std::vector<double>{0});
    EXPECT_EQ(u->updateAvaliableLab.size(), 5u);
}

TEST_F(Create, TheBadgesAreCountedAtCreation) {
    // The fixture's menu counted its badges while every upgrade was maxed, so a new one must be
    // made after the progress changes. Upgrade 0 at level 0 costs exactly the 100 held.
    rt::destroy(u);
    global.SECURE_MONEY = 100;
    global.SECURE_UPGRADES[0] = 0;
    u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
    EXPECT_EQ(u->updateAvaliable[2], 1);
    EXPECT_EQ(u->updateAvaliableLab[0], 1);
}

TEST_F(Create, TheMenuObjectStepsAfterTheRunControllerAndDrawsInTheDrawEnd) {
    u->page = PAGE_MAIN;
    rt::Runtime& r = rt::runtime();
    input::begin_frame();
    r.run_logic_phases();
    r.run_draw_phases();
    input::end_frame();
    // The run controller's begin step has advanced the clock this frame; the menu used it.
    EXPECT_GT(global.TA, 0);
    // Both values match only if the menu read TA after the controller set it.
    EXPECT_NEAR(u->pagef[PAGE_INTRO], 1 - 0.1 * global.TA, 1e-12);
    EXPECT_NEAR(u->elasticButtonF, 0.05 * global.TA, 1e-12);
}

}  // namespace
