#include "gameplay/oController.hpp"

#include "core/clock.hpp"

void oController::begin_step() { advance_frame_clock(ssSlomo, VRF, VRT); }
