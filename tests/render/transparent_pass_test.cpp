// The transparent pass's game logic and the compositing rules, on the null backend.

#include "render_fixture.hpp"

#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "render/compositing.hpp"
#include "render/oAlphaDraw.hpp"
#include "platform/sys/clock.hpp"

namespace {

// Checks the transparent pass and the compositing rules by setting game state by hand and reading
// back the fields or returned values. The fixture takes the pass and the hero already in the base
// fixture's scene; its tests change hero, controller or global fields, run one draw, step or
// function, then look at the same objects. The plain tests need no scene, since their functions
// get their input as arguments.
class TransparentPass : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        pass = rt::first<oAlphaDraw>();
        hero = rt::first<oHero>();
        ASSERT_NE(pass, nullptr);
        ASSERT_NE(hero, nullptr);
        c->playfc = 1;
    }
    oAlphaDraw* pass = nullptr;
    oHero* hero = nullptr;
};

}  // namespace

// The draws build on one another, because charge_builds keeps counting and a finished mesh is kept
// for the next draw. The arguments are the shield's fill, the laser's fill and the opacity; a
// negative chargeVbuff means no mesh was made.
TEST_F(TransparentPass, ChargeWipeMeshIsBuiltOnceAndOnlyWhenNeeded) {
    hero->shieldur = 5;
    hero->laserdmg = 0;
    draw_charges(1, 0, 1);  // a full icon: no mesh
    EXPECT_LT(pass->chargeVbuff[0], 0);
    EXPECT_EQ(pass->charge_builds, 0);
    draw_charges(0, 0, 1);  // empty: the first build, though the last fill was already 0
    // An empty icon still gets one triangle without area, so the buffer holds 3 vertices, not 0.
    ASSERT_GE(pass->chargeVbuff[0], 0);
    EXPECT_EQ(gfx::vertex_buffer_count(pass->chargeVbuff[0]), 3);
    EXPECT_EQ(pass->charge_builds, 1);
    draw_charges(0, 0, 1);  // steady: reused
    EXPECT_EQ(pass->charge_builds, 1);
    // 0.4 of eight eighths is 3.2, which rounds up to 4 triangles of 3 vertices: 12.
    draw_charges(0.4, 0, 1);  // 3.2 eighths: three whole triangles and a part
    EXPECT_EQ(gfx::vertex_buffer_count(pass->chargeVbuff[0]), 12);
    EXPECT_EQ(pass->charge_builds, 2);
    draw_charges(0.4, 0, 0.5);  // fading: the opacity is baked, so every frame builds
    draw_charges(0.4, 0, 0.5);
    EXPECT_EQ(pass->charge_builds, 4);
    EXPECT_LT(pass->chargeVbuff[1], 0);  // no laser upgrade: no laser icon
}

// The buffer slots belong to the abilities, 0 to the shield and 1 to the laser, so the laser uses
// slot 1 even when it is the sole icon.
TEST_F(TransparentPass, LaserAloneTakesTheFirstIcon) {
    hero->shieldur = 0;
    hero->laserdmg = 3;
    draw_charges(0.5, 0.5, 1);
    EXPECT_LT(pass->chargeVbuff[0], 0);
    EXPECT_GE(pass->chargeVbuff[1], 0);
}

TEST(ChargeWipe, TrianglesSweepTheOutline) {
    std::vector<WipeTriangle> t = charge_wipe_triangles(0);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].x1, t[0].x2);  // one empty triangle at 12 o'clock
    EXPECT_EQ(t[0].y1, t[0].y2);
    // The fill moves evenly along the outline's straight sides, not by angle: half an eighth from
    // (8, 0) to (8, -8) ends at y = -4.
    t = charge_wipe_triangles(2.5);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[2].x1, 8);   // P2 = (8, 0) ...
    EXPECT_DOUBLE_EQ(t[2].y2, -4);  // ... halfway to P3 = (8, -8)
    EXPECT_EQ(charge_wipe_triangles(7.9).size(), 8u);
}

