#include "gameplay/oController.hpp"

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/director.hpp"
#include "platform/gfx/gfx.hpp"

#include <algorithm>
#include <cmath>

// --- scene rendering's stand-ins until run control lands: the aspect, the world of the saved
// level and the backdrop at creation; the camera and the frame's background colour each
// step; the scene lights in draw begin; the start-up flash lowered when nothing composites ---
void oController::create() {
    global.camratio = global.h > 0 ? global.w / global.h : 1;
    level = global.SECURE_LEVEL;
    moveIntro = level > 1 ? 1 : 0;
    rt::runtime().create(0, 0, static_cast<int>(KindId::oBackground));
    global.world = 0;
    change_world(static_cast<int>(std::floor((std::max(level, 1.0) - 1) / 10)));
}

void oController::begin_step() { advance_frame_clock(ssSlomo, VRF, VRT); }

void oController::step() {
    hooks().render.camera_setup();
    gfx::set_background_colour(bsod ? 0x820000 : fogcol);
}

void oController::draw_begin() { hooks().render.scene_lights(); }

void oController::draw_gui() {
    if (!hooks().render.frame_compositing()) introWhite = std::max(introWhite - global.FT, 0.0);
}
