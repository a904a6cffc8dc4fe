#pragma once
// A fresh runtime with the run controller, the menu state and the hero, the English texts,
// scripted input and the advert stand-in; drawing on the null backend unless a suite opens GL.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/tables.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"
#include "render/oAlphaDraw.hpp"
#include "support/fresh_game.hpp"
#include "support/gl_context.hpp"
#include "ui/oUI.hpp"
#include "ui/register_hud.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class Hud : public ::testing::Test {
protected:
    oController* c = nullptr;
    oUIState* ui = nullptr;
    oHero* hero = nullptr;
    bool video_ready = false, video_running = false;
    std::vector<double> videos_asked;  // the kinds of the videos asked for

    void SetUp() override {
        gfx::set_log_sink([](const std::string&) {});
        if (!gfx::initialised()) {
            gfx::InitOptions o;
            o.backend = gfx::Backend::null;
            gfx::init(o);
        }
        start_simulated_audio();
        rt::Runtime& r = fresh_game_runtime();
        r.register_class<oController>();
        r.register_class<oUI>();
        r.register_class<oHero>();
        r.register_class<oPalm>();
        r.register_class<oBoss>();
        r.register_class<oDamageText>();
        r.register_class<oAlphaDraw>();
        r.register_class<oVtext>();
        kits::reset();
        kits::tracker::init("test");
        input::reset();
        sys::set_os_type(sys::OsType::desktop);
        sys::set_app_paused(false);
        init_titles();
        init_roman();
        set_language_english();
        global.w = 1080;
        global.h = 1920;
        global.TA = global.T = 1;
        global.FT = global.FTA = 1.0 / 60;
        global.soundsGain = 1;
        global.myBirthTime = sys::never_time();
        global.introLevel = 0;
        register_hud(r, rt::registry());
        // The advert service as the menus see it: a video starts while one is ready and
        // raises the loading overlay; ads_playing answers whether it still runs.
        hooks().services.ads_rewarded = [this](double kind) {
            videos_asked.push_back(kind);
            if (!video_ready) return 0.0;
            video_running = true;
            ui->loading = 1;
            return 1.0;
        };
        hooks().services.ads_playing = [this] { return video_running ? 1.0 : 0.0; };
        hooks().services.get_inapp_value = [](double) { return 5.0; };
        c = rt::create<oController>(0, 0);  // makes the menu object and the hero
        ui = rt::first<oUIState>();
        hero = rt::first<oHero>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(hero, nullptr);
        // The geometry of the tests: a 1080 x 1920 portrait screen at GUI unit 1.
        ui->take_size(1080, 1920);
        ui->uis = 1;
        ui->fonts = 0.7;
        hero->hp = hero->hpp = hero->hpmax = 10;
        audio::stop_all();
        c->moveIntro = 1;
    }
    void TearDown() override {
        rt::runtime().reset();
        audio::shutdown();
        input::reset();
        kits::reset();
    }

    // The next frame: the last frame's taps and keys are gone.
    void next_frame() {
        input::end_frame();
        input::begin_frame();
        c->mediumtap = c->quicktap = 0;
        rt::runtime().end_frame();
        global.GTA += global.TA;
    }
    // A medium tap released at (x, y) in the next frame.
    void tap(double x, double y) {
        input::end_frame();
        input::script::press(x, y);
        input::script::release();
        input::begin_frame();
        c->mediumtap = 1;
        rt::runtime().end_frame();
    }
    // The first pointer goes down at (x, y) in the next frame (no release yet).
    void press(double x, double y) {
        input::end_frame();
        input::script::press(x, y);
        input::begin_frame();
        rt::runtime().end_frame();
    }
    void key(int code) {
        input::end_frame();
        input::script::key_down(code);
        input::script::key_up(code);
        input::begin_frame();
        rt::runtime().end_frame();
    }
    void pad(input::PadButton b) {
        input::end_frame();
        input::script::connect_pad(0, true);
        input::script::pad_down(b);
        input::script::pad_up(b);
        input::begin_frame();
        rt::runtime().end_frame();
    }
    // Voices started of a sound (nothing advances the simulated voices, so each stays on).
    static int count_sound(int n) {
        int k = 0;
        for (const auto& v : audio::voices()) k += v.sound == n;
        return k;
    }
    // The web tracker's events as "category/action".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.args.size() >= 2) out.push_back(e.args[0] + "/" + e.args[1]);
        return out;
    }
    bool has_event(const std::string& ev) const {
        auto v = events();
        return std::find(v.begin(), v.end(), ev) != v.end();
    }
};

// The same HUD on an offscreen GL screen of W x H with the generated art, started once for
// the suite; a suite without a GL context or the art skips.
template <int W = 540, int H = 960>
class HudGlTest : public Hud {
protected:
    static inline std::string skip_reason;
    static void SetUpTestSuite() {
        skip_reason = start_offscreen_gl(W, H);
        if (skip_reason.empty()) skip_reason = load_generated_art();
    }
    static void TearDownTestSuite() { gfx::shutdown(); }
    void SetUp() override {
        if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
        Hud::SetUp();
    }
    void TearDown() override {
        if (target >= 0) gfx::surface_free(target);
        Hud::TearDown();
    }
    // For a test that draws texts into a picture of its own: the fonts (the fixture's fresh
    // globals hold none) and a w x h target, freed after the test.
    void fonts_and_target(int w, int h) {
        init_fonts();
        init_font_offsets();
        target = gfx::surface_create(w, h);
    }

    int target = -1;
};
