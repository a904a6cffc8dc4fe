#pragma once
// The game's global variables, global.NAME, with the game's own names. Each subsystem
// keeps its share in one part (core/globals/*.hpp); a test resets them all at once.

#include "core/globals/clock.hpp"
#include "core/globals/gameplay.hpp"
#include "core/globals/models.hpp"
#include "core/globals/progress.hpp"
#include "core/globals/render.hpp"
#include "core/globals/services.hpp"
#include "core/globals/story.hpp"
#include "core/globals/tables.hpp"
#include "core/globals/text.hpp"
#include "core/globals/ui.hpp"

struct Globals : GlobalsClock, GlobalsTables, GlobalsProgress, GlobalsText, GlobalsModels,
                 GlobalsGameplay, GlobalsRender, GlobalsUi, GlobalsStory, GlobalsServices {};

extern Globals global;

// Every global back to its initial value.
void reset_globals();
