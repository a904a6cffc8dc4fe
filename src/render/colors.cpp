#include "render/colors.hpp"

#include <algorithm>
#include <cmath>

int make_color_hsv_old(double hue, double saturation, double value) {
    double h = std::fmod(hue, 255.0);
    if (h < 0) h += 255.0;
    double s = std::clamp(saturation, 0.0, 255.0) / 255.0, v = std::clamp(value, 0.0, 255.0) / 255.0;
    double hh = h / 255.0 * 6.0;
    int sector = static_cast<int>(std::floor(hh)) % 6;
    double f = hh - std::floor(hh);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (sector) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
    }
    auto byte = [](double c) { return static_cast<int>(std::lround(c * 255.0)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

int merge_colour(int c1, int c2, double a) {
    a = std::clamp(a, 0.0, 1.0);
    int out = 0;
    for (int sh = 0; sh <= 16; sh += 8) {
        double x = ((c1 >> sh) & 255) * (1 - a) + ((c2 >> sh) & 255) * a;
        out |= static_cast<int>(std::lround(x)) << sh;
    }
    return out;
}
