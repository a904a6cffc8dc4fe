#pragma once
// Registers the bodies, the hero, the projectiles' fields, the effect kinds, the loadout and
// the effect scripts (called from register_gameplay).

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_actors(rt::Runtime& r, rt::Registry& reg);
