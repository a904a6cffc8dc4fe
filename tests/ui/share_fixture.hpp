#pragma once
// The share card over a whole scene: the gameplay, render and menu classes and hooks, the
// run controller with its backdrop, opaque pass and hero, a steady clock, scripted input and
// a fresh data folder. Null drawing unless a test starts GL with the generated art.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/models.hpp"
#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"
#include "render/oBackground.hpp"
#include "render/oDrawObstacles.hpp"
#include "render/register_render.hpp"
#include "support/fresh_game.hpp"
#include "support/gl_context.hpp"
#include "support/test_folder.hpp"
#include "ui/oUI.hpp"
#include "ui/page_share.hpp"
#include "ui/register_ui.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ShareScene : public ::testing::Test {
protected:
    // Starts the drawing layer, then the scene; a test with gl true is skipped without GL.
    void start(bool gl, int w = 750, int h = 1334) {
        dir = fresh_data_folder("share");
        if (gl) {
            if (std::string why = start_offscreen_gl(w, h); !why.empty()) GTEST_SKIP() << why;
            if (std::string why = load_generated_art(); !why.empty()) GTEST_SKIP() << why;
        } else {
            gfx::InitOptions o;
            o.backend = gfx::Backend::null;
            o.width = w;
            o.height = h;
            gfx::set_log_sink([](const std::string&) {});
            ASSERT_TRUE(gfx::init(o));
        }
        rt::Runtime& r = fresh_game_runtime();
        input::reset();
        kits::reset();
        kits::tracker::init("test");
        start_simulated_audio();
        register_gameplay(r, rt::registry());
        register_render(r, rt::registry());
        register_ui(r, rt::registry());
        if (gl) {
            set_model_source(default_model_source());
            init_models();
            init_fonts();
            init_font_offsets();
            set_language(0, false);
        }
        global.introLevel = 0;
        global.w = w;
        global.h = h;
        global.camratio = double(w) / h;
        global.worldsn = 6;
        global.SECURE_LEVEL = 51;
        global.TA = global.T = 1;
        global.FT = global.FTA = 1.0 / 60;
        global.myBirthTime = sys::never_time();
        sys::random_set_seed(7);
        c = rt::create<oController>(0, 0);
        u = ui();
        b = rt::first<oBackground>();
        hero = rt::first<oHero>();
        ASSERT_TRUE(u && b && hero);
        hooks().services.share = [this](double score, bool image) {
            shares += 1;
            shared_score = score;
            shared_image = image;
        };
    }
    void TearDown() override {
        end_game_runtime();
        gfx::shutdown();
        input::reset();
        kits::reset();
        sys::set_os_type(sys::OsType::desktop);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The page fully open, as the page machine leaves it.
    void open_page() {
        u->page = PAGE_SHARE;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[PAGE_SHARE] = u->pagefc[PAGE_SHARE] = 1;
    }
    // One frame of the page's layer, with a medium tap released at (x, y) when tap is set.
    void page_frame(bool tap = false, double x = 0, double y = 0) {
        if (tap) {
            input::script::press(x, y);
            input::begin_frame();
            input::end_frame();
            input::script::release();
        }
        c->mediumtap = tap ? 1 : 0;
        input::begin_frame();
        u->layer_share_page();
        input::end_frame();
        c->mediumtap = 0;
    }
    // Scale of the open page's frame and buttons, and a button's centre.
    double scale() const { return 1.25 * u->uis; }
    double button_x(int i) const { return u->w + (i - 1) * 100 * scale(); }
    double button_y() const { return u->h + 158 * scale(); }

    std::filesystem::path dir;
    oController* c = nullptr;
    oUI* u = nullptr;
    oBackground* b = nullptr;
    oHero* hero = nullptr;
    int shares = 0;
    double shared_score = -1;
    bool shared_image = false;
};
