// Model textures. Each is laid for the way its model maps u and v: lathes and spheres run u
// round the object and v from the top (row 0) to the bottom; vessels (the pots) run v over
// the inner floor, up the inner wall, over the rim (the middle row) and down the outside;
// box faces and prism caps take the whole picture. Models that share one texture use parts
// of it (an atlas: the tree's boughs and its bark, the snowman's snow, scarf, twigs and
// carrot); the models lay their u, v into those parts.

#include "artgen/paint.hpp"

#include <functional>
#include <map>
#include <string_view>

namespace artgen {

namespace {

Rgba hex(unsigned v) { return rgba((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// Shading by noise: c darkened to (1 - k) .. lit to (1 + k) by the fbm at (x, y).
Rgba grain(Rgba c, double x, double y, int period, int seed, double k) {
    return shade(c, 1 - k + 2 * k * fbm(x, y, period, seed));
}

// Rounded kernels in offset rows over rows y0..y1 (a cob), each lit from the upper left.
void kernels(Image& img, int y0, int y1, Rgba base, int cols, int rows) {
    const double cw = static_cast<double>(img.width()) / cols, ch = static_cast<double>(y1 - y0) / rows;
    img.fill_rect(0, y0, img.width(), y1 - y0, shade(base, 0.35));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const double x = (c + (r % 2) * 0.5) * cw, y = y0 + (r + 0.5) * ch;
            for (double ox : {0.0, -static_cast<double>(img.width())}) {
                img.disc(x + ox, y, std::min(cw, ch) * 0.46, shade(base, 0.85));
                img.disc(x + ox - cw * 0.1, y - ch * 0.12, std::min(cw, ch) * 0.3, base);
                img.disc(x + ox - cw * 0.16, y - ch * 0.18, std::min(cw, ch) * 0.1, mix(base, WHITE, 0.7));
            }
        }
}

// Bark over rows y0..y1: vertical fibres, darker cracks.
void bark(Image& img, int y0, int y1, Rgba base, int seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double f = fbm(x / 8.0, y / 32.0, img.width() / 8, seed);
            const double crack = smooth01(0.08, 0.0, std::abs(f - 0.5));
            img.set(x, y, shade(base, 0.7 + 0.6 * f - 0.5 * crack));
        }
}

// The vessel layout: inner floor and wall above the middle row, the rim on it, the outside
// below. inner and outer colour the halves; the rim gets a bright neon band.
void vessel_base(Image& img, Rgba inner, Rgba outer, Rgba rim, int seed) {
    const int w = img.width(), h = img.height();
    each_px(img, [&](double x, double y) {
        const double v = y / h;
        if (v < 0.47) return grain(shade(inner, 0.55 + 0.45 * v / 0.47), x / 16, y / 16, w / 16, seed, 0.12);
        if (v < 0.53) return mix(rim, WHITE, 0.25 * (1 - std::abs(v - 0.5) / 0.03));
        return grain(shade(outer, 1.0 - 0.5 * (v - 0.53)), x / 16, y / 16, w / 16, seed + 1, 0.1);
    });
}

void moon(Image& img, const SpriteDef& d, int frame) {
    const Rgba base = frame ? hex(0x8a9bc8) : hex(0xb8b2c8);
    each_px(img, [&](double x, double y) { return grain(base, x / 16, y / 16, d.w / 16, 6 + frame, 0.25); });
    Rng rng(static_cast<std::uint64_t>(60 + frame));
    for (int k = 0; k < 26; ++k) {
        const double x = rng.range(0, d.w), y = rng.range(d.h * 0.1, d.h * 0.9), r = rng.range(2, d.w / 12.0);
        for (double ox : {-static_cast<double>(d.w), 0.0, static_cast<double>(d.w)}) {
            img.disc(x + ox, y, r, shade(base, 0.6));
            img.ring(x + ox + r * 0.15, y + r * 0.15, r, 1.5, with_alpha(WHITE, 110));
        }
    }
}

// An eyeball: the iris looks along the model's front (toward the camera), which the
// mirrored u puts a quarter of the way across; distances are angles on the sphere.
void eyeball(Image& img, const SpriteDef& d, Rgba iris_in, Rgba iris_out, double iris, double pupil) {
    each_px(img, [&](double x, double y) {
        double du = (x / d.w - 0.25) * 2 * PI;
        du = std::remainder(du, 2 * PI);
        const double lat = (0.5 - y / d.h) * PI, a = std::hypot(du * std::cos(lat), lat);
        if (a < pupil) return rgba(6, 4, 12);
        if (a < iris) {
            const double t = (a - pupil) / (iris - pupil), fib = 0.8 + 0.4 * vnoise(std::atan2(lat, du) * 6, t * 3, 1 << 20, 7);
            return shade(mix(iris_in, iris_out, t), fib * (t > 0.85 ? 0.5 : 1.0));
        }
        const double vein = smooth01(0.9, 1.0, fbm(x / 8, y / 8, d.w / 8, 3)) * smooth01(iris * 1.5, PI, a);
        return mix(shade(WHITE, 1 - 0.25 * smooth01(iris, PI, a)), rgba(220, 40, 60), vein);
    });
    if (d.w >= 64) img.disc(d.w * 0.25 - d.w * 0.03, d.h * 0.46, d.w * 0.025, with_alpha(WHITE, 230));
}

void eye(Image& img, const SpriteDef& d, int) { eyeball(img, d, MAGENTA, CYAN, 0.8, 0.32); }
void pigeon_eye(Image& img, const SpriteDef& d, int) { eyeball(img, d, hex(0xff3a00), hex(0xffc000), 0.9, 0.4); }

// The 3D words: each bar face shows the whole picture, a lit bevel round a bright face.
void word(Image& img, const SpriteDef& d, int frame) {
    const Rgba face = frame ? hex(0xffe000) : hex(0xff40d0), edge = frame ? hex(0xff7a00) : hex(0x6a00ff);
    each_px(img, [&](double x, double y) {
        const double e = std::min({x, y, d.w - x, d.h - y}) / d.w;
        if (e < 0.12) return mix(edge, WHITE, x + y < d.w ? 0.4 : 0.0);
        return mix(face, WHITE, 0.4 * (1 - y / d.h));
    });
}

void fire(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double f = fbm(x / 16, y / 16, d.w / 16, 10);
        return f < 0.45 ? mix(hex(0x500010), hex(0xff3000), f / 0.45)
                        : mix(hex(0xff6000), hex(0xfff0a0), std::min(1.0, (f - 0.45) / 0.35));
    });
}

void lab_floor(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) { return grain(hex(0x1c1830), x / 16, y / 16, d.w / 16, 17, 0.2); });
    img.rect_outline(0, 0, d.w, d.h, 2, hex(0x00e0ff));
    img.rect_outline(8, 8, d.w - 16, d.h - 16, 1, with_alpha(hex(0x6040ff), 120));
    for (int cx : {8, d.w - 8})
        for (int cy : {8, d.h - 8}) img.disc(cx, cy, 3, hex(0xff30d0));
}