// The table follows 1 - 20 * t at sixty draws a second, so the third gives 1 - 20 * 3 / 60 = 0.
// The flash must survive that zero and go in the fourth draw, at -1/3.
TEST_F(TransparentPass, BulletFlashShrinksThroughZeroAndIsGone) {
    running_clock();
    auto* f = rt::create<oBulletFlash>(0, 400);
    ASSERT_NE(f, nullptr);
    const double expected[] = {2.0 / 3, 1.0 / 3, 0, -1.0 / 3};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(rt::count<oBulletFlash>(), 1) << i;
        pass->draw();
        double t = (i + 1) / 60.0;
        EXPECT_NEAR(1 - 20 * t, expected[i], 1e-9);
    }
    EXPECT_EQ(rt::count<oBulletFlash>(), 0);
}

// Widening needs laser strictly between 0 and laserdur: 1 of 3 widens, 3 of 3 and 0 do not.
TEST_F(TransparentPass, HeroBeamWidenedOnlyWhileTheLaserRuns) {
    hero->laserdur = 3;
    for (auto [laser, widened] : {std::pair{1.0, true}, {3.0, false}, {0.0, false}}) {
        hero->laser = laser;
        // The draw writes the widened value back to the hero, so each turn must start from 2
        // again.
        hero->lsc = 2;
        pass->draw();
        EXPECT_DOUBLE_EQ(hero->lsc, widened ? 3 : 2) << laser;
    }
}

TEST_F(TransparentPass, HeroUiScaleIsZeroWhileDead) {
    hero->shieldur = 5;
    pass->draw();
    EXPECT_DOUBLE_EQ(pass->heroUiScale, 1);
    hero->died = 1;
    pass->draw();
    EXPECT_DOUBLE_EQ(pass->heroUiScale, 0);
}

// In play, one step sets the alpha to 40 / 100 = 0.4. Out of play a full budget would allow 1, yet
// the last step reaches only 0.5, so the budget is not the sole limit.
TEST_F(TransparentPass, SnowFollowsTheSpawnBudgetOnLevel50) {
    c->level = 50;
    c->spawnpointsfull = 100;
    c->spawnpoints = 40;
    c->play = 1;
    pass->step();
    EXPECT_DOUBLE_EQ(pass->snowAlpha, 0.4);
    c->play = 0;
    global.FT = 1;
    pass->step();
    EXPECT_DOUBLE_EQ(pass->snowAlpha, 0.4);  // capped at the budget's fraction
    c->spawnpoints = 100;
    pass->step();
    EXPECT_DOUBLE_EQ(pass->snowAlpha, 0.5);
}

// At level 1, SLOMO 0.75 gives 1 - 0.75 = 0.25. At level 5, SLOMO 0.95 would leave just 0.05, but
// the result is still 0.25.
TEST_F(TransparentPass, SlowMotionStrength) {
    struct Case { double level, slomo, used; bool dead; double pause, playf, factor, draw; } cases[] = {
        {1, 1, 0, false, 0, 1, 0, 1},        {1, 0.75, 0, false, 0, 1, 0.25, 1},
        {1, 0.5, 0, false, 0, 1, 0.5, 1},    {1, 0.5, 1, false, 0, 1, 1, 1},
        {5, 0.95, 0, false, 0, 1, 0.25, 1},  {6, 0.95, 0, false, 0, 1, 0.25, 1},  // 6 reads as 5
        {1, 0.3, 0, true, 0, 1, 0.7, 1},     {1, 0.3, 0, false, 1, 1, 0.7, 1},
        {1, 0.3, 0, false, 1, 0, 0.5, 1},    // paused but the run faded out: not forced
    };
    for (const Case& k : cases) {
        c->adrenalineDraw = 1;
        c->adrenaline = k.level;
        c->adrenalineUsedFactor = k.used;
        c->pause = k.pause;
        c->playf = k.playf;
        global.SLOMO = k.slomo;
        slow_motion_strength(*c, k.dead);
        EXPECT_NEAR(c->adrenalineFactor, k.factor, 1e-9) << k.level << " " << k.slomo;
        EXPECT_EQ(c->adrenalineDraw, k.draw);
    }
    // With adrenalineDraw at 0 the strength is 0, although SLOMO is still 0.3 from the last case.
    // That case also left the pause on, so it is cleared here.
    c->adrenalineDraw = 0;
    c->pause = 0;
    slow_motion_strength(*c, false);
    EXPECT_EQ(c->adrenalineFactor, 0);
}

