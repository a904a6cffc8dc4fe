#pragma once
// Set-up shared by the benchmarks that draw a busy scene made directly: the drawing thread's
// CPU clock, the built assets beside the benchmark, and a fresh game runtime on a
// 750 x 1334 frame past the intro, with the run's kinds, models and simulated audio.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/models.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"
#include "render/register_render.hpp"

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

}  // namespace bench
