#pragma once
// Registers the gameplay area: its kinds' classes, scripts, dump fields and the hooks it serves.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_gameplay(rt::Runtime& r, rt::Registry& reg);
// The pickups, mates, abilities, adrenaline and level progression (register_progression.cpp);
// register_gameplay calls it.
void register_progression(rt::Runtime& r, rt::Registry& reg);
// The developer tools (register_developer.cpp).
void register_developer(rt::Runtime& r, rt::Registry& reg);
