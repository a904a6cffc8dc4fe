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

// Accessories over the face: sunglasses, a cap, a moustache, a bow, a headband, a crown.
void paint_accessory(Image& img, const SpriteDef& d, int frame) {
    const double cx = d.xo, cy = d.yo;
    const Rgba c = neon(d.colour + frame);
    switch (frame % 6) {
        case 0:  // sunglasses with a neon frame and a glint
            for (int side = -1; side <= 1; side += 2) {
                img.polygon({{cx + side * 6, cy - 18}, {cx + side * 36, cy - 18}, {cx + side * 32, cy - 2}, {cx + side * 10, cy - 2}}, DARK);
                img.line(cx + side * 6, cy - 18, cx + side * 36, cy - 18, 3, c);
                img.line(cx + side * 28, cy - 15, cx + side * 22, cy - 6, 2, with_alpha(WHITE, 200));
            }
            img.line(cx - 6, cy - 16, cx + 6, cy - 16, 3, c);
            break;
        case 1:  // a cap with a peak
            img.polygon({{cx - 40, cy - 36}, {cx - 34, cy - 56}, {cx - 14, cy - 66}, {cx + 14, cy - 66}, {cx + 34, cy - 56}, {cx + 40, cy - 36}}, c);
            img.polygon({{cx - 44, cy - 36}, {cx + 44, cy - 36}, {cx + 56, cy - 30}, {cx - 10, cy - 28}}, shade(c, 0.6));
            img.disc(cx, cy - 66, 4, WHITE);
            break;
        case 2:  // a curled moustache
            for (int side = -1; side <= 1; side += 2)
                img.polygon({{cx, cy + 10}, {cx + side * 14, cy + 7}, {cx + side * 26, cy + 12}, {cx + side * 30, cy + 6},
                             {cx + side * 28, cy + 16}, {cx + side * 14, cy + 18}},
                            rgba(60, 30, 10));
            break;
        case 3:  // a bow on top
            img.polygon({{cx, cy - 50}, {cx - 26, cy - 64}, {cx - 26, cy - 36}}, c);
            img.polygon({{cx, cy - 50}, {cx + 26, cy - 64}, {cx + 26, cy - 36}}, c);
            img.disc(cx, cy - 50, 6, WHITE);
            break;
        case 4:  // a headband
            img.fill_rect(static_cast<int>(cx - 46), static_cast<int>(cy - 40), 92, 10, c);
            img.polygon({{cx + 40, cy - 36}, {cx + 58, cy - 24}, {cx + 50, cy - 20}}, c);
            break;
        default:  // a crown
            img.polygon({{cx - 30, cy - 40}, {cx - 34, cy - 70}, {cx - 16, cy - 54}, {cx, cy - 76}, {cx + 16, cy - 54},
                         {cx + 34, cy - 70}, {cx + 30, cy - 40}},
                        rgba(255, 200, 40));
            for (int k = -1; k <= 1; ++k) img.disc(cx + k * 16, cy - 47, 3.5, k ? CYAN : MAGENTA);
            break;
    }
}

// The trojan horse mask that rises off the head: a horse's head in profile, mane and eye.
void paint_mask(Image& img, const SpriteDef& d, int) {
    const double cx = d.xo, cy = d.yo;
    const Rgba coat = palette(d.colour), dark = shade(coat, 0.55);
    img.polygon({{cx - 34, cy + 56}, {cx - 30, cy - 10}, {cx - 14, cy - 44}, {cx - 4, cy - 62}, {cx + 4, cy - 46}, {cx + 22, cy - 30},
                 {cx + 50, cy + 4}, {cx + 52, cy + 22}, {cx + 40, cy + 30}, {cx + 14, cy + 20}, {cx + 6, cy + 56}},
                coat);
    img.polygon({{cx - 34, cy + 56}, {cx - 30, cy - 10}, {cx - 14, cy - 44}, {cx - 22, cy - 46}, {cx - 44, cy - 6}, {cx - 46, cy + 56}},
                rgba(40, 20, 10));  // the mane
    img.polygon({{cx - 4, cy - 62}, {cx + 2, cy - 78}, {cx + 8, cy - 50}}, dark);  // the ear
    img.disc(cx + 8, cy - 18, 6, WHITE);
    img.disc(cx + 10, cy - 18, 3.5, DARK);
    img.disc(cx + 44, cy + 14, 3, DARK);  // the nostril
    img.line(cx + 24, cy + 28, cx + 46, cy + 28, 2, dark);
    img.line(cx - 30, cy - 10, cx - 4, cy - 62, 3, YELLOW);  // a neon edge along the crest
}

}  // namespace artgen
