#pragma once
// Scene rendering's classes, hooks, scripts and dump fields.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_render(rt::Runtime& r, rt::Registry& reg);
