#include "render_fixture.hpp"

#include "gameplay/actors/oHero.hpp"
#include "platform/input/input.hpp"
#include "render/backdrop.hpp"
#include "render/colors.hpp"

#include <cmath>

namespace {

int mix(int a, int b, double f) { return merge_colour(a, b, f); }

}  // namespace

class ColoursTest : public RenderTest {
protected:
    // The frame colours for world w at day-clock time t, recomputed now.
    void at(int w, double t) {
        global.world = w;
        if (auto* u = rt::first<oUIState>()) u->worldroll = w;
        bg->stime = w;
        bg->localTime = t - w;
        bg->colorsPause = 0;
        bg->step();
    }
};

TEST(ColourArithmetic, SumsAndHues) {
    struct Sum {
        int a, b;
        double k;
        int expect;
    } sums[] = {
        {0x102030, 0x010203, 1, 0x112233},
        {0xF0F0F0, 0x202020, 1, 0xFFFFFF},   // each channel capped at 255
        {0x808080, 0x808080, 0.5, 0xC0C0C0},
        {0x0000FF, 0x000010, 0, 0x0000FF},
    };
    for (const Sum& s : sums) {
        EXPECT_EQ(add_colors_coef(s.a, s.b, s.k), s.expect) << std::hex << s.a << " " << s.b;
        if (s.k == 1) {
            EXPECT_EQ(add_colors(s.a, s.b), s.expect);
        }
    }
    EXPECT_EQ(make_color_hsv_old(0, 255, 255), 0x0000FF);   // hue 0 is red
    EXPECT_EQ(make_color_hsv_old(100, 0, 200), 0xC8C8C8);   // no saturation: grey of the value
    EXPECT_EQ(make_color_hsv_old(77, 255, 0), 0);
    // Any real hue wraps into 0..255, negative ones too.
    for (double h : {-171.0, 85.0 + 256, 85.0 + 256 * 3, -171.0 - 512})
        EXPECT_EQ(make_color_hsv_old(h, 255, 255), make_color_hsv_old(85, 255, 255)) << h;
    int green = make_color_hsv_old(85, 255, 255);
    EXPECT_EQ(gfx::colour_green(green), 255);
    EXPECT_LE(gfx::colour_red(green) + gfx::colour_blue(green), 8);
    // A colour's own hue, saturation and value give it back.
    for (int col : {0x2200FF, 0x7FF8FF, 0xB46AA3, 0x1ED6FD})
        EXPECT_EQ(make_color_hsv_old(colour_get_hue(col), colour_get_saturation(col), colour_get_value(col)) & 0xF0F0F0,
                  col & 0xF0F0F0)
            << std::hex << col;
}

TEST_F(ColoursTest, KeyRowsByWorldAndTime) {
    struct Case {
        int world;
        double time;
        int acol, skycol, fcol, mcol, fog, back;
    } cases[] = {
        {0, 2.0, 0xB46AA3, 0xDB8FFF, 0xFEFEFF, 0xF6FF05, 0xFFFC00, 0xC375FF},
        {1, 0.0, 0x664600, 0xF71A25, 0x9F4F00, 0x9F4F00, 0x400106, 0xD33D02},  // terrain = floor
        {4, 3.0, 0xAC3C7E, 0x69160D, 0xFB5E83, 0xFF03D3, 0xFA06EC, 0xFF2A5C},
        {5, 1.0, 0, 0, 0, 0, 0x808080, 0},
    };
    for (const Case& k : cases) {
        at(k.world, k.time);
        SCOPED_TRACE(testing::Message() << "world " << k.world << " time " << k.time);
        EXPECT_EQ(global.acol, k.acol);
        EXPECT_EQ(global.skycol, k.skycol);
        EXPECT_EQ(bg->fcol, k.fcol);
        EXPECT_EQ(bg->mcol, k.mcol);
        EXPECT_EQ(c->fogcol, k.fog);
        EXPECT_EQ(c->backcol, k.back);
    }
    // At 3.5 the rows are phase 3 and phase 0 (the ceiling wraps), half way.
    at(0, 3.5);
    EXPECT_EQ(global.acol, mix(0x5E2558, 0xA40557, 0.5));
    EXPECT_EQ(c->fogcol, mix(0xFE0072, 0xA302FF, 0.5));
    // The ice tunnel looks the same all day.
    for (double t : {0.3, 1.7, 3.9}) {
        at(3, t);
        EXPECT_EQ(global.acol, 0xE83A05);
        EXPECT_EQ(bg->fcol, 0xF5FD9F);
    }
}

TEST_F(ColoursTest, LockedWorldIsBlackInGreyFog) {
    c->level = 11;  // worlds 0 and 1 open
    at(2, 2.4);
    EXPECT_EQ(global.acol, 0);
    EXPECT_EQ(global.skycol, 0);
    EXPECT_EQ(bg->fcol, 0);
    EXPECT_EQ(bg->mcol, 0);
    EXPECT_EQ(c->fogcol, 0x808080);
    EXPECT_EQ(c->backcol, 0);
    at(1, 2.0);
    EXPECT_EQ(global.acol, 0x373737);
}

TEST_F(ColoursTest, ShadowStrengthFollowsTheAmbient) {
    at(0, 2.0);
    EXPECT_NEAR(bg->salpha, (1 - 0xB4 / 255.0 * 0.8) * 0.6, 1e-9);  // value of 0xB46AA3 is 0xB4
    EXPECT_EQ(bg->darkacol, mix(0xB46AA3, 0, 0.5));
}

