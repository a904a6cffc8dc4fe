#pragma once
// A fresh runtime with the game's kinds, the render classes and the null drawing backend, and
// one opaque-pass object made directly. Tests add the bodies and obstacles they need.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/oDrawObstacles.hpp"
#include "render/register_render.hpp"
#include "support/fresh_game.hpp"

#include <gtest/gtest.h>

class OpaqueTest : public ::testing::Test {
protected:
    virtual gfx::Backend backend() const { return gfx::Backend::null; }
    void SetUp() override {
        gfx::InitOptions o;
        o.backend = backend();
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        o.shader_dir = BRV_SOURCE_DIR "/shaders";
        ASSERT_TRUE(gfx::init(o)) << gfx::last_error();
        rt::Runtime& r = fresh_game_runtime();
        register_gameplay(r, rt::registry());
        register_render(r, rt::registry());
        global.FT = 1.0 / 60;
        global.T = 1;
    }
    void TearDown() override {
        rt::runtime().reset();
        reset_hooks();
        gfx::shutdown();
    }
    oDrawObstacles* pass() {
        if (auto* d = rt::first<oDrawObstacles>()) return d;
        return rt::create<oDrawObstacles>(0, 0);
    }
};
