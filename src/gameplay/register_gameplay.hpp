#pragma once
// Registers the gameplay area: its kinds' classes, scripts, dump fields and the hooks it serves.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_gameplay(rt::Runtime& r, rt::Registry& reg);
