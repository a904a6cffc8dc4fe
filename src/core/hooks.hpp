#pragma once
// Calls from the core into later subsystems (story, services). The core never includes
// their headers: each subsystem fills its hooks in its register function, and until then
// every hook does nothing (or gives its neutral value), so the core runs on its own.

#include "platform/sys/clock.hpp"

#include <functional>
#include <string>

// The obstacle materials that set_quality chooses per world (oDrawObstacles.obstacleShader).
enum class ObstacleShader { none = -1, shiny, cubemap, glossy_texture };

// Every hook starts as its do-nothing (or neutral) default.
struct Hooks {
    // --- gameplay ---
    // oController.level, the level being played; 0 while there is no run controller.
    std::function<double()> controller_level = [] { return 0.0; };

    // --- story: voice banks, cast table, and the dialog builders of each language ---
    std::function<void()> init_dialogs = [] {};
    std::function<void()> init_characters = [] {};
    std::function<void()> init_dialogs_english = [] {};  // also serves Spanish
    std::function<void()> init_dialogs_russian = [] {};
    std::function<void()> init_dialogs_german = [] {};
    std::function<void()> init_dialogs_french = [] {};
    std::function<void()> init_dialogs_japanese = [] {};
    std::function<void()> init_dialogs_portuguese = [] {};
    // Frees every list held in DIALOGS, DIALOGS_BOSS and DIALOGS_OUTRO and sets the slots
    // back to -1; the language switch runs it before a rebuild.
    std::function<void()> free_dialogs = [] {};

    // --- scene rendering: what set_quality switches ---
    // true: creates the floor shadow and floor light targets (768 x 2048) where missing;
    // false: frees them where they exist.
    std::function<void(bool create)> floor_targets = [](bool) {};
    std::function<void(int world, ObstacleShader shader)> obstacle_shader = [](int, ObstacleShader) {};

    // --- services ---
    std::function<void()> ads_init = [] {};
    // The trusted current time (a day-count date), the never-time sentinel until known.
    std::function<double()> get_secure_time = [] { return sys::never_time(); };
};

// The hooks of the running game.
Hooks& hooks();
// Every hook back to its do-nothing default.
void reset_hooks();
