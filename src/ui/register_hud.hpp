#pragma once
// The HUD's hooks for the earlier subsystems, its runner scripts and its dump fields.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_hud(rt::Runtime& r, rt::Registry& reg);
// What a rewarded video that played to its end pays on the HUD's side (1 double, 3 revive,
// 4 abilities), until the adverts service grants its rewards itself.
void hud_reward_granted(int kind);
