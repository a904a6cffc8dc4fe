/*
 * Unpacks 24-bit colours into channels, works on them as real numbers and packs the results
 * through one rounding and clamping step, so a channel that overflows saturates instead of
 * spilling into its neighbour. The hue readers and builders share a circle of 256 steps cut into
 * six sectors. No state is kept.
 */
#include "render/colors.hpp"

#include "platform/gfx/types.hpp"

#include <algorithm>
#include <cmath>

namespace {

int channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

int rgb(double r, double g, double b) { return gfx::make_colour(channel(r), channel(g), channel(b)); }

}  // namespace

int add_colors(int c1, int c2) { return add_colors_coef(c1, c2, 1); }

int add_colors_coef(int c1, int c2, double k) {
    return rgb(gfx::colour_red(c1) + k * gfx::colour_red(c2), gfx::colour_green(c1) + k * gfx::colour_green(c2),
               gfx::colour_blue(c1) + k * gfx::colour_blue(c2));
}

int merge_colour(int a, int b, double f) {
    f = std::clamp(f, 0.0, 1.0);
    auto mix = [f](int x, int y) { return x + (y - x) * f; };
    return rgb(mix(gfx::colour_red(a), gfx::colour_red(b)), mix(gfx::colour_green(a), gfx::colour_green(b)),
               mix(gfx::colour_blue(a), gfx::colour_blue(b)));
}

double colour_get_value(int c) {
    return std::max({gfx::colour_red(c), gfx::colour_green(c), gfx::colour_blue(c)});
}

double colour_get_saturation(int c) {
    double mx = colour_get_value(c);
    double mn = std::min({gfx::colour_red(c), gfx::colour_green(c), gfx::colour_blue(c)});
    return mx <= 0 ? 0 : std::round((mx - mn) / mx * 255);
}

double colour_get_hue(int c) {
    double r = gfx::colour_red(c), g = gfx::colour_green(c), b = gfx::colour_blue(c);
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d <= 0) return 0;
    double h;  // in sixths of a turn
    if (mx == r) h = (g - b) / d;
    else if (mx == g) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    // Red is largest with blue above green: red 255, green 0, blue 128 gives -0.50, which becomes
    // 5.50 sixths.
    if (h < 0) h += 6;
    // Rounding can reach 256, a full turn, which fmod brings back to 0.
    return std::fmod(std::round(h / 6 * 256), 256);
}

int make_color_hsv(double h, double s, double v) {
    // Dividing by 256 keeps hue 255 at 5.98, inside the last sector.
    h = std::clamp(h, 0.0, 255.0) / 256 * 6;  // sixths of a turn
    s = std::clamp(s, 0.0, 255.0) / 255;
    v = std::clamp(v, 0.0, 255.0);
    int i = static_cast<int>(std::floor(h)) % 6;
    double f = h - std::floor(h);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return rgb(v, t, p);
        case 1: return rgb(q, v, p);
        case 2: return rgb(p, v, t);
        case 3: return rgb(p, q, v);
        case 4: return rgb(t, p, v);
        default: return rgb(v, p, q);
    }
}

int make_color_hsv_old(double h, double s, double v) {
    // The first fmod keeps the sign, so 256 is added before the second: -10 becomes 246, and 266
    // becomes 10.
    return make_color_hsv(std::fmod(std::fmod(h, 256) + 256, 256), s, v);
}
