#include "core/hooks.hpp"

#include "platform/sys/clock.hpp"

namespace {

Hooks make_defaults() {
    Hooks h;
    auto nothing = [] {};
    h.init_models = nothing;
    h.init_madness = nothing;
    h.controller_level = [] { return 0.0; };
    h.init_dialogs = nothing;
    h.init_characters = nothing;
    h.init_dialogs_english = nothing;
    h.init_dialogs_russian = nothing;
    h.init_dialogs_german = nothing;
    h.init_dialogs_french = nothing;
    h.init_dialogs_japanese = nothing;
    h.init_dialogs_portuguese = nothing;
    h.free_dialogs = nothing;
    h.free_dialogs = nothing;
    h.floor_targets = [](bool) {};
    h.obstacle_shader = [](int, ObstacleShader) {};
    h.ads_init = nothing;
    h.get_secure_time = [] { return sys::never_time(); };
    return h;
}

Hooks g_hooks = make_defaults();

}  // namespace

Hooks& hooks() { return g_hooks; }

void reset_hooks() { g_hooks = make_defaults(); }
