#pragma once
// The pieces every game fixture starts from: a runtime with nothing of an earlier test left
// in it, the game's catalogue tables, and the simulated sound device over the generated sounds.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/tables.hpp"
#include "platform/audio/audio.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"

#include <string>

// No instances, kinds or registrations, fresh globals and hooks, no window size left by a
// turned screen, the random numbers where a new process starts them, and the game's kinds
// defined: a test sees the same start whether it runs alone or after others. The caller
// registers the folders it tests.
inline rt::Runtime& fresh_game_runtime() {
    rt::Runtime& r = rt::runtime();
    r.reset();
    sys::set_window_size(0, 0);
    sys::random_set_seed(1);
    rt::registry().clear();
    reset_globals();
    reset_hooks();
    define_game_kinds(r);
    return r;
}

// The end of a test's game: its instances gone, the hooks back at their defaults, the sound
// device shut.
inline void end_game_runtime() {
    rt::runtime().reset();
    reset_hooks();
    audio::shutdown();
}

// The catalogue tables as start-up reads them: flames, pots, upgrades, mates and worlds.
inline void load_game_tables() {
    init_flames();
    init_skins();
    init_upgrades();
    init_mates();
    init_worlds();
}

// The sounds of the generated assets (or of `assets`) on the simulated backend.
inline void start_simulated_audio(const std::string& assets = std::string(BRV_BINARY_DIR) + "/assets") {
    audio::Options ao;
    ao.assets_dir = assets;
    ao.backend = audio::Backend::simulated;
    audio::set_log([](const std::string&) {});
    audio::init(ao);
}
