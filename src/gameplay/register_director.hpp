#pragma once
// The director, the enemies, the projectiles and the obstacles for the runtime and the runner.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_director(rt::Runtime& r, rt::Registry& reg);
