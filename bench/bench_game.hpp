#pragma once
// Set-up shared by the benchmarks: the drawing thread's CPU clock, the built assets beside the
// benchmark, a fresh game runtime on a 750 x 1334 frame past the intro, with the run's kinds,
// models and simulated audio, for a busy scene made directly; the whole game's headless
// platform; and, for a whole game played from a save, the runner's platform and its frame.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/models.hpp"
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "game.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/app/app.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/runtime/runtime.hpp"
#include "render/register_render.hpp"
#include "scenario/platform_glue.hpp"
#include "scenario/runner.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace bench {

constexpr int W = 750, H = 1334;

inline double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

inline std::string exe_dir() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

// After gfx::init: loads the assets, registers the game and starts the audio (the run
// controller starts the menu music). The caller creates the oController.
inline void start_game(rt::Runtime& r) {
    std::string assets = exe_dir() + "/assets";
    io::set_assets_dir(assets);
    gfx::load_sprite_manifest(assets);
    r.reset();
    rt::registry().clear();
    reset_hooks();
    reset_globals();
    define_game_kinds(r);
    register_gameplay(r, rt::registry());
    register_render(r, rt::registry());
    audio::Options ao;
    ao.assets_dir = assets;
    ao.backend = audio::Backend::simulated;
    audio::init(ao);
    global.introLevel = 0;
    set_model_source(default_model_source());
    init_models();
    global.w = W;
    global.h = H;
    global.worldsn = 6;
    global.SECURE_LEVEL = 51;
}

// The whole game's platform, headless (null drawing, simulated sound, scripted input), on the
// data folder; the caller starts the scene.
inline void start_headless_app(const std::filesystem::path& data) {
    game::setup();
    app::Options o;
    o.data_dir = data.string();
    o.gl = false;
    o.real_audio = false;
    o.sdl_input = false;
    std::string error;
    app::start_platform(o, error);
}

// The whole game on the runner's platform at 1080 x 1920 with seed 7, from a fresh data folder
// holding the save given as JSON. False, with the benchmark skipped, when the platform does
// not start.
inline bool start_saved_game(benchmark::State& state, const std::filesystem::path& data, bool gl,
                             const std::string& save, const std::string& platform = {}) {
    std::filesystem::remove_all(data);
    scenario::Options opt;
    opt.data_dir = data.string();
    opt.gl = gl;
    opt.seed = 7;
    opt.width = 1080;
    opt.height = 1920;
    if (!platform.empty()) opt.platform = platform;
    std::string error;
    game::setup();
    if (!scenario::glue::start_platform(opt, error)) {
        state.SkipWithError(error.c_str());
        scenario::glue::stop_platform();
        return false;
    }
    encode(save, SAVE_FILE);
    scenario::glue::start_game();
    return true;
}

// Wall milliseconds of one runner frame: its step phases and its drawing.
struct FrameSplit {
    double logic_ms = 0, draw_ms = 0;
};

// One frame as the runner plays it. A GL run reads the frame back, so that llvmpipe's work
// is counted in the frame.
inline FrameSplit runner_frame(bool gl) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    rt::Runtime& r = rt::runtime();
    auto t0 = Clock::now();
    input::begin_frame();
    r.deliver_async();
    r.run_logic_phases();
    auto t1 = Clock::now();
    gfx::begin_frame();
    r.run_draw_phases([] { gfx::begin_gui(); });
    gfx::end_frame();
    r.end_frame();
    input::end_frame();
    audio::update(1.0 / 60);
    scenario::glue::present();
    if (gl) benchmark::DoNotOptimize(gfx::read_frame_pixels());
    return {ms(t1 - t0), ms(Clock::now() - t1)};
}

}  // namespace bench
