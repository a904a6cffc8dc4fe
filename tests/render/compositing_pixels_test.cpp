// Frame compositing on an offscreen GL context: a known picture in the main render target,
// presented through the looks, read back from the screen.

#include "render_fixture.hpp"

#include "gameplay/actors/oHero.hpp"
#include "render/compositing.hpp"
#include "support/gl_context.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int W = 96, H = 160;

gfx::Pixel at(const gfx::Bytes& px, int x, int y) {
    size_t i = (static_cast<size_t>(y) * W + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// The picture: blue above, yellow below, a white square in the middle.
void paint_frame(int top, int bottom) {
    gfx::set_blend_enable(false);
    gfx::draw_rectangle_colour(0, 0, W, H / 2, gfx::Corners::all(top), false, 1);
    gfx::draw_rectangle_colour(0, H / 2, W, H, gfx::Corners::all(bottom), false, 1);
    gfx::draw_rectangle_colour(W / 2 - 10, H / 2 - 10, W / 2 + 10, H / 2 + 10, gfx::Corners::all(gfx::WHITE), false, 1);
    gfx::set_blend_enable(true);
}

void save(const gfx::Bytes& px, const char* name) {
    std::filesystem::path dir = std::filesystem::path(BRV_BINARY_DIR) / "test_shots";
    std::filesystem::create_directories(dir);
    gfx::png_write((dir / name).string(), W, H, px);
}

}  // namespace

class CompositingPixels : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string why = start_offscreen_gl(W, H); !why.empty()) GTEST_SKIP() << why;
        gfx::set_log_sink([](const std::string&) {});
        setup_scene_runtime(gfx::Backend::gl, W, H);
        c = rt::create<oController>(0, 0);
        c->introWhite = 0;
        c->pfx = 0;
        global.SLOMO = 1;
        global.camratio = static_cast<double>(W) / H;
        global.T = global.FT = global.GT = global.GTA = 0;
    }
    void TearDown() override {
        if (!gfx::initialised()) return;
        end_game_runtime();
        gfx::shutdown();
    }
    // One frame: the picture into the main render target, then the controller's GUI draw.
    gfx::Bytes frame(int top = 0xFF0000, int bottom = 0x00FFFF) {
        gfx::begin_frame();
        paint_frame(top, bottom);
        hooks().render.threat_pass();  // the draw phase switches the automatic drawing off
        gfx::begin_gui();
        hooks().render.frame_compositing();
        gfx::end_frame();
        return gfx::read_frame_pixels();
    }
    oController* c = nullptr;
};

TEST_F(CompositingPixels, BothLooksOffShowTheFrameUnchanged) {
    gfx::Bytes px = frame();
    ASSERT_EQ(px.size(), static_cast<size_t>(W * H * 4));
    for (auto [x, y, colour] : {std::tuple{5, 5, 0xFF0000}, {5, H - 5, 0x00FFFF}, {W / 2, H / 2, 0xFFFFFF}}) {
        gfx::Pixel p = at(px, x, y);
        EXPECT_EQ(p.r, gfx::colour_red(colour)) << x << "," << y;
        EXPECT_EQ(p.g, gfx::colour_green(colour)) << x << "," << y;
        EXPECT_EQ(p.b, gfx::colour_blue(colour)) << x << "," << y;
    }
}

TEST_F(CompositingPixels, SlowMotionTurnsTheFrameRed) {
    c->adrenalineDraw = 1;
    c->adrenaline = 1;
    global.SLOMO = 0.4;  // full strength at level 1 (0.5 with no charge in use)
    c->adrenalineUsedFactor = 1;
    gfx::Bytes px = frame();
    save(px, "slow_motion.png");
    EXPECT_NEAR(c->adrenalineFactor, 1, 1e-9);
    gfx::Pixel top = at(px, 5, 5), bottom = at(px, 5, H - 5);
    EXPECT_GT(top.r, top.b);     // blue became red
    EXPECT_GT(bottom.r, bottom.g);
    EXPECT_GT(top.r + top.g + top.b, 0);
}

TEST_F(CompositingPixels, CamcorderLookStaysCloseToTheFrame) {
    c->pfx = 1;
    gfx::Bytes px = frame();
    save(px, "camcorder.png");
    gfx::Pixel p = at(px, W / 2, H / 2);
    EXPECT_GT(p.r + p.g + p.b, 500);  // the white square survives the grain and offsets
    gfx::Pixel b = at(px, 5, 30);
    EXPECT_GT(b.b, b.r + 60);
}

TEST_F(CompositingPixels, WarpAtTwoAndAHalfDistortsAndThreeIsWhite) {
    c->warptime = 2.5;
    gfx::Bytes px = frame();
    save(px, "warp_2_5.png");
    // The frame went through the warp: no longer its two flat halves at the quarter points.
    gfx::Pixel p = at(px, W / 2, H / 4);
    EXPECT_GT(p.r + p.g + p.b, 0);
    EXPECT_FALSE(p.r == 0 && p.g == 0 && p.b == 255);
    EXPECT_EQ(c->warpsurf >= 0, true);
    c->warptime = 3;
    px = frame();
    gfx::Pixel w = at(px, 5, 5);
    EXPECT_EQ(w.r + w.g + w.b, 3 * 255);
    EXPECT_LT(c->warpsurf, 0);  // freed as soon as the warp leaves 2..3
}

TEST_F(CompositingPixels, VrShowsTheTwoEyesSideBySide) {
    global.VR = 1;
    c->VRF = 0;
    frame(0x0000FF, 0x0000FF);  // left eye: red, kept aside
    c->VRF = 1;
    gfx::Bytes px = frame(0x00FF00, 0x00FF00);  // right eye: green, then both shown
    save(px, "vr_pair.png");
    gfx::Pixel l = at(px, W / 4, H / 4), r = at(px, 3 * W / 4, H / 4);
    EXPECT_GT(l.r, 200);
    EXPECT_LT(l.g, 60);
    EXPECT_GT(r.g, 200);
    EXPECT_LT(r.r, 60);
    global.VR = 0;
}
