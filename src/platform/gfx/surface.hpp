#pragma once
// Surfaces: render targets of any size, with depth. Their pictures live only on the GPU:
// after a context loss surface_exists() is false and the owner makes them again.
//
// Setting a target pushes it: the target, viewport, view, projection and world matrix are
// saved, then the viewport covers the surface, the 2D view of (0, 0, w, h) is set and the
// world matrix is the identity. Resetting pops and restores all of them.
//
// Pixels read back come top row first, RGBA.

#include "platform/gfx/types.hpp"

#include <string>

namespace gfx {

// -1 when a side is not within 1..8192 or the GPU refuses.
int surface_create(int w, int h);
// Freeing a surface that is a pushed target takes effect when it is popped.
void surface_free(int surface);
bool surface_exists(int surface);
int surface_width(int surface);   // 0 when missing
int surface_height(int surface);
// The surface's texture, for vertex buffers and shaders; -1 when missing.
int surface_texture(int surface);

bool surface_set_target(int surface);  // false (nothing pushed) when missing
bool surface_reset_target();           // false when nothing is pushed
int surface_target();                  // the current target; -1 for the screen
int target_depth();                    // how many targets are pushed

// Clears the whole current target (every channel, whatever the colour mask) and its depth.
void clear(int colour, double alpha = 1);
void clear_depth();

Bytes surface_read_pixels(int surface);  // empty when missing or with the null backend
Pixel surface_get_pixel(int surface, int x, int y);
bool surface_save_png(int surface, const std::string& path);
// The surface as PNG file bytes; empty when missing or with the null backend.
Bytes surface_png(int surface);

}  // namespace gfx