void brushed(Image& img, Rgba base, int seed) {
    const int w = img.width(), h = img.height();
    each_px(img, [&](double x, double y) {
        const double streak = vnoise(x / 64, y / 1.5, std::max(1, w / 64), seed);
        return shade(base, 0.65 + 0.35 * (1 - y / h) + 0.2 * streak);
    });
}

void wheel(Image& img, const SpriteDef& d, int) {
    brushed(img, hex(0xd8b030), 18);
    for (int y = 0; y < d.h; y += d.h / 8) img.fill_rect(0, y, d.w, 2, with_alpha(hex(0x402000), 160));
}

void fur(Image& img, const SpriteDef& d, Rgba base, int seed) {
    each_px(img, [&](double x, double y) {
        const double f = fbm(x / 4, y / 12, d.w / 4, seed);
        return shade(mix(base, WHITE, 0.35 * smooth01(0.6, 1.0, y / d.h)), 0.6 + 0.7 * f);
    });
}

void rat(Image& img, const SpriteDef& d, int) { fur(img, d, hex(0x8c8494), 19); }

void lab_glass(Image& img, const SpriteDef& d, int frame) {
    const Rgba tint = frame ? hex(0x60ff90) : hex(0x50c8ff);
    img.fill(with_alpha(tint, 70));
    img.fill_rect(0, d.h * 3 / 8, d.w, d.h * 5 / 8, with_alpha(tint, 170));  // the liquid
    img.fill_rect(0, d.h * 3 / 8, d.w, 2, with_alpha(WHITE, 220));
    for (int k = 1; k < 6; ++k) img.fill_rect(d.w / 2, d.h * k / 7, d.w / 6, 1, with_alpha(WHITE, 200));  // graduations
    img.fill_rect(d.w / 6, 0, d.w / 16, d.h, with_alpha(WHITE, 150));
    img.fill_rect(0, 0, d.w, 2, with_alpha(WHITE, 230));
}