TEST_F(ColoursTest, MusicWhitensOnRecomputeStepsWithoutBuildingUp) {
    global.mad = 1;
    at(0, 2.0);
    const int acol = global.acol, back = c->backcol;
    EXPECT_EQ(back, 0xFFFFFF);
    EXPECT_EQ(bg->fcol, 0xFFFFFF);
    EXPECT_EQ(acol, mix(0xB46AA3, 0xFFFFFF, 0.25));
    EXPECT_EQ(global.skycol, mix(0xDB8FFF, 0xFFFFFF, 0.5));
    // colorsPause runs 2, 1, 0 and the recompute gives the same colours again.
    std::vector<double> pauses;
    for (int i = 0; i < 6; ++i) {
        bg->step();
        pauses.push_back(bg->colorsPause);
        EXPECT_EQ(global.acol, acol);
    }
    EXPECT_EQ(pauses, (std::vector<double>{1, 0, 2, 1, 0, 2}));
}

TEST_F(ColoursTest, HitsTurnTheSceneRed) {
    c->camdmg = 1;
    c->camdmgLong = 1;
    at(0, 2.0);
    EXPECT_EQ(global.acol, 0x0000FF);
    EXPECT_EQ(bg->fcol, 0x0000FF);
    EXPECT_EQ(c->backcol, 0x0000FF);
    EXPECT_EQ(c->fogcol, 0xFFFC00);  // the fog keeps its colour
    c->camdmg = 0.125;               // the last quarter of the heavy hit fades
    at(0, 2.0);
    EXPECT_EQ(global.acol, mix(0xB46AA3, 0x0000FF, 0.5));
    // A light hit pulses by the hero's flash, strongest in its middle.
    c->camdmg = 0.1;
    c->camdmgLong = 0;
    oHero* h = rt::first<oHero>();
    h->damaged = 0.125;
    at(0, 2.0);
    EXPECT_EQ(global.acol, 0x0000FF);
}

TEST_F(ColoursTest, DayClockRunsAndStopsOnLevel50) {
    running_clock();
    at(0, 1.0);
    double t0 = bg->time;
    for (int i = 0; i < 60; ++i) bg->step();
    EXPECT_NEAR(bg->time - t0, 0.025, 1e-9);  // one phase per 40 s
    c->level = 50;
    c->play = 1;
    at(0, 1.999);
    for (int i = 0; i < 300; ++i) bg->step();
    EXPECT_EQ(bg->time, 2);
    c->play = 0;
    bg->step();
    EXPECT_GT(bg->time, 2);
}

TEST_F(ColoursTest, Keypad5FastForwardsTheDay) {
    at(0, 1.0);
    double before = bg->localTime;
    input::script::key_down(101);
    input::begin_frame();
    bg->step();
    input::script::key_up(101);
    input::begin_frame();
    EXPECT_NEAR(bg->localTime - before, 0.05, 1e-9);
}

TEST_F(ColoursTest, BrainFormCyclesTheHue) {
    running_clock();
    global.GT = 10;  // a hue shift of 60
    oHero* h = rt::first<oHero>();
    h->brainformdur = 10;
    h->brainform = 5;  // the middle: the whole cycle weighs in
    at(0, 2.0);
    EXPECT_EQ(global.acol, make_color_hsv_old(colour_get_hue(0xB46AA3) + 60, colour_get_saturation(0xB46AA3),
                                              colour_get_value(0xB46AA3)));
}

// --- the backdrop's meshes and width ---

TEST_F(ColoursTest, FloorMeshPerWorld) {
    // Tiles 100, 50, 100, 200, 50, 100 units: columns 2n + 1, rows reaching past y 3000.
    const int expect[WORLD_COUNT] = {9 * 31 * 6, 17 * 61 * 6, 9 * 31 * 6, 5 * 16 * 6, 17 * 61 * 6, 9 * 31 * 6};
    for (int w = 0; w < WORLD_COUNT; ++w) {
        hooks().render.rebuild_floor();  // no art loaded: the floor sprite has no width
        global.world = w;
        hooks().render.rebuild_floor();
        EXPECT_EQ(bg->fwidth, 256) << w;
        EXPECT_EQ(gfx::vertex_buffer_count(bg->floorVbuff), expect[w]) << w;
    }
    bg->fwidth = 0;  // a width that would divide by zero keeps the 256-pixel tile
    rebuild_floor(*bg);
    EXPECT_EQ(bg->fwidth, 256);
}

TEST_F(ColoursTest, SkylineWidthFollowsTheScreen) {
    EXPECT_EQ(bg->xedge, 1300);
    rebuild_equalizer(*bg);
    EXPECT_EQ(gfx::vertex_buffer_count(bg->equalVbuff), 3 * 13 * 6);
    int buffer = bg->equalVbuff;
    rebuild_equalizer(*bg);
    EXPECT_EQ(bg->equalVbuff, buffer);  // rewritten in place
    // A turn to landscape.
    global.w = 1334;
    global.h = 750;
    global.camratio = 1334.0 / 750;
    bg->step();
    EXPECT_EQ(bg->xedge, 3900);
    rebuild_equalizer(*bg);
    EXPECT_EQ(gfx::vertex_buffer_count(bg->equalVbuff), 3 * 39 * 6);
}
