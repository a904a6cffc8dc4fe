#pragma once
// A fresh run controller on a phone for each test: the kinds and the gameplay area
// registered, every global and hook at its start, scripted input, simulated sound with the
// generated assets, a temporary data folder and a fixed 1/60 s frame.

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/settings.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/app/app.hpp"
#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"

#include <gtest/gtest.h>

#include "support/fresh_game.hpp"
#include "support/test_folder.hpp"

#include <filesystem>
#include <string>

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_data_folder("gameplay");
        rt::Runtime& r = fresh_game_runtime();
        reset_settings();
        kits::reset();
        r.set_first_in_begin_step(static_cast<int>(KindId::oController));
        register_gameplay(r, rt::registry());
        sys::set_os_type(sys::OsType::android);
        input::reset();
        start_simulated_audio();
        set_frame_seconds(1.0 / 60);
        sys::random_set_seed(7);
        global.w = 1080;
        global.h = 1920;
        global.worldsn = 4;
        global.SECURE_LEVEL = 8;
        global.introLevel = 0;
    }
    void TearDown() override {
        end_game_runtime();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The frame step: 1/60 s is T = 1, 1/30 s is T = 2.
    void set_frame_seconds(double s) {
        app::set_frame_seconds(s);
        reset_frame_rate();
    }
    oController& start() {
        rt::runtime().create(0, 0, static_cast<int>(KindId::oController));
        return *controller();
    }
    oHero& hero() { return *rt::first<oHero>(); }
    oUIState& ui() { return *rt::first<oUIState>(); }
    // One frame as the app runs it, without drawing to a device.
    void frame() {
        rt::Runtime& r = rt::runtime();
        input::begin_frame();
        r.deliver_async();
        r.run_logic_phases();
        r.run_draw_phases();
        // The opaque pass (not linked here) runs every body's sky-fall timers once a drawn
        // frame, and draws the bodies the walk leaves to it (their hit flash counts down there).
        rt::for_each<oPot>([](oPot& p) {
            if (!advance_skyfall(p) && (rt::cast<oHero>(&p) || rt::cast<oEnemy>(&p) || rt::cast<oMate>(&p)))
                rt::runtime().perform_draw(&p);
        });
        r.end_frame();
        input::end_frame();
        audio::update(app::frame_seconds());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Starts a run and brings it to normal play (the title intro and the ramp are over).
    oController& in_play() {
        oController& c = start();
        c.intro = 0;
        ui().page = 0;
        run_script("play_button");
        ui().abilitiesRoulette = 0;  // the roulette it deals is the menus' to play; skipped here
        frames(25);
        return c;
    }
    void run_script(const std::string& name, const std::vector<rt::Value>& args = {}) {
        const rt::Script* s = rt::registry().script(name);
        ASSERT_NE(s, nullptr) << name;
        (*s)(args);
    }
    bool file_exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    void remove_file(const std::string& name) const { std::filesystem::remove(dir_ / name); }

    std::filesystem::path dir_;
};