void table_top(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double g = fbm(x / 40, y / 3 + 4 * fbm(x / 32, y / 32, d.w / 32, 2), d.w / 40, 23);
        return shade(hex(0x3a2a3c), 0.7 + 0.6 * g);
    });
    img.rect_outline(0, 0, d.w, d.h, 3, hex(0x00f0ff));
}

void walls(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) { return grain(hex(0x2a1848), x / 16, y / 16, d.w / 16, 24, 0.15); });
    const int p = d.w / 4;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j) {
            img.rect_outline(k * p + 3, j * p + 3, p - 6, p - 6, 2, with_alpha(hex(0x8040ff), 200));
            img.fill_rect(k * p + 3, j * p + 3, p - 6, 2, with_alpha(WHITE, 60));
            for (int c = 0; c < 4; ++c) img.disc(k * p + (c % 2 ? p - 9 : 9), j * p + (c / 2 ? p - 9 : 9), 2, hex(0xb080ff));
        }
    img.fill_rect(0, d.h * 3 / 4 - 3, d.w, 6, hex(0xff30d0));  // a glowing strip round the room
    img.fill_rect(0, d.h * 3 / 4 - 1, d.w, 2, WHITE);
}

void screen(Image& img, const SpriteDef& d, int) {
    img.fill(hex(0x141420));
    const int b = d.w / 10;
    each_px(img, [&](double x, double y) {
        if (x < b || y < b || x > d.w - b || y > d.h - b) return mix(hex(0x202030), hex(0x404060), y / d.h);
        const double scan = (static_cast<int>(y) % 3 == 0) ? 0.75 : 1.0;
        return shade(mix(hex(0x00403c), hex(0x00a090), 1 - y / d.h), scan);
    });
    for (int x = b; x < d.w - b - 2; x += 2) {
        const double y0 = d.h * (0.5 + 0.18 * std::sin(x * 0.15) * std::cos(x * 0.04));
        img.line(x, y0, x + 2, d.h * (0.5 + 0.18 * std::sin((x + 2) * 0.15) * std::cos((x + 2) * 0.04)), 2, hex(0x80fff0));
    }
    for (int k = 0; k < 5; ++k) img.fill_rect(b + 6 + k * 10, d.h - b - 8 - k * 5, 6, 4 + k * 5, hex(0xffe000));
}

void dark_metal(Image& img, const SpriteDef& d, int) {
    brushed(img, hex(0x50506a), 26);
    img.rect_outline(0, 0, d.w, d.h, 2, hex(0x00e0ff));
}

void plastic(Image& img, const SpriteDef& d, Rgba base) {
    each_px(img, [&](double x, double y) {
        return mix(shade(base, 0.75 + 0.35 * (1 - y / d.h)), WHITE, 0.3 * smooth01(0.12, 0.0, std::abs(x / d.w - 0.3)));
    });
}

void bitard(Image& img, const SpriteDef& d, int) { plastic(img, d, hex(0x60d040)); }

void pot_melon(Image& img, const SpriteDef& d, int) {
    vessel_base(img, hex(0xf02840), hex(0x107020), hex(0xd0ffb0), 28);
    each_px(img, [&](double x, double y) {
        Rgba c = img.get(static_cast<int>(x), static_cast<int>(y));
        if (y / d.h < 0.53) return c;
        const double s = std::sin((x / d.w * 12 + 0.6 * fbm(x / 16, y / 16, d.w / 16, 5)) * 2 * PI);
        return s > 0.3 ? shade(hex(0x0a4010), 1.1) : c;
    });
    Rng rng(28);
    for (int k = 0; k < 22; ++k) img.disc(rng.range(0, d.w), rng.range(d.h * 0.1, d.h * 0.42), 2.2, rgba(20, 8, 8));
}

