#include "core/startup_splash.hpp"
#include "fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "support/gl_context.hpp"

namespace {

// One second of 8-bit mono silence.
std::string silent_wav() {
    const uint32_t rate = 8000, n = rate;
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { w += char(v & 0xFF); w += char(v >> 8); };
    u32(36 + n);
    w += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(rate); u32(rate); u16(1); u16(8);
    w += "data";
    u32(n);
    w += std::string(n, char(128));
    return w;
}

class Splash : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gfx::InitOptions o;
        o.backend = gfx::Backend::null;
        gfx::init(o);
        // The two sounds of the splash, on the simulated backend.
        auto assets = dir_ / "assets";
        std::filesystem::create_directories(assets);
        std::ofstream(assets / "tv.wav", std::ios::binary) << silent_wav();
        std::ofstream(assets / "sounds.json") << R"({"sounds": [
            {"number": 1000, "name": "sndTvOn", "file": "tv.wav"},
            {"number": 1001, "name": "sndIntroLevelScream", "file": "tv.wav"}]})";
        audio::Options ao;
        ao.assets_dir = assets.string();
        ao.backend = audio::Backend::simulated;
        audio::init(ao);
        global.w = 550;
        global.h = 980;
        global.soundsGain = 0.5;
    }
    void TearDown() override {
        audio::shutdown();
        gfx::shutdown();
        CoreTest::TearDown();
    }
    static std::vector<std::string> playing() {
        std::vector<std::string> out;
        for (const auto& v : audio::voices()) out.push_back(audio::sound_name(v.sound) + "@" + std::to_string(v.gain));
        return out;
    }

    struct Run {
        int tv_on_draw = 0, scream_draw = 0, handover_draw = 0;
    };
    // Draws the splash frame by frame at a fixed frame time until it hands over.
    // The draw on which each sound starts is read from what the audio layer plays.
    Run run(double frame_seconds) {
        Run out;
        app::set_frame_seconds(frame_seconds);
        rt::create<oSplashScreen>(0, 0);
        for (int draw = 1; draw <= 200 && !out.handover_draw; ++draw) {
            app::run_frame();
            for (const std::string& v : playing()) {
                if (!out.tv_on_draw && v.rfind("sndTvOn", 0) == 0) out.tv_on_draw = draw;
                if (!out.scream_draw && v.rfind("sndIntroLevelScream", 0) == 0) out.scream_draw = draw;
            }
            if (!rt::first<oSplashScreen>()) out.handover_draw = draw;
        }
        return out;
    }
};

TEST_F(Splash, SoundsAndHandOverFollowGameTimeAt60Fps) {
    global.introLevel = 1;
    Run r = run(1.0 / 60);
    EXPECT_EQ(r.tv_on_draw, 22);    // GT 11, the first above 10
    EXPECT_EQ(r.scream_draw, 27);   // GT 16, the first above 15
    EXPECT_EQ(r.handover_draw, 41); // GT 30
    // Each once, at the sound gain.
    EXPECT_EQ(playing(), (std::vector<std::string>{"sndTvOn@0.500000", "sndIntroLevelScream@0.500000"}));
    EXPECT_EQ(rt::count<rt::Instance>(), 1);
    EXPECT_TRUE(rt::runtime().exists(static_cast<int>(KindId::oController)));
    EXPECT_DOUBLE_EQ(global.GT, 30);
    // Only the game clock runs before the run controller.
    EXPECT_EQ(global.TA, 0);
    EXPECT_EQ(global.FT, 0);
    EXPECT_EQ(global.FTA, 0);
    EXPECT_EQ(global.GTA, 0);
}

TEST_F(Splash, FourTickFramesPlayTheTvOnEarlierAndNoScreamWithoutTheIntroLevel) {
    global.introLevel = 0;
    Run r = run(0.1);
    EXPECT_EQ(r.tv_on_draw, 14);  // GT 4, 8, 12
    EXPECT_EQ(r.scream_draw, 0);
    EXPECT_EQ(r.handover_draw, 19);  // GT 32 on the 8th counted draw
}

