#pragma once
// The HUD's hooks for the earlier subsystems, its runner scripts and its dump fields.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_hud(rt::Runtime& r, rt::Registry& reg);
