#pragma once
// A fresh game for each story test: the kinds, the gameplay and story areas registered, the
// English texts, the banks and the cast built, a run controller and a hero, silent
// simulated sound with the game's sounds, the null drawing backend and a temporary data
// folder. frame() runs one step and the draw phases at a chosen frame step.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/text/language.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/random.hpp"
#include "story/characters.hpp"
#include "story/dialogs.hpp"
#include "story/oDialog.hpp"
#include "render/oAlphaDraw.hpp"
#include "story/register_story.hpp"

#include <gtest/gtest.h>

#include "support/fresh_game.hpp"
#include "support/test_folder.hpp"

#include <filesystem>
#include <string>

// The real run controller and hero with their handlers after creation held still: the dialog
// tests set the taps, the positions and the run state themselves, and the controller's and
// hero's own steps are tested with the gameplay.
struct StillController : oController {
    void step() override {}
    void draw_begin() override {}
    void draw() override {}
    void draw_gui() override {}
};
struct StillHero : oHero {
    void step() override {}
    void end_step() override {}
    void draw() override {}
};

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_data_folder("story");
        rt::Runtime& r = fresh_game_runtime();
        kits::reset();
        kits::tracker::init("test");
        register_gameplay(r, rt::registry());
        register_story(r, rt::registry());
        r.register_class<StillController>();
        r.register_class<StillHero>();
        r.register_class<oAlphaDraw>();  // the dialog's end asks the transparent pass for the brainform ring
        set_language(0, false);
        init_dialogs();
        init_characters();
        sys::random_set_seed(7);
        start_simulated_audio();
        gfx::InitOptions go;
        go.backend = gfx::Backend::null;
        go.width = 1080;
        go.height = 1920;
        go.shader_dir = std::string(BRV_SOURCE_DIR) + "/shaders";
        gfx::init(go);
        global.w = 1080;
        global.h = 1920;
        ctl = rt::create<oController>(0, 0);
        ctl->play = 1;
        ctl->level = 2;
        ctl->dialogsFinished = 1;
        ctl->moveIntro = 1;
        // The controller's creation makes the menu object's record and the hero.
        hero = rt::first<oHero>();
        ui = rt::first<oUIState>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(ui, nullptr);
        ui->page = 0;  // in play
        ui->ww = 1080;
        ui->hh = 1920;
        ui->uis = 1;
    }
    void TearDown() override {
        end_game_runtime();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // One frame of TA ticks (1 at 60 fps, 2 at 30 fps) at a slow-motion factor.
    void frame(double TA = 1, double slomo = 1) {
        global.TA = TA;
        global.SLOMO = slomo;
        global.T = TA * slomo;
        global.FT = global.T / 60;
        global.FTA = TA / 60;
        global.GT += global.T;
        global.GTA += TA;
        rt::Runtime& r = rt::runtime();
        r.run_phase(rt::Phase::step);
        r.run_phase(rt::Phase::draw_begin);
        r.run_phase(rt::Phase::draw_end);
        hooks().story.draw_dialog_skip();  // the menu object's dialog layer (no menus linked here)
        r.end_frame();
        audio::update(TA / 60);
        ctl->mediumtap = 0;
    }
    // Frames until the predicate holds; the number of frames run, or -1 when it never did.
    template <class F>
    int frames_until(int max, F&& pred, double TA = 1, double slomo = 1) {
        for (int i = 1; i <= max; ++i) {
            frame(TA, slomo);
            if (pred()) return i;
        }
        return -1;
    }
    void tap() {
        ctl->mediumtap = 1;
        frame();
    }
    // A tap that goes on: the interpreter runs the next commands in the following step.
    void tap_on() {
        tap();
        frame();
    }
    oDialog* dlg() const { return rt::first<oDialog>(); }
    // Starts a fixture stream as the level-start dialog of the current level.
    oDialog* play(DialogScript s, double changeMusic = 0, double nextLevel = 0) {
        global.DIALOGS[static_cast<size_t>(ctl->level)] = std::move(s);
        EXPECT_TRUE(start_dialog(0, changeMusic, nextLevel));
        return dlg();
    }
    // Runs the fade-in to its end (black exactly 1).
    void faded_in() {
        ASSERT_GT(frames_until(60, [&] { return dlg() && dlg()->black == 1; }), 0);
    }

    std::filesystem::path dir_;
    oController* ctl = nullptr;
    oHero* hero = nullptr;
    oUIState* ui = nullptr;
};
