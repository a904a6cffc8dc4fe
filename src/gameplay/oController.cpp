#include "gameplay/oController.hpp"

#include "core/clock.hpp"

void oController::begin_step() { advance_frame_clock(ssSlomo, VRF, VRT); }

// --- menus: the run controller makes the one menu object (kind only: ui is a later folder) ---
void oController::create() { rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)); }
