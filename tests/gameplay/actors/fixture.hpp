#pragma once
// A fresh gameplay world for each test: the kinds and the gameplay area registered, the game
// tables and a fresh progress record, the sounds of the generated assets on the simulated
// backend, a connected pad, a run controller (which creates the hero) and a 60 fps clock.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/particle_store.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/app/app.hpp"
#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/random.hpp"
#include "support/fresh_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

class ActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("brv_actors_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        io::set_data_dir(dir_.string());
        rt::Runtime& r = fresh_game_runtime();
        r.set_first_in_begin_step(static_cast<int>(KindId::oController));
        register_gameplay(r, rt::registry());
        load_game_tables();
        init_secure_data();
        fresh_start();
        global.introLevel = 0;
        global.QUALITY = 3;
        sys::random_set_seed(7);
        start_simulated_audio();
        input::script::connect_pad(0, true);
        input::begin_frame();
        app::set_frame_seconds(1.0 / 60.0);
        set_step(1);
        controller = rt::create<oController>(0, 0);
        hero = rt::first<oHero>();
    }
    void TearDown() override {
        rt::runtime().reset();
        audio::shutdown();
        input::script::connect_pad(0, false);
        input::begin_frame();
        reset_hooks();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The frame clock of one frame of t ticks (without running the controller's clock).
    static void set_step(double t) {
        global.TA = global.T = t;
        global.FT = global.FTA = t / 60;
    }
    // Whole frames: every phase, the controller's clock at 60 fps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt::runtime().run_logic_phases();
            rt::runtime().run_draw_phases();
            // The opaque pass (not linked here) runs every body's sky-fall timers once a drawn
            // frame, and draws the bodies the walk leaves to it (their hit flash counts down there).
            rt::for_each<oPot>([](oPot& p) {
                if (!advance_skyfall(p) && (rt::cast<oHero>(&p) || rt::cast<oEnemy>(&p) || rt::cast<oMate>(&p)))
                    rt::runtime().perform_draw(&p);
            });
            audio::update(1.0 / 60.0);
            rt::runtime().end_frame();
        }
    }
    // A run in the normal mode on an open road: no palms along it.
    void run_on_an_open_road() {
        controller->play = 1;
        controller->normalPlay = 1;
        rt::for_each<oPalm>([](oPalm& p) { rt::destroy(&p); });
    }
    static int popcorn() { return rt::runtime().count(static_cast<int>(KindId::oPopcorn)); }

    // Voices started since the last call, by sound number.
    std::multiset<int> new_sounds() {
        std::multiset<int> out;
        for (const audio::VoiceInfo& v : audio::voices())
            if (seen_.insert(v.voice).second) out.insert(v.sound);
        return out;
    }

    std::filesystem::path dir_;
    oController* controller = nullptr;
    oHero* hero = nullptr;
    std::set<int> seen_;
};
