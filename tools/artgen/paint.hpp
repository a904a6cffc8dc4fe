#pragma once
// Shared helpers of the frame painters.

#include "artgen/sprites.hpp"

#include <string>

namespace artgen {

// The sixteen colours of the sprite table's palette indices.
Rgba palette(int index);
// Part i of a "|"-separated motif, cycling (the whole motif when it has no "|").
std::string motif_part(const std::string& motif, int i);
// The motif text centred in a w x h area at (x, y), as large as fits (scale 1 to 8).
void centred_text(Image& img, int x, int y, int w, int h, const std::string& s, Rgba c);

// The face painters (head sheets and the layers drawn over them).
void paint_face(Image& img, const SpriteDef& d, int frame);
void paint_eyes(Image& img, const SpriteDef& d, int frame);
void paint_mouth(Image& img, const SpriteDef& d, int frame);
void paint_wounds(Image& img, const SpriteDef& d, int frame);
void paint_accessory(Image& img, const SpriteDef& d, int frame);
void paint_mask(Image& img, const SpriteDef& d, int frame);

}  // namespace artgen
