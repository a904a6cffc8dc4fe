#pragma once
// The backdrop pass's parts, each in oBackground's context.

#include "render/oBackground.hpp"

// The sun and its two flares for the current time and world (or the Worlds carousel).
void draw_sun(oBackground& b);
// The floor mesh of global.world, frozen until the next world change.
void rebuild_floor(oBackground& b);
// Advances the skyline time and rewrites the skyline mesh.
void rebuild_equalizer(oBackground& b);
// The floor layers of worlds 1, 2 and 3.
void before_effect_usa(oBackground& b);
void before_effect_tokyo(oBackground& b);
void before_effect_ice_tunnel(oBackground& b);
// Runs the world's floor layer when it is due at this point (when: 1 after the floor, 0 after
// the glow and shadows).
void run_before_effect(oBackground& b, int when);
// Every popcorn pickup that is not golden corn, as an upright sprite.
void draw_popcorn();
// The lab room and its monitor, and the presses on the monitor (render/lab.cpp).
void draw_lab(double pagefade, double tables);

// The floor glow and shadows with the frame's flash colour.
void floor_composite(oBackground& b, int flash);
void draw_floor_lights();
void draw_floor_shadows(const oBackground& b);
// Creates (quality 3) or frees the two floor targets.
void floor_targets(bool create);
constexpr int FLOOR_TARGET_W = 768, FLOOR_TARGET_H = 2048;
// Whether the floor draws lean: it leaves out the draws that change no pixel (a blob of
// alpha 0 or wholly outside its target, the flash rectangle of a black flash) and draws the
// blobs into the targets with their own small shader. On by default; off only to check that
// the picture is the same and to measure what it saves.
void floor_lean_drawing(bool lean);