void trash(Image& img, const SpriteDef& d, int) {
    brushed(img, hex(0x9aa0b0), 29);
    img.fill_rect(0, 0, d.w, d.h / 2, with_alpha(hex(0x202028), 200));
    for (int k = 0; k < 6; ++k) img.fill_rect(0, d.h / 2 + 4 + k * d.h / 14, d.w, 3, with_alpha(hex(0x303040), 180));
    img.fill_rect(0, d.h / 2 - 2, d.w, 4, hex(0x40ff80));
}

void pot(Image& img, const SpriteDef& d, int frame) {
    if (frame == 0) {
        vessel_base(img, hex(0x3a2010), hex(0xc05a28), hex(0xff9040), 30);
        for (int y : {d.h * 60 / 100, d.h * 74 / 100}) img.fill_rect(0, y, d.w, 3, hex(0x00f0ff));
    } else {
        vessel_base(img, hex(0x102040), hex(0x1840a0), hex(0x80c0ff), 31);
        for (int x = 0; x < d.w; x += 4) {
            const double y0 = d.h * (0.66 + 0.04 * std::sin(x * 2 * PI / 32));
            img.line(x, y0, x + 4, d.h * (0.66 + 0.04 * std::sin((x + 4) * 2 * PI / 32)), 3, hex(0xf0f8ff));
        }
    }
}

void bin(Image& img, const SpriteDef& d, int) {
    vessel_base(img, hex(0x0a1a40), hex(0x2060e0), hex(0x60ffff), 31);
    for (int x = 0; x < d.w; x += d.w / 8) img.fill_rect(x, d.h * 55 / 100, 3, d.h * 40 / 100, with_alpha(hex(0x0a2060), 200));
}

void pan(Image& img, const SpriteDef& d, int frame) {
    static const unsigned OUTER[4] = {0xb8c0cc, 0xd07040, 0x303038, 0xd02830};
    vessel_base(img, hex(0x24242c), hex(OUTER[frame % 4]), hex(0xffffff), 32 + frame);
    for (int k = 0; k < 3; ++k) img.fill_rect(0, d.h * (12 + 10 * k) / 100, d.w, 1, with_alpha(hex(0x606070), 160));
    img.fill_rect(0, d.h * 70 / 100, d.w, 3, neon(frame));
}

void toilet(Image& img, const SpriteDef& d, int) {
    vessel_base(img, hex(0xe8f0ff), hex(0xf4f8ff), hex(0x00e0ff), 33);
    img.fill_rect(0, 0, d.w, d.h * 15 / 100, hex(0x40a0ff));  // water at the bottom of the bowl
    img.fill_rect(0, d.h * 15 / 100, d.w, 2, hex(0xc0f0ff));
}

void egg(Image& img, const SpriteDef& d, int) {
    vessel_base(img, hex(0xf0e8c0), hex(0xd8e8a0), hex(0xfff0a0), 34);
    Rng rng(34);
    for (int k = 0; k < 60; ++k)
        img.disc(rng.range(0, d.w), rng.range(d.h * 0.53, d.h), rng.range(1.5, 4.5), with_alpha(k % 3 ? hex(0x407020) : hex(0x804020), 200));
}

void coconut(Image& img, const SpriteDef& d, int) {
    vessel_base(img, hex(0xfff8f0), hex(0x6a3a18), hex(0x3a1a08), 35);
    each_px(img, [&](double x, double y) {
        Rgba c = img.get(static_cast<int>(x), static_cast<int>(y));
        if (y / d.h < 0.53) return c;
        return shade(c, 0.6 + 0.8 * fbm(x / 2, y / 10, d.w / 2, 36));  // fibres
    });
}

void beta(Image& img, const SpriteDef& d, int) {
    img.fill(hex(0x180828));
    Rng rng(36);
    for (int k = 0; k < 40; ++k) {
        const int y = static_cast<int>(rng.range(0, d.h)), x = static_cast<int>(rng.range(0, d.w));
        img.fill_rect(x, y, static_cast<int>(rng.range(8, 60)), static_cast<int>(rng.range(1, 5)), k % 2 ? MAGENTA : CYAN);
    }
}

void horse(Image& img, const SpriteDef& d, int) {
    fur(img, d, hex(0xc88440), 37);  // a light chestnut, so the head reads in the dimmest light
    img.polygon({{d.w * 0.42, 0}, {d.w * 0.58, 0}, {d.w * 0.54, d.h}, {d.w * 0.46, d.h}}, with_alpha(hex(0xfff0e0), 200));
}

