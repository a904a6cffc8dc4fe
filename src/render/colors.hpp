#pragma once
// Colour arithmetic of the scene: 24-bit colours 0xBBGGRR, channels 0..255. Channel values
// that come out fractional are rounded to the nearest whole value and kept within 0..255.

// Per channel min(c1 + c2, 255).
int add_colors(int c1, int c2);
// Per channel min(c1 + k x c2, 255), never below 0.
int add_colors_coef(int c1, int c2, double k);
// a blended toward b by f (kept within 0..1), per channel a + (b - a) x f.
int merge_colour(int a, int b, double f);

// Hue, saturation and value on 0..255 scales (hue 255 is just short of a full turn).
double colour_get_hue(int c);
double colour_get_saturation(int c);
double colour_get_value(int c);
// The colour of hue, saturation and value, each on 0..255; the hue is taken within 0..255
// and the others are clamped to it.
int make_color_hsv(double h, double s, double v);
// The same, with any real hue (negative too) wrapped into 0..255 first, for hue cycling.
int make_color_hsv_old(double h, double s, double v);
