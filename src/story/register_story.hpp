#pragma once
// Registers the story area: its kinds, scripts, dump fields and the hooks it serves.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_story(rt::Runtime& r, rt::Registry& reg);
