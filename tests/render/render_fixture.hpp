#pragma once
// A fresh scene for each test: the kinds with the gameplay and render classes and hooks,
// the null drawing backend, a 750 x 1334 portrait screen, every world unlocked, and the run
// controller (which makes the backdrop). The clock stands still unless a test moves it.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/models.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/oBackground.hpp"
#include "render/register_render.hpp"
#include "support/fresh_game.hpp"
#include "support/gl_context.hpp"

#include <gtest/gtest.h>

inline void setup_scene_runtime(gfx::Backend backend, int w, int h) {
    rt::Runtime& r = fresh_game_runtime();
    register_gameplay(r, rt::registry());
    register_render(r, rt::registry());
    r.register_class<oUIState>();  // the menu object stands in as its state record
    start_simulated_audio();  // the run controller starts the menu music
    global.introLevel = 0;
    global.w = w;
    global.h = h;
    global.worldsn = 6;
    global.SECURE_LEVEL = 51;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::InitOptions o;
        o.backend = gfx::Backend::null;
        o.offscreen = true;
        o.width = 750;
        o.height = 1334;
        ASSERT_TRUE(gfx::init(o));
        setup_scene_runtime(gfx::Backend::null, 750, 1334);
        c = rt::create<oController>(0, 0);
        bg = rt::first<oBackground>();
        ASSERT_NE(bg, nullptr);
        still_clock();
    }
    void TearDown() override {
        end_game_runtime();
        gfx::shutdown();
    }
    void still_clock() { global.T = global.FT = global.FTA = global.TA = global.GT = 0; }
    void running_clock() {
        global.T = global.TA = 1;
        global.FT = global.FTA = 1.0 / 60;
    }
    oUIState* menu() {
        if (auto* u = rt::first<oUIState>()) return u;
        return rt::create<oUIState>(0, 0);
    }
    oController* c = nullptr;
    oBackground* bg = nullptr;
};

// The same scene on a small offscreen GL screen with the generated art and models: the models
// load once for the suite and go back into the globals for each test, which starts with the
// run controller made. A suite without a GL context or the art skips.
class GlSceneTest : public ::testing::Test {
protected:
    static constexpr int W = 180, H = 320;

    static void SetUpTestSuite() {
        skip_reason = start_offscreen_gl(W, H);
        if (skip_reason.empty()) skip_reason = load_generated_art();
        if (!skip_reason.empty()) return;
        gfx::set_log_sink([](const std::string&) {});
        reset_globals();
        set_model_source(default_model_source());
        init_models();
        models = static_cast<GlobalsModels&>(global);
    }
    static void TearDownTestSuite() {
        if (gfx::initialised()) gfx::shutdown();
    }
    void SetUp() override {
        if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
        setup_scene_runtime(gfx::Backend::gl, W, H);
        static_cast<GlobalsModels&>(global) = models;
        c = rt::create<oController>(0, 0);
    }
    void TearDown() override {
        if (!skip_reason.empty()) return;
        end_game_runtime();
    }

    static inline std::string skip_reason;
    static inline GlobalsModels models;
    oController* c = nullptr;
};
