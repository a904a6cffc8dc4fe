// Faces: the head sheets and the layers drawn over them (eyes, mouths, wounds, accessories,
// the horse mask). All share the head sheet's frame size and centre, so they stack.

#include "artgen/paint.hpp"

#include <cmath>

namespace artgen {

// A head: a round face lit from the upper left with a neon rim, ears and a hair style per
// frame; the eyes and mouth are layers of their own, but the talking frames (every third)
// carry an open mouth.
void paint_face(Image& img, const SpriteDef& d, int frame) {
    const double cx = d.xo, cy = d.yo + 4, r = d.w * 0.38;
    const Rgba skin = mix(palette(d.colour), rgba(255, 214, 180), 0.55), rim = neon(frame);
    for (int side = -1; side <= 1; side += 2) img.disc(cx + side * r * 0.98, cy + 2, r * 0.2, shade(skin, 0.8));
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r, q = dx * dx + dy * dy;
            if (q > 1.0) continue;
            const double light = 0.75 + 0.35 * (-(dx + dy) * 0.5 + std::sqrt(1 - q) * 0.6);
            img.blend(x, y, with_alpha(shade(skin, light), static_cast<int>(255 * std::clamp((1 - q) * r, 0.0, 1.0))));
        }
    img.ring(cx, cy, r, 3, rim);
    for (int side = -1; side <= 1; side += 2) img.soft_disc(cx + side * r * 0.55, cy + r * 0.3, r * 0.2, with_alpha(rgba(255, 80, 120), 120));
    const Rgba hair = shade(palette(d.colour + frame), 0.7);
    switch (frame % 4) {
        case 0:  // a fringe
            img.polygon({{cx - r, cy - r * 0.2}, {cx - r * 0.7, cy - r * 0.9}, {cx, cy - r * 1.12}, {cx + r * 0.7, cy - r * 0.9},
                         {cx + r, cy - r * 0.2}, {cx + r * 0.5, cy - r * 0.55}, {cx, cy - r * 0.45}, {cx - r * 0.5, cy - r * 0.6}},
                        hair);
            break;
        case 1:  // spikes
            for (int k = -2; k <= 2; ++k)
                img.polygon({{cx + k * r * 0.35 - r * 0.2, cy - r * 0.75}, {cx + k * r * 0.42, cy - r * 1.25},
                             {cx + k * r * 0.35 + r * 0.2, cy - r * 0.75}}, hair);
            img.disc(cx, cy - r * 0.75, r * 0.45, hair);
            break;
        case 2:  // a cap of hair
            img.polygon({{cx - r * 1.02, cy - r * 0.1}, {cx - r * 0.8, cy - r * 0.85}, {cx, cy - r * 1.08},
                         {cx + r * 0.8, cy - r * 0.85}, {cx + r * 1.02, cy - r * 0.1}, {cx + r * 0.8, cy - r * 0.5},
                         {cx - r * 0.8, cy - r * 0.5}}, hair);
            break;
        default:  // bald with a shine
            img.soft_disc(cx - r * 0.35, cy - r * 0.55, r * 0.25, with_alpha(WHITE, 160));
            break;
    }
    if (frame % 3 == 2) {  // the talking frame: an open mouth with a tongue
        img.disc(cx, cy + r * 0.5, r * 0.2, rgba(40, 0, 16));
        img.disc(cx, cy + r * 0.6, r * 0.1, rgba(255, 90, 110));
    }
}

void paint_eyes(Image& img, const SpriteDef& d, int frame) {
    const double s = d.w / 128.0;
    if (d.w < 128) {  // the enemy eye: 0 the white of the eye, 1 the lid ring over the iris
        if (frame == 0) img.disc(d.xo, d.yo, d.w * 0.45, WHITE);
        else img.ring(d.xo, d.yo, d.w * 0.45, 5, MAGENTA);
        return;
    }
    const Rgba white = frame == 7 ? rgba(255, 60, 60) : WHITE;
    for (int side = -1; side <= 1; side += 2) {
        const double x = d.xo + side * 22 * s, y = d.yo - 8 * s;
        switch (frame % 4) {
            case 0:
                img.disc(x, y, 10 * s, white);
                img.disc(x + 2 * s, y, 4 * s, DARK);
                break;
            case 1: img.line(x - 10 * s, y, x + 10 * s, y, 3 * s, white); break;  // closed
            case 2:
                img.disc(x, y, 12 * s, white);
                img.line(x - 12 * s, y - 14 * s + side * 4 * s, x + 12 * s, y - 14 * s - side * 4 * s, 3 * s, rgba(255, 40, 40));
                img.disc(x, y + 2 * s, 5 * s, DARK);
                break;
            default:
                img.ring(x, y, 9 * s, 3 * s, white);
                img.disc(x, y, 3 * s, CYAN);
                break;
        }
    }
}