void marble(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double f = fbm(x / 32, y / 32, d.w / 32, 38);
        const double vein = smooth01(0.06, 0.0, std::abs(std::sin((x / d.w * 3 + y / d.h * 2 + 3 * f) * PI)));
        const double flute = 0.8 + 0.2 * std::cos(x / d.w * 16 * 2 * PI);
        return shade(mix(hex(0xeae4f4), hex(0x8070b0), vein * 0.8), flute);
    });
}

// The trees' atlas: boughs or blossom above `split` (as a fraction of the height), bark below.
constexpr double TREE_SPLIT = 0.75;

void pine(Image& img, const SpriteDef& d, int) {
    const int s = static_cast<int>(d.h * TREE_SPLIT);
    each_px(img, [&](double x, double y) {
        const double needles = vnoise(x / 1.5, y / 6, d.w / 1.5 > 1 ? static_cast<int>(d.w / 1.5) : 1, 39);
        const double layer = std::fmod(y / (s / 4.0), 1.0);  // each bough darker at its underside
        return shade(mix(hex(0x0a4020), hex(0x30c060), needles), 0.55 + 0.6 * (1 - layer));
    });
    for (int k = 1; k <= 4; ++k) img.fill_rect(0, s * k / 4 - 2, d.w, 2, with_alpha(hex(0x80ffb0), 200));  // frosted tips
    bark(img, s, d.h, hex(0x5a3420), 40);
}

void palm(Image& img, const SpriteDef& d, int) {
    const int s = d.h / 2;
    // A frond: across the picture, the rib down its middle, and broad leaflets slanting off
    // it towards the tip, few and wide so that far away they blur to green, not to stripes.
    img.fill_rect(0, 0, d.w, s, hex(0x0a2c0e));
    const double mid = d.w / 2.0, step = 16;
    for (int side = -1; side <= 1; side += 2)
        for (double y = -d.w / 2.0; y < s + step; y += step) {
            const double root = y + d.w / 3.0, tip = y;  // a leaflet rises from the rib to the edge
            const double ex = side > 0 ? d.w : 0;
            const Rgba leaf = static_cast<int>(y / step) % 2 ? hex(0x3cc83c) : hex(0x58e048);
            img.polygon({{mid, root - 5}, {mid + side * d.w * 0.25, (root + tip) / 2 - 6}, {ex, tip}, {mid + side * d.w * 0.25, (root + tip) / 2 + 5}, {mid, root + 6}},
                        leaf);
            img.line(mid, root, ex, tip, 1.5, hex(0x98f070));  // the leaflet's own vein
        }
    img.fill_rect(static_cast<int>(mid) - 3, 0, 6, s, hex(0xd0ff70));
    bark(img, s, d.h, hex(0x8a5a30), 41);
    for (int y = s; y < d.h; y += 8) img.fill_rect(0, y, d.w, 2, hex(0x3a2010));  // the trunk's rings
}

// The snowman's atlas: snow (upper left), the scarf (upper right), twigs (lower left), coal
// (the lower left's right half) and the carrot (lower right).
void snowman(Image& img, const SpriteDef& d, int) {
    const int hw = d.w / 2, hh = d.h / 2;
    each_px(img, [&](double x, double y) {
        if (x < hw && y < hh) return mix(hex(0xf4f8ff), hex(0xa0c0ff), 0.4 * fbm(x / 8, y / 8, hw / 8, 41));
        if (y < hh) return (static_cast<int>(y) / 8) % 2 ? hex(0xe02040) : hex(0xffffff);
        if (x < hw / 2) return grain(hex(0x5a3a20), x / 2, y / 8, hw / 2, 42, 0.3);
        if (x < hw) return grain(hex(0x18181c), x / 4, y / 4, hw / 4, 43, 0.4);
        return shade(hex(0xff7a10), 0.8 + 0.3 * std::sin(y * 0.8));
    });
}

