#pragma once
// The top of the game: builds the runtime (kinds, classes, scenes) and the registry of
// scripts and dump fields from every subsystem.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {

// Resets the runtime, the registry and the globals, then registers every subsystem.
void setup();

}  // namespace game
