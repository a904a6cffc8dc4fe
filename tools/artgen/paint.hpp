#pragma once
// Shared helpers of the frame painters: the palette, the motif keys, per-pixel fields and
// tileable noise (all integer hashing and plain arithmetic, so the same bytes everywhere).

#include "artgen/sprites.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

constexpr double PI = 3.14159265358979323846;

// The sixteen colours of the sprite table's palette indices.
Rgba palette(int index);
// Part i of a "|"-separated motif, cycling (the whole motif when it has no "|").
std::string motif_part(const std::string& motif, int i);
// The text centred in a w x h area at (x, y), as large as fits (scale 1 to 8). Only for the
// few frames whose picture is one of the game's own words.
void centred_text(Image& img, int x, int y, int w, int h, const std::string& s, Rgba c);

// a to b by t (0..1), alpha included.
Rgba mix(Rgba a, Rgba b, double t);
// Value noise in 0..1 that repeats every `period` cells both ways; fbm sums four octaves of
// it (each twice as fine), still periodic, so whole-frame fields tile.
double vnoise(double x, double y, int period, int seed);
double fbm(double x, double y, int period, int seed, int octaves = 4);
inline double smooth01(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Writes f(x, y) (pixel centres, in pixels) into every pixel of the frame.
template <class F>
void each_px(Image& img, F f) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.set(x, y, f(x + 0.5, y + 0.5));
}
// A neon line: a wide faint glow under a bright core.
void glow_line(Image& img, double x0, double y0, double x1, double y1, double t, Rgba c);
void glow_ring(Image& img, double cx, double cy, double r, double t, Rgba c);

// The model textures (painted by the key of the sprite's motif).
void paint_material(Image& img, const SpriteDef& d, int frame);
// Interface pictures: icons, frames and panels.
void paint_icon(Image& img, const SpriteDef& d, int frame);
void paint_frame_border(Image& img, const SpriteDef& d);
void paint_panel(Image& img, const SpriteDef& d);

// The face painters (head sheets and the layers drawn over them).
void paint_face(Image& img, const SpriteDef& d, int frame);
void paint_eyes(Image& img, const SpriteDef& d, int frame);
void paint_mouth(Image& img, const SpriteDef& d, int frame);
void paint_wounds(Image& img, const SpriteDef& d, int frame);
void paint_accessory(Image& img, const SpriteDef& d, int frame);
void paint_mask(Image& img, const SpriteDef& d, int frame);

}  // namespace artgen
