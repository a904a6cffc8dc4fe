#pragma once
// A fresh scene for each test: the kinds with the gameplay and render classes and hooks,
// the null drawing backend, a 750 x 1334 portrait screen, every world unlocked, and the run
// controller (which makes the backdrop). The clock stands still unless a test moves it.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/oBackground.hpp"
#include "render/register_render.hpp"

#include <gtest/gtest.h>

inline void setup_scene_runtime(gfx::Backend backend, int w, int h) {
    rt::Runtime& r = rt::runtime();
    r.reset();
    rt::registry().clear();
    reset_hooks();
    reset_globals();
    define_game_kinds(r);
    register_gameplay(r, rt::registry());
    register_render(r, rt::registry());
    r.register_class<oUIState>();  // the menu object stands in as its state record
    audio::Options ao;  // the run controller starts the menu music
    ao.assets_dir = std::string(BRV_BINARY_DIR) + "/assets";
    ao.backend = audio::Backend::simulated;
    audio::set_log([](const std::string&) {});
    audio::init(ao);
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
        rt::runtime().reset();
        reset_hooks();
        audio::shutdown();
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