void sakura(Image& img, const SpriteDef& d, int) {
    const int s = static_cast<int>(d.h * TREE_SPLIT);
    each_px(img, [&](double x, double y) { return grain(hex(0xe070b0), x / 8, y / 8, d.w / 8, 42, 0.3); });
    Rng rng(420);
    for (int k = 0; k < 90; ++k) {  // five-petal flowers
        const double cx = rng.range(0, d.w), cy = rng.range(4, s - 4), r = rng.range(2.5, 4.5);
        for (int p = 0; p < 5; ++p)
            img.disc(cx + r * std::cos(2 * PI * p / 5), cy + r * std::sin(2 * PI * p / 5), r * 0.8, hex(0xffd0ec));
        img.disc(cx, cy, r * 0.45, hex(0xff3080));
    }
    bark(img, s, d.h, hex(0x3a2028), 43);
}

void cactus(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double rib = 0.5 + 0.5 * std::cos(x / d.w * 12 * 2 * PI);
        return shade(grain(hex(0x208a40), x / 8, y / 8, d.w / 8, 44, 0.15), 0.55 + 0.6 * rib);
    });
    for (int k = 0; k < 12; ++k)
        for (int y = 6; y < d.h; y += 12) {
            const double x = (k + 0.5) * d.w / 12.0;
            img.line(x - 2, y - 2, x + 2, y + 2, 1, hex(0xfff0b0));
            img.line(x - 2, y + 2, x + 2, y - 2, 1, hex(0xfff0b0));
        }
}

// Corn: kernels over the cob, the husk's leaves at the bottom (the corn enemy's leaves use it).
constexpr double HUSK_SPLIT = 0.8;

void corn(Image& img, const SpriteDef& d, int frame) {
    const int s = static_cast<int>(d.h * HUSK_SPLIT);
    kernels(img, 0, s, frame ? hex(0xff5020) : hex(0xffd020), 10, 14);
    each_px(img, [&](double x, double y) {
        if (y < s) return img.get(static_cast<int>(x), static_cast<int>(y));
        const double vein = 0.5 + 0.5 * std::cos(x / d.w * 24 * PI);
        return shade(hex(0x58c030), 0.55 + 0.45 * vein);
    });
}

void shiny_corn(Image& img, const SpriteDef& d, int) {
    kernels(img, 0, d.h, hex(0xffc830), 10, 14);
    for (int y = 0; y < d.h; ++y)  // a bright sheen band down the cob
        for (int x = 0; x < d.w; ++x)
            img.blend(x, y, with_alpha(WHITE, static_cast<int>(120 * smooth01(0.08, 0.0, std::abs(x / double(d.w) - 0.3)))));
}

// A pizza slice seen from above, crust along the top row, the tip at the bottom middle.
constexpr double CRUST = 0.14;

void pizza(Image& img, const SpriteDef& d, int frame) {
    each_px(img, [&](double x, double y) {
        if (y < d.h * CRUST) return grain(hex(0xd08a30), x / 8, y / 4, d.w / 8, 45, 0.25);
        const double f = fbm(x / 8, y / 8, d.w / 8, 46);
        return f < 0.38 ? hex(0xd02818) : mix(hex(0xffb020), hex(0xfff080), (f - 0.38) * 1.6);
    });
    Rng rng(static_cast<std::uint64_t>(450 + frame));
    for (int k = 0; k < 9; ++k) {
        const double t = rng.range(0.25, 0.9), x = d.w * (0.5 + rng.range(-0.35, 0.35) * (1 - t)), y = d.h * t;
        if (frame == 0) {
            img.disc(x, y, d.w / 14.0, hex(0xa01010));
            img.disc(x - 2, y - 2, d.w / 40.0, with_alpha(hex(0xff8080), 160));
        } else {
            img.ring(x, y, d.w / 20.0, 3, hex(0x20c020));  // peppers and olives
            img.disc(x + 12, y - 6, d.w / 40.0, hex(0x181010));
        }
    }
}

void melon(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double s = std::sin((x / d.w * 14 + 0.5 * fbm(x / 16, y / 16, d.w / 16, 47)) * 2 * PI);
        return s > 0.2 ? hex(0x0c4818) : grain(hex(0x40b040), x / 8, y / 8, d.w / 8, 48, 0.15);
    });
}

void skin(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) { return grain(hex(0xf0a080), x / 16, y / 16, d.w / 16, 49, 0.12); });
    for (int y = d.h / 6; y < d.h; y += d.h / 6) img.fill_rect(0, y, d.w, 1, with_alpha(hex(0x904040), 90));
}

