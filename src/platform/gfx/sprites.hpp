#pragma once
// Sprites, texture pages and textures.
//
// The sprite manifest, "sprites.json" in the assets folder:
//
//   {
//     "pages": ["pages/page0.png", "pages/page1.png"],
//     "sprites": [
//       {"number": 11, "name": "sNeonSwatch", "width": 64, "height": 64,
//        "xorigin": 32, "yorigin": 32,
//        "frames": [{"page": 0, "x": 0, "y": 0, "w": 64, "h": 64}, ...]},
//       ...
//     ]
//   }
//
// - pages: RGBA PNG files, paths relative to the manifest's folder, top row first. Page i of
//   the list is page number i of the frames.
// - number: the sprite's number (a sprite without a game number takes 1000 or more); name:
//   its name. Both must be unique.
// - width, height: the sprite's size in pixels; xorigin, yorigin: the point of the sprite
//   that lands on the drawing position, in pixels from its top-left corner.
// - frames: at least one; each a rectangle of a page in pixels (x, y from the page's
//   top-left corner). A frame is drawn at its rectangle's size, normally the sprite's.
//   Leave a pixel of padding (or repeat the edge) between frames: drawing samples with
//   linear filtering. A frame that a shader samples with coordinates of its own (a
//   reflection map) should have a page to itself.
//
// A sprite entry with a missing or wrong field, a duplicate number or name, or a frame that
// does not lie inside its page is skipped and reported to the log sink; the others load.

#include "platform/gfx/types.hpp"

#include <string>
#include <string_view>

namespace gfx {

// Replaces the sprites loaded before. False when the manifest cannot be read or is not JSON
// of this shape (then no sprites are loaded); a page that cannot be read only loses the
// sprites that use it.
bool load_sprite_manifest(const std::string& assets_dir);
void clear_sprites();

int sprite_find(std::string_view name);  // -1 when unknown
bool sprite_exists(int sprite);
const std::string& sprite_name(int sprite);  // empty when unknown
int sprite_count();                          // sprites loaded
int sprite_frames(int sprite);   // 0 when unknown
int sprite_width(int sprite);
int sprite_height(int sprite);
int sprite_xorigin(int sprite);
int sprite_yorigin(int sprite);
// The texture page of a frame and the frame's rectangle on it (frame as in frame_index).
int sprite_texture(int sprite, double frame);  // -1 when unknown
UvRect sprite_uvs(int sprite, double frame);

// --- textures ---
// From RGBA pixels, top row first; the pixels are kept to rebuild the texture.
int texture_create(int w, int h, const Bytes& rgba);
int texture_load_png(const std::string& path);  // -1 when unreadable
void texture_free(int texture);
bool texture_exists(int texture);
int texture_width(int texture);
int texture_height(int texture);

// --- PNG files (RGBA, top row first) ---
bool png_read(const std::string& path, int& w, int& h, Bytes& rgba);
bool png_decode(const Bytes& file, int& w, int& h, Bytes& rgba);
bool png_write(const std::string& path, int w, int h, const Bytes& rgba);
// The same picture as PNG file bytes (empty on a bad size).
Bytes png_encode(int w, int h, const Bytes& rgba);

}  // namespace gfx
