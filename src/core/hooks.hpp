#pragma once
// Calls from a subsystem into later ones. An earlier folder never includes a later one's
// headers: each later subsystem fills its group of hooks in its register function, and
// until then every hook does nothing (or gives its neutral value), so the earlier
// subsystems run on their own. One group per filling subsystem, in src/core/hooks/.

#include "core/hooks/gameplay.hpp"
#include "core/hooks/render.hpp"
#include "core/hooks/services.hpp"
#include "core/hooks/story.hpp"
#include "core/hooks/ui.hpp"

struct Hooks {
    GameplayHooks gameplay;
    RenderHooks render;
    UiHooks ui;
    StoryHooks story;
    ServicesHooks services;
};

// The hooks of the running game.
Hooks& hooks();
// Every hook back to its do-nothing default.
void reset_hooks();