void paint_mouth(Image& img, const SpriteDef& d, int frame) {
    const double s = d.w / 128.0, cx = d.xo, cy = d.yo + 26 * s;
    const Rgba c = palette(d.colour + frame);
    switch (frame % 4) {
        case 0:  // smile
            for (int k = 0; k < 12; ++k) {
                const double a0 = PI * (0.15 + 0.7 * k / 12), a1 = PI * (0.15 + 0.7 * (k + 1) / 12);
                img.line(cx + 20 * s * std::cos(a0), cy - 8 * s + 12 * s * std::sin(a0), cx + 20 * s * std::cos(a1),
                         cy - 8 * s + 12 * s * std::sin(a1), 3 * s, c);
            }
            break;
        case 1: img.disc(cx, cy, 9 * s, rgba(30, 0, 10)), img.ring(cx, cy, 9 * s, 3 * s, c); break;  // open
        case 2: img.line(cx - 16 * s, cy, cx + 16 * s, cy, 3 * s, c); break;                      // flat
        default:                                                                                  // teeth
            img.fill_rect(static_cast<int>(cx - 16 * s), static_cast<int>(cy - 5 * s), static_cast<int>(32 * s),
                          static_cast<int>(10 * s), WHITE);
            img.rect_outline(static_cast<int>(cx - 16 * s), static_cast<int>(cy - 5 * s), static_cast<int>(32 * s),
                             static_cast<int>(10 * s), 2, c);
            break;
    }
}

void paint_wounds(Image& img, const SpriteDef& d, int frame) {
    // Frame n shows n + 1 scratches: the more hits, the more marks.
    Rng rng(static_cast<std::uint64_t>(500 + frame));
    for (int k = 0; k <= frame; ++k) {
        const double x = rng.range(30, d.w - 30), y = rng.range(30, d.h - 30);
        img.line(x - 8, y - 8, x + 8, y + 8, 3, palette(d.colour));
        img.line(x - 8, y + 8, x + 8, y - 8, 2, with_alpha(palette(d.colour), 180));
    }
}

void paint_accessory(Image& img, const SpriteDef& d, int frame) {
    const double cx = d.xo, cy = d.yo;
    const Rgba c = neon(d.colour + frame);
    switch (frame % 3) {
        case 0:  // sunglasses
            img.fill_rect(static_cast<int>(cx - 36), static_cast<int>(cy - 16), 30, 14, DARK);
            img.fill_rect(static_cast<int>(cx + 6), static_cast<int>(cy - 16), 30, 14, DARK);
            img.rect_outline(static_cast<int>(cx - 36), static_cast<int>(cy - 16), 72, 14, 2, c);
            break;
        case 1:  // a cap on top
            img.polygon({{cx - 40, cy - 40}, {cx + 40, cy - 40}, {cx + 20, cy - 62}, {cx - 20, cy - 62}}, c);
            break;
        default:  // a moustache
            img.polygon({{cx - 26, cy + 14}, {cx, cy + 8}, {cx + 26, cy + 14}, {cx, cy + 20}}, c);
            break;
    }
}

void paint_mask(Image& img, const SpriteDef& d, int) {
    const double cx = d.xo, cy = d.yo;
    img.polygon({{cx - 30, cy + 50}, {cx - 36, cy - 20}, {cx - 20, cy - 55}, {cx - 8, cy - 40}, {cx + 8, cy - 58},
                 {cx + 30, cy - 30}, {cx + 34, cy + 50}},
                palette(d.colour));
    img.line(cx - 20, cy - 55, cx + 30, cy - 30, 3, YELLOW);
    img.disc(cx + 8, cy - 20, 5, WHITE);
}

}  // namespace artgen
