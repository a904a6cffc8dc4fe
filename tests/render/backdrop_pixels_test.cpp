// The backdrop pass drawn on an offscreen GL context with the generated art, read back.

#include "render_fixture.hpp"

#include "core/models.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "platform/io/files.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "support/gl_context.hpp"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int W = 180, H = 320;

int channel_distance(const gfx::Pixel& p, int colour) {
    return std::max({std::abs(p.r - gfx::colour_red(colour)), std::abs(p.g - gfx::colour_green(colour)),
                     std::abs(p.b - gfx::colour_blue(colour))});
}

}  // namespace

class BackdropPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        skip_reason = start_offscreen_gl(64, 64);
        if (skip_reason.empty()) skip_reason = load_generated_art();
        if (!skip_reason.empty()) return;
        reset_globals();
        set_model_source(default_model_source());
        init_models();
        models = static_cast<GlobalsModels&>(global);
    }
    static void TearDownTestSuite() { gfx::shutdown(); }

    void SetUp() override {
        if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
        setup_scene_runtime(gfx::Backend::gl, W, H);
        static_cast<GlobalsModels&>(global) = models;
        c = rt::create<oController>(0, 0);
        bg = rt::first<oBackground>();
        rt::for_each<oPalm>([](oPalm& p) { rt::destroy(&p); });  // a floor with only what a test puts on it
        global.T = global.FT = global.GT = 0;
        frame = gfx::surface_create(W, H);
    }
    void TearDown() override {
        if (!skip_reason.empty()) return;
        floor_targets(false);
        gfx::surface_free(frame);
        end_game_runtime();
    }

    // The camera of the title (level at 360) or of the menu (looking down the road).
    void title_camera() { set_camera(0, 0, 360, 0, 300, 360); }
    void menu_camera() { set_camera(0, 0, 100, 0, 300, 0); }
    void set_camera(double cx, double cy, double cz, double tx, double ty, double tz) {
        global.camx = cx, global.camy = cy, global.camz = cz;
        global.tarx = tx, global.tary = ty, global.tarz = tz;
        global.camfov = 65, global.upvx = 0, global.upvz = 1;
    }
    // World w at time t: colours recomputed, then one frame of draw begin and the pass.
    gfx::Bytes draw(int w, double t) {
        global.world = w;
        hooks().render.rebuild_floor();
        bg->stime = w;
        bg->localTime = t - w;
        bg->colorsPause = 0;
        bg->step();
        gfx::surface_set_target(frame);
        gfx::reset_state();
        gfx::clear(c->bsod ? 0x820000 : c->fogcol);
        c->draw_begin();
        bg->draw();
        stop3d();
        gfx::flush();
        gfx::surface_reset_target();
        return gfx::surface_read_pixels(frame);
    }
    static gfx::Pixel at(const gfx::Bytes& px, int x, int y) {
        size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    static double brightness(const gfx::Bytes& px, int y0, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x) {
                gfx::Pixel p = at(px, x, y);
                sum += p.r + p.g + p.b;
            }
        return sum / ((y1 - y0) * W);
    }

    static inline std::string skip_reason;
    static inline GlobalsModels models;
    oController* c = nullptr;
    oBackground* bg = nullptr;
    int frame = -1;
};

TEST_F(BackdropPixels, SkyGradientRunsFromBackToFog) {
    title_camera();
    gfx::Bytes px = draw(0, 1.5);  // no sun, moons or stars at 1.5
    ASSERT_FALSE(px.empty());
    int horizon = static_cast<int>(c->horizon);
    EXPECT_LE(channel_distance(at(px, W / 2, 0), c->backcol), 6);
    EXPECT_LE(channel_distance(at(px, W / 2, horizon / 4), merge_colour(c->backcol, c->fogcol, 0.25)), 8);
}

TEST_F(BackdropPixels, StarsShowAtNightAndOnlyAtHighQuality) {
    title_camera();  // world 5 has the same black sky all day
    double night = brightness(draw(5, 0), 0, H / 3);
    double day = brightness(draw(5, 1.5), 0, H / 3);
    global.QUALITY = 0;
    double low = brightness(draw(5, 0), 0, H / 3);
    EXPECT_GT(night, day + 10);
    EXPECT_GT(night, low + 5);
}

TEST_F(BackdropPixels, SunShowsExceptInTheTunnelWorld) {
    set_camera(0, 0, 100, 0, 300, 300);  // looking up at the evening sun
    double t = 2.7, d = (t - 3.25) * 45 * 3.14159265358979 / 180;
    ScreenPoint sun = xy3dto2d(0, 8000 * std::cos(d), -8000 * std::sin(d));
    ASSERT_TRUE(sun.visible);
    ASSERT_GT(sun.y3d, 0);
    gfx::Bytes with = draw(0, t);
    gfx::Pixel p = at(with, static_cast<int>(sun.x3d), static_cast<int>(sun.y3d));
    EXPECT_GT(channel_distance(p, merge_colour(c->backcol, c->fogcol, sun.y3d / c->horizon)), 40);
    gfx::Bytes tunnel = draw(3, t);
    gfx::Pixel q = at(tunnel, static_cast<int>(sun.x3d), static_cast<int>(sun.y3d));
    EXPECT_LE(channel_distance(q, merge_colour(c->backcol, c->fogcol, sun.y3d / c->horizon)), 8);
}

TEST_F(BackdropPixels, GlitchPaintsTheBlueScreen) {
    title_camera();
    c->bsod = 1;
    gfx::Bytes px = draw(0, 1.5);
    EXPECT_LE(channel_distance(at(px, 2, 1), 0x820000), 2);
    EXPECT_EQ(c->fogcol, 0xFF5555);
}