void cardboard(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double e = std::min({x, y, d.w - x, d.h - y}) / d.w;
        return shade(grain(hex(0xb07838), x / 16, y / 2, d.w / 16, 50, 0.12), e < 0.05 ? 0.6 : 1.0);
    });
    img.fill_rect(0, d.h * 42 / 100, d.w, d.h * 16 / 100, with_alpha(hex(0xd8b070), 230));  // the tape
    for (double x : {d.w * 0.25, d.w * 0.75}) {  // this-way-up arrows
        img.polygon({{x, d.h * 0.12}, {x + 10, d.h * 0.24}, {x - 10, d.h * 0.24}}, hex(0x00e0ff));
        img.fill_rect(static_cast<int>(x - 3), static_cast<int>(d.h * 0.24), 6, d.h / 8, hex(0x00e0ff));
    }
}

// Stone bricks in offset rows, warm gold mortar lines lit like neon.
void bricks(Image& img, const SpriteDef& d, Rgba stone, Rgba mortar, int rows, int seed) {
    const double bh = static_cast<double>(d.h) / rows;
    each_px(img, [&](double x, double y) {
        const int r = static_cast<int>(y / bh);
        const double bx = std::fmod(x + (r % 2) * bh, 2 * bh), by = std::fmod(y, bh);
        if (bx < 2 || by < 2) return mortar;
        return grain(stone, x / 8, y / 8, d.w / 8, seed, 0.2);
    });
}

void pyramid_stone(Image& img, const SpriteDef& d, int frame) {
    bricks(img, d, frame ? hex(0x803020) : hex(0xc89a48), frame ? hex(0xff4040) : hex(0xffe070), 12, 59 + frame);
    if (std::string_view(d.name) == "sPyrabossTex") return;  // the boss wears a real eye
    const double cx = d.w / 2.0, cy = d.h * 0.55, r = d.w * 0.16;  // the glowing eye
    img.polygon({{cx - r * 1.6, cy}, {cx, cy - r * 0.8}, {cx + r * 1.6, cy}, {cx, cy + r * 0.8}}, hex(0xfff8e0));
    img.disc(cx, cy, r * 0.6, hex(0x00d0ff));
    img.disc(cx, cy, r * 0.25, rgba(8, 8, 16));
}

void feathers(Image& img, const SpriteDef& d, Rgba base, int seed) {
    each_px(img, [&](double x, double y) {
        const double sx = std::fmod(x + (static_cast<int>(y / 10) % 2) * 6, 12) - 6, sy = std::fmod(y, 10);
        const double edge = smooth01(0.7, 1.0, std::hypot(sx / 6, (sy - 10) / 10));
        return shade(grain(base, x / 16, y / 16, d.w / 16, seed, 0.15), 1.0 - 0.35 * edge);
    });
}

void pigeon_body(Image& img, const SpriteDef& d, int) {
    feathers(img, d, hex(0x8890b0), 50);
    for (int y = 0; y < d.h / 4; ++y)  // the sheen of the neck
        for (int x = 0; x < d.w; ++x)
            img.blend(x, y, with_alpha(mix(hex(0x30ff90), hex(0xc040ff), x / double(d.w)), 120));
}

void pigeon_wing(Image& img, const SpriteDef& d, int) {
    feathers(img, d, hex(0x9098b8), 51);
    for (int k = 0; k < 2; ++k) img.fill_rect(d.w * (25 + 15 * k) / 100, 0, d.w / 14, d.h, with_alpha(hex(0x202030), 200));
    for (int y = 4; y < d.h; y += 8) img.line(d.w * 0.6, y, d.w, y + 4, 2, with_alpha(hex(0x303040), 200));
}

void pigeon_leg(Image& img, const SpriteDef& d, int) {
    img.fill(hex(0xe05060));
    for (int y = 0; y < d.h; y += 6) img.fill_rect(0, y, d.w, 2, hex(0x902030));
}

void glasses(Image& img, const SpriteDef& d, int) {
    img.fill_rect(0, 0, d.w / 2, d.h, with_alpha(hex(0xff1030), 200));
    img.fill_rect(d.w / 2, 0, d.w - d.w / 2, d.h, with_alpha(hex(0x00e0ff), 200));
    img.rect_outline(0, 0, d.w, d.h, 4, WHITE);
}

