#pragma once
// Colour helpers of the scene (0xBBGGRR colours).
//
// STAND-IN until scene rendering lands its own colour helpers; the same names and rules.

// Hue, saturation and value on 0..255 scales; the hue wraps into 0..255.
int make_color_hsv_old(double hue, double saturation, double value);
// The colour a of the way from c1 to c2 (a clamped to 0..1).
int merge_colour(int c1, int c2, double a);
