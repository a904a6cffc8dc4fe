/*
 * Exercises the opaque pass and the look and timing helpers around it with concrete numbers on the
 * null backend. In the list tests, instances are created first, end_step sorts them into lists of
 * handles, and draw then walks those lists, adding the hero for that frame. The helper tests
 * instead call a function directly and compare its result or the fields it changed. Both kinds
 * read the clock from global.FT and global.T, which the fixture sets again before each test, so a
 * test may change them without restoring them.
 */
#include "opaque_fixture.hpp"

#include "core/startup.hpp"
#include "render/draw_characters.hpp"
#include "render/oBackground.hpp"

#include <cmath>

namespace {

using Ids = std::vector<rt::InstanceId>;

// Takes each id from the handle itself without resolving the instance, and keeps list order, so a
// comparison checks order as well as membership.
template <class T>
Ids ids(const std::vector<rt::Handle<T>>& list) {
    Ids out;
    for (const auto& h : list) out.push_back(h.id());
    return out;
}

// A body's damaged value picks the list and creation order decides the place within it, except
// that mates follow the enemies.
TEST_F(OpaqueTest, ListsSortBodiesAndObstaclesInRuntimeOrderEnemiesBeforeMates) {
    auto* mate = rt::create<oMate>(0, 0);  // made first, listed after every enemy
    auto* plain = rt::create<oEnemy>(0, 0);
    auto* hit = rt::create<oEnemy>(0, 0);
    hit->damaged = 0.25;
    auto* laser = rt::create<oEnemyLaser>(0, 0);
    auto* eye = rt::create<oEnemyRapid>(0, 0);
    auto* hitLaser = rt::create<oEnemyLaser>(0, 0);
    hitLaser->damaged = 0.1;
    auto* hitMate = rt::create<oMate>(0, 0);
    hitMate->damaged = 0.2;
    auto* column = rt::create<oColumn>(0, 0);
    auto* hitColumn = rt::create<oColumn>(0, 0);
    hitColumn->damaged = 0.25;

    oDrawObstacles* d = pass();
    d->end_step();
    EXPECT_EQ(ids(d->normalList), (Ids{plain->id(), laser->id(), eye->id(), mate->id()}));
    EXPECT_EQ(ids(d->damagedList), (Ids{hit->id(), hitLaser->id(), hitMate->id()}));
    // An undamaged laser is in three lists at once: normal, laser and eye. The hit laser, at
    // damaged 0.1, must be in the damaged list alone.
    EXPECT_EQ(ids(d->normalLaserList), (Ids{laser->id()}));
    EXPECT_EQ(ids(d->normalEyeList), (Ids{laser->id(), eye->id()}));
    EXPECT_EQ(ids(d->normalObstaclesList), (Ids{column->id()}));
    EXPECT_EQ(ids(d->damagedObstaclesList), (Ids{hitColumn->id()}));

    // Rebuilt from nothing: a recovered enemy moves back and nothing is listed twice.
    hit->damaged = 0;
    // The second end step must clear before it fills: four normal bodies plus the recovered one
    // give 5, and three damaged less one give 2. Appending to the old lists would give 9 normal
    // entries.
    d->end_step();
    EXPECT_EQ(d->normalList.size(), 5u);
    EXPECT_EQ(d->damagedList.size(), 2u);
}

// Each end step moves the scroll by fspeed times T, here 6 * 0.5 = 3, so two steps from zero reach
// -6.
TEST_F(OpaqueTest, SideTerrainScrollFallsByForwardSpeedEveryEndStep) {
    oDrawObstacles* d = pass();
    global.fspeed = 6;
    global.T = 0.5;
    d->end_step();
    d->end_step();
    EXPECT_DOUBLE_EQ(d->vgy, -6);
}

TEST_F(OpaqueTest, BodyDestroyedAfterTheEndStepIsSkippedByTheDraw) {
    auto* a = rt::create<oEnemy>(0, 0);
    auto* b = rt::create<oEnemyLaser>(0, 0);
    auto* o = rt::create<oColumn>(0, 0);
    oDrawObstacles* d = pass();
    d->end_step();
    rt::destroy(a);
    rt::destroy(b);
    rt::destroy(o);
    gfx::begin_frame();
    d->draw();  // must not touch the destroyed instances
    gfx::end_frame();
    // The entry stays in the list until the next end step, so index 0, the first enemy, is still
    // there but its handle resolves to null.
    EXPECT_EQ(d->normalList[0].get(), nullptr);
}

// Rows are filled by position, so the order of the fields matters. died comes last with a default
// so that rows for a living hero can leave it out.
struct PlacementCase {
    double damaged, camdmgLong, disrupted, brainformScale;
    HeroPlacement expected;
    double died = 0;
};

TEST_F(OpaqueTest, HeroPlacementByDamageHeavyHitCornAndBrainform) {
    // A higher disrupted value is earlier in the corned state: 2.5 still counts as damaged, while
    // 2.2 is already a corn flash. Death overrides the rest, and a brainform scale of 1 or more
    // removes the hero even when it is undamaged.
    const PlacementCase cases[] = {
        {0, 0, 0, 0, HeroPlacement::normal},
        {0.2, 0, 0, 0, HeroPlacement::damaged},
        {0.2, 1, 0, 0, HeroPlacement::normal},        // a heavy hit keeps the normal colours
        {0.2, 0, 2.5, 0, HeroPlacement::damaged},     // first 0.8 s of the corned state
        {0.2, 0, 1.0, 0, HeroPlacement::corn_flash},  // later: silhouette only
        {0.2, 0, 2.2, 0, HeroPlacement::corn_flash},
        {0.2, 0, 0, 0.5, HeroPlacement::damaged},
        {0.2, 0, 0, 1, HeroPlacement::none},          // full brainform: in neither list
        {0, 0, 0, 1.2, HeroPlacement::none},
        {0, 0, 0, 0, HeroPlacement::none, 1},         // dead: no face, no silhouette
        {0.2, 0, 0, 0, HeroPlacement::none, 1},
        {0.2, 1, 0, 0, HeroPlacement::none, 1},
    };
    for (const auto& k : cases) {
        // The hero is a plain local, never registered with the runtime, so the placement has to
        // follow from its fields and the heavy hit value passed in.
        oHero h;
        h.damaged = k.damaged;
        h.disrupted = k.disrupted;
        h.brainformScale = k.brainformScale;
        h.died = k.died;
        EXPECT_EQ(hero_placement(h, k.camdmgLong), k.expected)
            << "damaged " << k.damaged << " long " << k.camdmgLong << " disrupted " << k.disrupted << " brainform "
            << k.brainformScale << " died " << k.died;
    }
}

TEST_F(OpaqueTest, HeroJoinsTheListsForOneFrameOnly) {
    auto* hero = rt::create<oHero>(0, 150);
    oDrawObstacles* d = pass();
    d->end_step();
    gfx::begin_frame();
    d->draw();
    gfx::end_frame();
    ASSERT_EQ(d->normalList.size(), 1u);
    EXPECT_EQ(d->normalList[0].id(), hero->id());
    hero->damaged = 0.25;
    // The end step drops the hero that the previous draw added; the next draw then places it again
    // by its current damage. Without that clearing it would sit in both lists.
    d->end_step();
    EXPECT_TRUE(d->normalList.empty());
    d->draw();
    EXPECT_TRUE(d->normalList.empty());
    ASSERT_EQ(d->damagedList.size(), 1u);
    // A corn flash is a silhouette for this frame and is taken out again.
    hero->disrupted = 1;
    d->end_step();
    d->draw();
    EXPECT_TRUE(d->damagedList.empty());
}

TEST_F(OpaqueTest, ArrivingBodyLandsOnceWithOneLandingAndLeavingBodyGoesAbove02) {
    for (double fps : {60.0, 30.0, 15.0}) {
        global.FT = 1 / fps;
        auto* b = rt::create<oEnemy>(0, 0);
        b->skyfall = 0.2;
        b->skyfallSign = 1;
        int landings = 0;
        // A fall of 0.2 s takes about 12 frames at 60 fps and 3 at 15 fps. The many frames left
        // over prove that a landed body does not land again.
        for (int f = 0; f < 100; ++f) {
            double before = b->skyfall;
            advance_skyfall(*b);
            if (before > 0 && b->skyfall == 0) ++landings;
        }
        EXPECT_EQ(landings, 1) << fps;
        EXPECT_EQ(b->skyfall, 0);

        b->skyfallSign = 0;  // cleared: starts to leave
        int frames = 0;
        double before = 0;
        // skyfall now climbs from 0, and before keeps the last value ahead of the removal. The
        // frame cap ends the loop if the body is never removed.
        while (b->alive() && frames < 100) {
            before = b->skyfall;
            advance_skyfall(*b);
            ++frames;
        }
        EXPECT_FALSE(b->alive()) << fps;
        // The two bounds pin the removal to one frame: the value before it had not passed 0.2,
        // apart from rounding in the sum, and one more FT takes it over.
        EXPECT_LE(before, 0.2 + 1e-12) << "removed on the first frame above 0.2 at " << fps;
        EXPECT_GT(before + global.FT, 0.2);
    }
}

TEST_F(OpaqueTest, SkyfallBeamDrawRemovesLeavingBodyFromTheFrame) {
    auto* b = rt::create<oEnemy>(0, 0);
    // One frame at 60 fps adds about 0.0167, giving 0.2117, so a single draw is enough to cross
    // 0.2.
    b->skyfall = 0.195;
    b->skyfallSign = 0;
    oDrawObstacles* d = pass();
    d->end_step();
    gfx::begin_frame();
    d->draw();
    gfx::end_frame();
    EXPECT_FALSE(rt::runtime().find(b->id()));
}

TEST_F(OpaqueTest, ObstacleFlashLasts16thSecondAndScaleReturnsTo1AtAnyFrameRate) {
    for (double fps : {60.0, 30.0, 15.0}) {
        global.FT = 1 / fps;
        oObstacle o;
        o.damaged = 0.25;
        int frames = 0;
        bool pulsed = false;
        while (o.damaged > 0 && frames < 1000) {
            obstacle_flash_frame(o);
            if (o.damaged > 0 && o.scale != 1) pulsed = true;
            ++frames;
        }
        EXPECT_EQ(o.damaged, 0);
        EXPECT_EQ(o.scale, 1) << fps;
        // Going from 0.25 to 0 in a sixth of a second means a fall of 1.5 per second. At 15 fps
        // that is 0.1 a frame, so 3 frames or 0.2 s, which is why one frame of tolerance is
        // allowed.
        EXPECT_NEAR(frames / fps, 1.0 / 6, 1 / fps + 1e-9) << fps;
        if (fps == 60) EXPECT_TRUE(pulsed);
    }
}

TEST_F(OpaqueTest, HpBarFadesInOverAQuarterSecondHoldsAndFadesOut) {
    struct Case {
        double t, c, sf;
    };
    const double half = std::sin(M_PI / 4);
    // c follows a quarter sine over the first and last 0.25 s, and sf is 0.5 + 0.5 * c. Halfway
    // through either fade c is about 0.707 and sf about 0.854.
    const Case cases[] = {{0, 0, 0.5},     {0.125, half, 0.5 + 0.5 * half}, {0.25, 1, 1},
                          {1, 1, 1},       {1.875, half, 0.5 + 0.5 * half}, {2, 0, 0.5}};
    for (const auto& k : cases) {
        HpBarLook l = hp_bar_look(2 - k.t);  // 2 after a first hit, falling by a second a second
        EXPECT_NEAR(l.c, k.c, 1e-9) << k.t;
        EXPECT_NEAR(l.sf, k.sf, 1e-9) << k.t;
    }
}

TEST_F(OpaqueTest, ObstacleMaterialPerWorldAndQualityOneRuleAtCreationAndAfterSetQuality) {
    using S = ObstacleShader;
    const std::array<S, 6> high{S::none, S::shiny, S::cubemap, S::cubemap, S::none, S::none};
    const std::array<S, 6> low{S::none, S::glossy_texture, S::none, S::none, S::none, S::none};
    global.QUALITY = 0;
    oDrawObstacles* d = pass();
    EXPECT_EQ(d->obstacleShader, low);  // creation follows set_quality's rule
    set_quality(3);
    EXPECT_EQ(d->obstacleShader, high);
    set_quality(0);
    EXPECT_EQ(d->obstacleShader, low);
    // With the old pass gone, pass() makes a new one. QUALITY is written directly here, so the
    // high table can come only from creation and not from set_quality.
    rt::destroy(d);
    global.QUALITY = 3;
    EXPECT_EQ(pass()->obstacleShader, high);
}

TEST_F(OpaqueTest, WorldTableRows) {
    oDrawObstacles* d = pass();
    EXPECT_EQ(d->tunnel, (std::array<int, 6>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(d->palmm, (std::array<int, 6>{66, 29, 27, 0, 0, -1}));
    EXPECT_EQ(d->palms, (std::array<int, 6>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(d->skybox, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(d->obstacleShaderArgument, (std::array<double, 6>{0, 0, 0.2, 0.4, 0, 0}));
}

// Gameplay gives each roadside prop its model through the render hook: without it every palm
// keeps model -1 and only its floor shadow shows.
TEST_F(OpaqueTest, PropModelAndDayClockReachGameplayThroughTheHooks) {
    const RenderHooks& h = hooks().render;
    for (int w = 0; w < WORLD_COUNT; ++w) EXPECT_EQ(h.palm_model(w), pass()->palmm[static_cast<size_t>(w)]) << w;
    EXPECT_EQ(h.palm_model(0), 66);
    // World numbers just outside the table on either side must give -1, the no-model value,
    // instead of being used as an index.
    EXPECT_EQ(h.palm_model(-1), -1);
    EXPECT_EQ(h.palm_model(WORLD_COUNT), -1);
    EXPECT_EQ(h.day_time(), 0.0);  // no backdrop yet
    oBackground* b = rt::create<oBackground>(0, 0);
    ASSERT_NE(b, nullptr);
    b->time = 3.5;
    EXPECT_EQ(h.day_time(), 3.5);
}

// Sends the model's origin through the matrix, which leaves just the translation: the dolphin's
// place in the world.
gfx::Vec3 dolphin_at(double t, double side) {
    glm::vec4 p = dolphin_matrix(t, side) * glm::vec4(0, 0, 0, 1);
    return {p.x, p.y, p.z};
}

TEST_F(OpaqueTest, DolphinSidesLeapInOppositeDirections) {
    for (double t : {-0.2, 0.0, 0.25, 1.0, 1.2}) {
        gfx::Vec3 a = dolphin_at(t, -1), b = dolphin_at(t, 1);
        EXPECT_NEAR(a.x, -b.x, 1e-3) << t;
        EXPECT_NEAR(a.z, b.z, 1e-3) << t;
        EXPECT_NEAR(a.y, 700, 1e-3);
        EXPECT_NEAR(std::hypot(a.x, a.z + 350), 600, 1e-2);  // on the arc about (0, 700, -350)
    }
    // Each side crosses the road: its start and its end lie on opposite sides.
    for (double side : {-1.0, 1.0}) {
        double start = dolphin_at(-0.2, side).x, end = dolphin_at(1.2, side).x;
        EXPECT_LT(start * end, 0) << side;
    }
    EXPECT_GT(dolphin_at(-0.2, 1).x * dolphin_at(-0.2, -1).x, -1e9);
    // A negative product means opposite signs, so the two sides start across the road from each
    // other and neither starts on its centre line.
    EXPECT_LT(dolphin_at(-0.2, 1).x * dolphin_at(-0.2, -1).x, 0);
}

TEST_F(OpaqueTest, MouthJiggleDecaysWhileOpenAndClearsWhenClosed) {
    oPot b;
    b.drawFace = 1;
    b.mouth = 1;
    b.mouthsn = 2;
    b.mouthjiggle = 1;
    global.FT = 0.25;
    draw_normal_head(b);
    EXPECT_NEAR(b.mouthjiggle, 1 - 1.4 * 0.25, 1e-12);
    // From 0.65 each call takes off 0.35: 0.3, then -0.05 held at 0, then 0 again.
    for (int i = 0; i < 3; ++i) draw_normal_head(b);
    EXPECT_EQ(b.mouthjiggle, 0);  // not below 0
    b.mouthjiggle = 0.5;
    b.mouth = 0.4;  // open only above 0.5
    draw_normal_head(b);
    EXPECT_EQ(b.mouthjiggle, 0);
}

}  // namespace

// The body's picture: the pot model, then the two guns; nothing while hidden or arriving.
TEST_F(OpaqueTest, BodyPictureDrawsPotAndBothGunsOnlyWhenShown) {
    gfx::VertexBuilder vb(gfx::FORMAT_COMMON);
    for (int i = 0; i < 3; ++i) vb.position(i, 0, 0).normal(0, -1, 0).texcoord(0, 0).colour(0x808080, 1);
    int buffer = vb.freeze();
    // Each of the 120 slots holds the same one-triangle buffer, so whichever of these models the
    // body picks, it costs one draw call and the calls count the parts.
    global.MODEL.assign(120, buffer);
    struct Case {
        double drawPot, skyfall, drawGuns;
        int draws;
    } cases[] = {
        {1, 0, 1, 3},    // pot and two guns
        {1, 0, 0, 1},    // no guns
        {0, 0, 1, 0},    // hidden pot: nothing
        {1, 0.1, 1, 0},  // still falling from the sky: nothing
    };
    auto* hero = rt::create<oHero>(0, 150);
    for (const Case& k : cases) {
        hero->drawPot = k.drawPot;
        hero->skyfall = k.skyfall;
        hero->drawGuns = k.drawGuns;
        gfx::begin_frame();
        int before = gfx::frame_stats().draw_calls;
        draw_body_picture(*hero, 1);
        EXPECT_EQ(gfx::frame_stats().draw_calls - before, k.draws)
            << "drawPot " << k.drawPot << " skyfall " << k.skyfall << " guns " << k.drawGuns;
        gfx::end_frame();
    }
}