void banana(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        // The guns are lit at a fraction of the scene's light, which in every world is short
        // of green against red: the peel carries more green than red and almost no blue so
        // that, lit, it reads as a ripe yellow rather than tan or orange. A pale sheen along
        // the ridges, a green hint near the ends and dark brown tips.
        const double ridge = 0.5 + 0.5 * std::cos(x / d.w * 5 * 2 * PI);
        const double v = y / d.h;
        const double green = smooth01(0.2, 0.08, v) + smooth01(0.8, 0.92, v);
        const double tip = smooth01(0.1, 0.03, v) + smooth01(0.9, 0.97, v);
        const Rgba body = mix(hex(0xd0ff10), hex(0xe8ff80), 0.45 * ridge * ridge);
        return mix(mix(body, hex(0xa0e830), std::min(1.0, green) * 0.3), hex(0x583a10), std::min(1.0, tip));
    });
    Rng rng(55);
    for (int k = 0; k < 10; ++k) img.disc(rng.range(0, d.w), rng.range(0.2 * d.h, 0.8 * d.h), rng.range(0.8, 1.6), with_alpha(hex(0x704010), 150));
}

void pickup(Image& img, const SpriteDef& d, int) {
    plastic(img, d, hex(0xe02030));
    Image cap(d.w, d.h / 4);  // a steel band (the magnet's poles, the syringe's needle end)
    brushed(cap, hex(0xd0d8e8), 56);
    img.blit(cap, 0, d.h - d.h / 4);
}

void brain(Image& img, const SpriteDef& d, int) {
    each_px(img, [&](double x, double y) {
        const double f = fbm(x / 16, y / 16, d.w / 16, 57);
        const double fold = smooth01(0.12, 0.0, std::abs(std::sin(f * 14)));
        return shade(hex(0xff90b8), 0.95 - 0.5 * fold);
    });
}

void beam(Image& img, const SpriteDef& d, int frame) {
    const Rgba c = frame ? hex(0x40ffff) : hex(0xff2040);
    each_px(img, [&](double, double y) {
        const double pulse = 0.7 + 0.3 * std::sin(y / d.h * 8 * 2 * PI);
        return with_alpha(mix(c, WHITE, 0.5 * pulse), static_cast<int>(150 + 105 * pulse));
    });
}

void effect(Image& img, const SpriteDef& d, int frame) {
    const Rgba c = frame ? hex(0xff40ff) : hex(0x80ff40);
    each_px(img, [&](double x, double y) {
        const double streak = 0.6 + 0.4 * vnoise(x / 4, 0, d.w / 4, 124 + frame);
        return with_alpha(mix(c, WHITE, 0.5 * y / d.h), static_cast<int>(255 * streak * std::pow(y / d.h, 1.5)));
    });
}

using Painter = std::function<void(Image&, const SpriteDef&, int)>;

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"moon", moon},         {"eye", eye},           {"word", word},         {"fire", fire},
        {"labfloor", lab_floor}, {"wheel", wheel},       {"rat", rat},           {"glass", lab_glass},
        {"table", table_top},       {"walls", walls},       {"screen", screen},     {"metal", dark_metal},
        {"bitard", bitard},     {"potmelon", pot_melon}, {"trash", trash},       {"pot", pot},
        {"bin", bin},           {"pan", pan},           {"toilet", toilet},     {"egg", egg},
        {"coconut", coconut},   {"beta", beta},         {"horse", horse},       {"marble", marble},
        {"pine", pine},         {"palm", palm},         {"snowman", snowman},   {"sakura", sakura},
        {"cactus", cactus},     {"shinycorn", shiny_corn}, {"pizza", pizza},    {"melon", melon},
        {"skin", skin},         {"cardboard", cardboard}, {"pyramid", pyramid_stone},
        {"pigeon", pigeon_body}, {"wing", pigeon_wing}, {"leg", pigeon_leg},    {"pigeoneye", pigeon_eye},
        {"glasses", glasses},   {"banana", banana},     {"pickup", pickup},     {"brain", brain},
        {"corn", corn},         {"beam", beam},         {"effect", effect},
    };
    return table;
}

}  // namespace

void paint_material(Image& img, const SpriteDef& d, int frame) {
    const auto it = painters().find(d.motif);
    if (it != painters().end()) it->second(img, d, frame);
    else img.fill(shade(palette(d.colour + frame), 0.6));  // a flat colour for a key with no painter
}

}  // namespace artgen
