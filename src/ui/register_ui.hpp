#pragma once
// Registers the menus: the menu object's class, the hooks that earlier folders call, the
// scripts the runner may call and the fields a state dump writes.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_ui(rt::Runtime& r, rt::Registry& reg);
