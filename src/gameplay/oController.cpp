#include "gameplay/oController.hpp"

#include "core/clock.hpp"
#include "gameplay/actors/oHero.hpp"

void oController::begin_step() { advance_frame_clock(ssSlomo, VRF, VRT); }

// Stand-in for the run controller's creation: only the hero, which lives for the launch.
void oController::create() {
    if (!rt::exists<oHero>()) rt::create<oHero>(0, 150);
}

// Stand-ins, once per drawn frame: the hero's wound stage when its ring is due, then every
// body's sky-fall timers and draw handler (the opaque pass takes these over).
void oController::draw_begin() {
    redraw_hero_wounds();
    walk_bodies_standin();
}