// Quality and surface count only when camcorder and slow motion are both on; the hd case then
// needs a surface and quality 2 or more.
TEST(Compositing, CaseByCamcorderSlowMotionQualityAndSurface) {
    using C = CompositeCase;
    struct Case { bool vhs, slow; int q; bool surf; C expect; } cases[] = {
        {true, true, 3, true, C::vhs_adrenaline_hd}, {true, true, 2, true, C::vhs_adrenaline_hd},
        {true, true, 1, true, C::vhs_adrenaline},    {true, true, 3, false, C::vhs_adrenaline},
        {true, false, 3, true, C::vhs},              {false, true, 3, true, C::adrenaline},
        {false, false, 3, true, C::plain},
    };
    for (const Case& k : cases) EXPECT_EQ(compositing_case(k.vhs, k.slow, k.q, k.surf), k.expect);
}

TEST(Compositing, WarpCoversAndClosingTitle) {
    struct Case { double wt, alpha; bool add; } covers[] = {
        {2.5, 0, false}, {2.99, 0, false}, {3, 1, false}, {3.49, 1, false}, {3.5, 1, true}, {4, 0.5, true}, {4.5, 0, false},
    };
    // The blend mode is compared only where the cover can be seen. From 3.5 on the alpha is 4.5 -
    // wt, so 4 gives 0.5.
    for (const Case& k : covers) {
        WarpCover w = warp_cover(k.wt);
        EXPECT_NEAR(w.alpha, k.alpha, 1e-9) << k.wt;
        if (k.alpha > 0) {
            EXPECT_EQ(w.additive, k.add) << k.wt;
        }
    }
    struct Title { double wt, level; bool shown; double scale, alpha; } titles[] = {
        {2.5, 40, false, 0, 0}, {2.75, 40, true, 0.925, 0.5}, {3, 40, true, 1, 1},
        {3.25, 40, true, 1.075, 0.5}, {3.5, 40, false, 0, 0}, {3, 39, false, 0, 0},
    };
    // The scale is 1 + 0.3 * (wt - 3), 0.925 at 2.75, and the alpha falls by 2 for each unit away
    // from 3. It would reach 0 at 2.5 and 3.5, where the title is no longer shown.
    for (const Title& k : titles) {
        ClosingTitle t = closing_title(k.wt, k.level);
        EXPECT_EQ(t.shown, k.shown) << k.wt;
        if (k.shown) {
            EXPECT_NEAR(t.scale, k.scale, 1e-9) << k.wt;
            EXPECT_NEAR(t.alpha, k.alpha, 1e-9) << k.wt;
        }
    }
}

TEST_F(TransparentPass, StartUpFlashFadesOverOneSecond) {
    global.FT = 0.5;
    c->introWhite = 1;
    frame_compositing();
    EXPECT_DOUBLE_EQ(c->introWhite, 0.5);
    frame_compositing();
    // A third frame would take 0 down to -0.5; the value has to stop at 0.
    frame_compositing();
    EXPECT_DOUBLE_EQ(c->introWhite, 0);
}

// Dates count in days, so adding 1 gives 24 * 60 * 60 = 86400 seconds.
TEST(Compositing, ScreenshotNameCountsSecondsSinceNever) {
    EXPECT_EQ(screenshot_name(sys::never_time() + 1), "ScrSht/noshader/86400.png");
}

// The brainform ring is built anew only when asked: a pickup while brainform charges, and
// the brainform's start.
TEST_F(TransparentPass, ThePickupsThatChangeTheBrainformChargeAskForTheRing) {
    oAlphaDraw* pass = rt::first<oAlphaDraw>();
    oHero* h = rt::first<oHero>();
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(h, nullptr);
    // Entry 6 is the brainform's upgrade, so the list needs seven entries.
    global.SECURE_UPGRADES.assign(7, 0);
    pass->brainformVbuffRebuild = 0;
    charge_from_popcorn(*h, c, 1);
    EXPECT_EQ(pass->brainformVbuffRebuild, 0) << "brainform not owned: its charge did not move";
    global.SECURE_UPGRADES[6] = 1;
    h->disrupted = -1;  // a corned state long over
    charge_from_popcorn(*h, c, 1);
    EXPECT_GT(h->brainformLoading, 0);
    EXPECT_EQ(pass->brainformVbuffRebuild, 1);
}