TEST_F(BackdropPixels, FloorTargetsHoldGlowsAndShadowsOpaque) {
    menu_camera();
    auto* bullet = rt::create<oBullet>(100, 500);
    bullet->color = 0x0000FF;
    bullet->model = 91;
    auto* obstacle = rt::create<oObstacle>(-150, 800);
    obstacle->shadow = 2;
    draw(0, 2.0);  // shadows lie round and centred at time 2
    ASSERT_TRUE(gfx::surface_exists(bg->real_light_surf));
    ASSERT_TRUE(gfx::surface_exists(bg->real_shadow_surf));
    gfx::Pixel glow = gfx::surface_get_pixel(bg->real_light_surf, 100 + 384, 500);
    EXPECT_GT(glow.r, 40);
    EXPECT_LT(glow.g + glow.b, 20);
    gfx::Pixel dark = gfx::surface_get_pixel(bg->real_light_surf, 384, 1650);
    EXPECT_LE(channel_distance(dark, 0), 2);  // no flash: the light target adds nothing
    gfx::Pixel shade = gfx::surface_get_pixel(bg->real_shadow_surf, -150 + 384, 800);
    gfx::Pixel plain = gfx::surface_get_pixel(bg->real_shadow_surf, 384, 1650);
    EXPECT_LE(channel_distance(plain, bg->fcol), 2);
    EXPECT_LT(shade.r + shade.g + shade.b, plain.r + plain.g + plain.b - 60);
    for (int s : {bg->real_light_surf, bg->real_shadow_surf})
        for (auto [x, y] : {std::pair{0, 0}, std::pair{484, 500}, std::pair{767, 2047}})
            EXPECT_EQ(gfx::surface_get_pixel(s, x, y).a, 255) << s << " " << x << "," << y;
    // Quality below 3 frees them through the quality hook; the next high-quality frame makes them again.
    hooks().render.floor_targets(false);
    EXPECT_FALSE(gfx::surface_exists(bg->real_light_surf));
    EXPECT_EQ(bg->real_shadow_surf, -1);
    draw(0, 2.0);
    EXPECT_TRUE(gfx::surface_exists(bg->real_light_surf));
}

TEST_F(BackdropPixels, BulletGlowLandsWhereTheProjectionPutsIt) {
    menu_camera();
    gfx::Bytes before = draw(0, 2.0);
    auto* bullet = rt::create<oBullet>(60, 500);
    bullet->color = 0x0000FF;
    bullet->model = 91;
    gfx::Bytes after = draw(0, 2.0);
    ScreenPoint p = xy3dto2d(60, 500, 0);
    ASSERT_TRUE(p.visible);
    gfx::Pixel a = at(after, static_cast<int>(p.x3d), static_cast<int>(p.y3d));
    gfx::Pixel b = at(before, static_cast<int>(p.x3d), static_cast<int>(p.y3d));
    EXPECT_GT(a.r - b.r, 20);
    // Mirrored: the glow of +x lies left of the centre.
    EXPECT_LT(p.x3d, W / 2);
}

TEST_F(BackdropPixels, LowQualityDrawsOnTheFloorWithoutTargets) {
    menu_camera();
    global.QUALITY = 0;
    auto* bullet = rt::create<oBullet>(60, 500);
    bullet->color = 0x0000FF;
    bullet->model = 91;
    gfx::Bytes px = draw(0, 2.0);
    EXPECT_FALSE(gfx::surface_exists(bg->real_light_surf));
    ScreenPoint p = xy3dto2d(60, 500, 0);
    gfx::Pixel a = at(px, static_cast<int>(p.x3d), static_cast<int>(p.y3d));
    EXPECT_GT(a.r, a.b);
}

// The floor's lean drawing leaves out draws that change nothing (a blob faded to nothing, one
// wholly outside the floor targets, the flash rectangle of a black flash) and draws the blobs
// into the targets with a shader of their own. The frame must read back the same drawn
// either way.
TEST_F(BackdropPixels, LeftOutFloorDrawsChangeNothing) {
    struct Case {
        const char* name;
        double quality;
    };
    for (const Case& k : {Case{"targets", 3}, Case{"straight onto the floor", 0}}) {
        SCOPED_TRACE(k.name);
        menu_camera();
        global.QUALITY = k.quality;
        auto* faded = rt::create<oBullet>(0, 1900);  // alpha 0.19 - 0.0001 y = 0
        faded->color = 0x0000FF;
        faded->model = 91;
        auto* beside = rt::create<oBullet>(-900, 400);  // off the targets' x -384..384
        beside->color = 0x00FF00;
        beside->model = 91;
        auto* old = rt::create<oExplosion>(60, 300);  // alpha 0.75 - 0.3 t < 0
        old->t = 3;
        old->color = 0xFF0000;
        auto* lit = rt::create<oBullet>(40, 500);  // one that does draw
        lit->color = 0xFF00FF;
        lit->model = 91;
        floor_lean_drawing(false);
        gfx::Bytes all = draw(0, 2.0);
        floor_lean_drawing(true);
        gfx::Bytes skipped = draw(0, 2.0);
        ASSERT_EQ(all.size(), skipped.size());
        int differing = 0;
        for (size_t i = 0; i < all.size(); i += 4)  // colours; the frame's alpha is not shown
            differing += all[i] != skipped[i] || all[i + 1] != skipped[i + 1] || all[i + 2] != skipped[i + 2];
        EXPECT_EQ(differing, 0);
        for (rt::Instance* i : std::initializer_list<rt::Instance*>{faded, beside, old, lit}) rt::destroy(i);
        rt::runtime().end_frame();
    }
}