TEST_F(Splash, CreationSetsItsUnits) {
    auto* s = rt::create<oSplashScreen>(0, 0);
    EXPECT_DOUBLE_EQ(s->uis, 0.98);  // min(0.0018 * 550, 0.001 * 980)
    EXPECT_DOUBLE_EQ(s->s, 16 * 0.98);
    EXPECT_EQ(s->frames, 0);
}

TEST(SplashLook, ClearColourAndFlareGrowth) {
    struct { double GT, white; int colour; } cases[] = {
        {0, 0, 0x000000}, {9, 0, 0x000000}, {20, 0, 0x000000},
        {25, 0.25, 0x404040},  // a quarter of white
        {30, 1, 0xFFFFFF}, {32, 1, 0xFFFFFF},  // a slow last draw lands past 30: still white
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(splash_white(c.GT), c.white) << c.GT;
        EXPECT_EQ(splash_clear_colour(c.GT), c.colour) << c.GT;
    }
    EXPECT_DOUBLE_EQ(splash_flare_t(20), 1);
    EXPECT_NEAR(splash_flare_t(30), 5.0625, 1e-12);
}

}  // namespace

namespace {

// The splash as the GL backend draws it: the clear colour and the additive flare at the centre.
class SplashPixels : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A 16 x 16 flare with its origin at its centre.
        auto assets = dir_ / "assets";
        std::filesystem::create_directories(assets / "pages");
        if (std::string why = start_offscreen_gl(108, 192, false); !why.empty()) GTEST_SKIP() << why;
        // Opaque only in its middle 4 x 4 pixels, so that the grown flare leaves the corners alone.
        gfx::Bytes flare(16 * 16 * 4, 255);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x < 6 || x > 9 || y < 6 || y > 9) flare[(y * 16 + x) * 4 + 3] = 0;
        gfx::png_write((assets / "pages/page0.png").string(), 16, 16, flare);
        std::ofstream(assets / "sprites.json") << R"({"pages": ["pages/page0.png"], "sprites": [
            {"number": 1, "name": "sFlare", "width": 16, "height": 16, "xorigin": 8, "yorigin": 8,
             "frames": [{"page": 0, "x": 0, "y": 0, "w": 16, "h": 16}]}]})";
        ASSERT_TRUE(gfx::load_sprite_manifest(assets.string()));
        global.w = 108;
        global.h = 192;
        gfx::set_application_surface_size(108, 192);
    }
    void TearDown() override {
        gfx::shutdown();
        CoreTest::TearDown();
    }
    // Runs one frame with the drawing layer around the draw phases; the pixels of the screen.
    gfx::Bytes frame() {
        rt::Runtime& r = rt::runtime();
        r.run_logic_phases();
        gfx::begin_frame();
        r.run_draw_phases([] { gfx::begin_gui(); });
        gfx::end_frame();
        gfx::Bytes px = gfx::read_frame_pixels();
        r.end_frame();
        return px;
    }
    static int grey_at(const gfx::Bytes& px, int x, int y) {
        gfx::Size s = gfx::drawable_size();
        return px[(static_cast<size_t>(y) * s.w + x) * 4];
    }
};

TEST_F(SplashPixels, BlackAtFrame20AndAQuarterWhiteAtGameTime25) {
    app::set_frame_seconds(1.0 / 60);
    rt::create<oSplashScreen>(0, 0);
    gfx::Bytes px;
    for (int f = 1; f <= 20; ++f) px = frame();
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(grey_at(px, 2, 2), 0);
    for (int f = 21; f <= 36; ++f) px = frame();
    ASSERT_DOUBLE_EQ(global.GT, 25);
    gfx::Size s = gfx::drawable_size();
    EXPECT_NEAR(grey_at(px, 2, 2), 64, 2);              // a quarter of white
    EXPECT_EQ(grey_at(px, s.w / 2, s.h / 2), 255);      // the flare adds up to white
}

}  // namespace
