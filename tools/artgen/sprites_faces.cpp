// Faces: the head sheets and the layers drawn over them (eyes, mouths, wounds, accessories,
// the horse mask). All share the head sheet's frame size and centre, so they stack.

#include "artgen/paint.hpp"

#include <cmath>

namespace artgen {

namespace {

// The face's centre in the frame and the painters' scale (they are drawn for a 128-pixel
// frame). The frame's origin lies below the face, on the body's centre, so that the head
// rises out of the pot; the painters never use it.
struct FaceBox {
    double cx, cy, k;
};
FaceBox face_box(const SpriteDef& d) { return {d.w / 2.0, d.h / 2.0, d.w / 128.0}; }

}  // namespace

// A head: a round face lit from the upper left with a neon rim, ears and a hair style per
// frame; the eyes and mouth are layers of their own, but the talking frames (every third)
// carry an open mouth.
void paint_face(Image& img, const SpriteDef& d, int frame) {
    const FaceBox f = face_box(d);
    const double cx = f.cx, cy = f.cy + 4 * f.k, r = d.w * 0.42;
    const Rgba skin = mix(palette(d.colour), rgba(255, 214, 180), 0.55), rim = neon(frame);
    for (int side = -1; side <= 1; side += 2) img.disc(cx + side * r * 0.98, cy + 2, r * 0.2, shade(skin, 0.8));
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r, q = dx * dx + dy * dy;
            if (q > 1.0) continue;
            // Cel-shaded in 16 steps: a cartoon look, and the large sheets pack small.
            const double light = std::round(16 * (0.75 + 0.35 * (-(dx + dy) * 0.5 + std::sqrt(1 - q) * 0.6))) / 16;
            img.blend(x, y, with_alpha(shade(skin, light), static_cast<int>(255 * std::clamp((1 - q) * r, 0.0, 1.0))));
        }
    img.ring(cx, cy, r, 3 * f.k, rim);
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
    } else {  // a small closed smile, which an open mouth layer covers while talking
        for (int k = 0; k < 10; ++k) {
            const double a0 = PI * (0.2 + 0.06 * k), a1 = PI * (0.2 + 0.06 * (k + 1));
            img.line(cx + r * 0.22 * std::cos(a0), cy + r * 0.3 + r * 0.12 * std::sin(a0), cx + r * 0.22 * std::cos(a1),
                     cy + r * 0.3 + r * 0.12 * std::sin(a1), 3 * f.k, rgba(60, 10, 30));
        }
    }
}

// Eye frames of the face sheets: 0 open, 1 shut happy, 2 angry, 3 hypnotised, 4 glancing,
// 5 sleepy, 6 surprised, 7 evil (red). The enemy eye (64 wide) has the white of the eye and
// the lid ring over its iris.
void paint_eyes(Image& img, const SpriteDef& d, int frame) {
    const FaceBox f = face_box(d);
    if (d.w < 128) {
        if (frame == 0) {
            img.disc(d.xo, d.yo, d.w * 0.45, WHITE);
            img.ring(d.xo, d.yo, d.w * 0.38, d.w * 0.1, with_alpha(rgba(255, 200, 220), 120));
        } else {
            glow_ring(img, d.xo, d.yo, d.w * 0.44, 4, MAGENTA);
            img.polygon({{d.xo - d.w * 0.45, d.yo - d.h * 0.1}, {d.xo, d.yo - d.h * 0.5}, {d.xo + d.w * 0.45, d.yo - d.h * 0.1},
                         {d.xo + d.w * 0.3, d.yo - d.h * 0.3}, {d.xo - d.w * 0.3, d.yo - d.h * 0.3}},
                        with_alpha(MAGENTA, 200));  // a heavy upper lid
        }
        return;
    }
    const double s = f.k;
    const Rgba white = frame == 7 ? rgba(255, 70, 70) : WHITE, ink = rgba(16, 8, 24);
    for (int side = -1; side <= 1; side += 2) {
        const double x = f.cx + side * 22 * s, y = f.cy - 8 * s;
        auto iris = [&](double ox, double r) {
            img.disc(x + ox, y, r * s, frame == 3 ? CYAN : rgba(40, 120, 255));
            img.disc(x + ox, y, r * 0.55 * s, ink);
            img.disc(x + ox - r * 0.35 * s, y - r * 0.35 * s, r * 0.25 * s, WHITE);
        };
        switch (frame % 8) {
            case 1:  // shut and smiling: arcs
                for (int k = 0; k < 8; ++k) {
                    const double a0 = PI + PI * k / 8, a1 = PI + PI * (k + 1) / 8;
                    img.line(x + 10 * s * std::cos(a0), y + 4 * s + 8 * s * std::sin(a0), x + 10 * s * std::cos(a1),
                             y + 4 * s + 8 * s * std::sin(a1), 3.5 * s, ink);
                }
                break;
            case 3:
                img.disc(x, y, 13 * s, white);
                for (double r : {10.0, 6.0, 2.0}) img.ring(x, y, r * s, 1.8 * s, MAGENTA);
                break;
            case 5:  // sleepy: the upper half under a lid
                img.disc(x, y, 13 * s, white);
                iris(0, 8.5);
                img.polygon({{x - 13 * s, y - 13 * s}, {x + 13 * s, y - 13 * s}, {x + 13 * s, y + 1 * s}, {x - 13 * s, y + 1 * s}},
                            rgba(255, 214, 180));
                img.line(x - 11 * s, y + 1 * s, x + 11 * s, y + 1 * s, 2.5 * s, ink);
                break;
            default: {
                const double r = frame == 6 ? 16 : 13;
                img.disc(x, y, (r + 1.5) * s, ink);
                img.disc(x, y, r * s, white);
                iris(frame == 4 ? -4.5 * s : 0.0, frame == 6 ? 6.5 : 8.5);
                if (frame == 2 || frame == 7)  // brows slanting down to the nose
                    img.line(x - 13 * s, y - 15 * s - side * 4 * s, x + 13 * s, y - 15 * s + side * 4 * s, 4 * s, ink);
                break;
            }
        }
    }
}

// Mouth frames: 0 smile, 1 open (talking), 2 flat, 3 teeth, 4 laughing, 5 frown, 6 shut,
// 7 tongue out.
void paint_mouth(Image& img, const SpriteDef& d, int frame) {
    const FaceBox f = face_box(d);
    const double s = f.k, cx = f.cx, cy = f.cy + 26 * s;
    const Rgba ink = rgba(40, 0, 16), lip = palette(d.colour), tongue = rgba(255, 100, 120);
    auto arc = [&](double r, double ry, double a0, double a1, double dy, double t) {
        for (int k = 0; k < 12; ++k) {
            const double p = a0 + (a1 - a0) * k / 12, q = a0 + (a1 - a0) * (k + 1) / 12;
            img.line(cx + r * s * std::cos(p), cy + dy * s + ry * s * std::sin(p), cx + r * s * std::cos(q),
                     cy + dy * s + ry * s * std::sin(q), t * s, ink);
        }
    };
    switch (frame % 8) {
        case 0: arc(18, 10, PI * 0.15, PI * 0.85, -8, 3.5); break;
        case 1:
            img.disc(cx, cy, 10 * s, ink);
            img.disc(cx, cy + 4 * s, 5.5 * s, tongue);
            img.ring(cx, cy, 10 * s, 2.5 * s, lip);
            break;
        case 2: img.line(cx - 14 * s, cy, cx + 14 * s, cy, 3.5 * s, ink); break;
        case 3:
            img.round_rect(static_cast<int>(cx - 17 * s), static_cast<int>(cy - 6 * s), static_cast<int>(34 * s),
                           static_cast<int>(12 * s), static_cast<int>(5 * s), static_cast<int>(2 * s), WHITE, ink);
            img.line(cx - 15 * s, cy, cx + 15 * s, cy, 1.5 * s, rgba(120, 100, 110));
            break;
        case 4:  // a wide laughing D
            img.polygon({{cx - 20 * s, cy - 6 * s}, {cx + 20 * s, cy - 6 * s}, {cx + 12 * s, cy + 10 * s}, {cx, cy + 14 * s},
                         {cx - 12 * s, cy + 10 * s}},
                        ink);
            img.fill_rect(static_cast<int>(cx - 16 * s), static_cast<int>(cy - 6 * s), static_cast<int>(32 * s), static_cast<int>(4 * s), WHITE);
            img.disc(cx, cy + 8 * s, 6 * s, tongue);
            break;
        case 5: arc(16, 8, PI * 1.15, PI * 1.85, 8, 3.5); break;
        case 6: arc(10, 4, PI * 0.2, PI * 0.8, -3, 3); break;
        default:
            arc(16, 8, PI * 0.1, PI * 0.9, -8, 3.5);
            img.disc(cx + 4 * s, cy + 2 * s, 6 * s, tongue);
            img.line(cx + 4 * s, cy - 1 * s, cx + 4 * s, cy + 5 * s, 1.2 * s, rgba(200, 50, 70));
            break;
    }
}

// Frame n shows n + 1 marks, the more hits the more: claw scratches and sticking plasters
// in turn, each at its own place and slant.
void paint_wounds(Image& img, const SpriteDef& d, int frame) {
    const FaceBox f = face_box(d);
    // Places round the face (in eighths of the frame from its centre) and slants.
    static const double AT[9][3] = {{-2.2, -1.6, 0.5}, {2.0, 1.2, -0.6}, {1.8, -2.0, 0.3}, {-2.0, 1.8, -0.3}, {0.2, -2.6, 0.8},
                                    {-0.6, 2.6, 0.2}, {2.8, -0.4, 1.1}, {-2.9, 0.2, -1.0}, {0.6, 0.9, 0.6}};
    for (int k = 0; k <= frame && k < 9; ++k) {
        const double x = f.cx + AT[k][0] * d.w / 16, y = f.cy + AT[k][1] * d.h / 16, a = AT[k][2];
        const double c = std::cos(a) * f.k, sn = std::sin(a) * f.k;
        if (k % 2 == 0) {
            for (int j = -1; j <= 1; ++j)
                img.line(x - 9 * c - j * 4 * sn, y - 9 * sn + j * 4 * c, x + 9 * c - j * 4 * sn, y + 9 * sn + j * 4 * c, 2.5 * f.k,
                         palette(d.colour));
        } else {
            const auto at = [&](double u, double v) { return std::pair<double, double>{x + u * c - v * sn, y + u * sn + v * c}; };
            img.polygon({at(-14, -5), at(14, -5), at(14, 5), at(-14, 5)}, rgba(250, 210, 160));
            img.polygon({at(-5, -5), at(5, -5), at(5, 5), at(-5, 5)}, rgba(255, 240, 220));
            img.line(at(-14, -5).first, at(-14, -5).second, at(14, -5).first, at(14, -5).second, f.k, rgba(200, 150, 110));
        }
    }
}

// Accessories over the face: sunglasses, a cap, a moustache, a bow, a headband, a crown.
void paint_accessory(Image& img, const SpriteDef& d, int frame) {
    const FaceBox f = face_box(d);
    const double cx = f.cx, cy = f.cy, u = f.k;
    const Rgba c = neon(d.colour + frame);
    switch (frame % 6) {
        case 0:  // sunglasses with a neon frame and a glint
            for (int side = -1; side <= 1; side += 2) {
                img.polygon({{cx + side * 6 * u, cy - 18 * u}, {cx + side * 36 * u, cy - 18 * u}, {cx + side * 32 * u, cy - 2 * u}, {cx + side * 10 * u, cy - 2 * u}}, DARK);
                img.line(cx + side * 6 * u, cy - 18 * u, cx + side * 36 * u, cy - 18 * u, 3 * u, c);
                img.line(cx + side * 28 * u, cy - 15 * u, cx + side * 22 * u, cy - 6 * u, 2 * u, with_alpha(WHITE, 200));
            }
            img.line(cx - 6 * u, cy - 16 * u, cx + 6 * u, cy - 16 * u, 3 * u, c);
            break;
        case 1:  // a cap with a peak
            img.polygon({{cx - 40 * u, cy - 36 * u}, {cx - 34 * u, cy - 56 * u}, {cx - 14 * u, cy - 66 * u}, {cx + 14 * u, cy - 66 * u}, {cx + 34 * u, cy - 56 * u}, {cx + 40 * u, cy - 36 * u}}, c);
            img.polygon({{cx - 44 * u, cy - 36 * u}, {cx + 44 * u, cy - 36 * u}, {cx + 56 * u, cy - 30 * u}, {cx - 10 * u, cy - 28 * u}}, shade(c, 0.6));
            img.disc(cx, cy - 66 * u, 4 * u, WHITE);
            break;
        case 2:  // a curled moustache
            for (int side = -1; side <= 1; side += 2)
                img.polygon({{cx, cy + 10 * u}, {cx + side * 14 * u, cy + 7 * u}, {cx + side * 26 * u, cy + 12 * u}, {cx + side * 30 * u, cy + 6 * u},
                             {cx + side * 28 * u, cy + 16 * u}, {cx + side * 14 * u, cy + 18 * u}},
                            rgba(60, 30, 10));
            break;
        case 3:  // a bow on top
            img.polygon({{cx, cy - 50 * u}, {cx - 26 * u, cy - 64 * u}, {cx - 26 * u, cy - 36 * u}}, c);
            img.polygon({{cx, cy - 50 * u}, {cx + 26 * u, cy - 64 * u}, {cx + 26 * u, cy - 36 * u}}, c);
            img.disc(cx, cy - 50 * u, 6 * u, WHITE);
            break;
        case 4:  // a headband
            img.fill_rect(static_cast<int>(cx - 46 * u), static_cast<int>(cy - 40 * u), static_cast<int>(92 * u), static_cast<int>(10 * u), c);
            img.polygon({{cx + 40 * u, cy - 36 * u}, {cx + 58 * u, cy - 24 * u}, {cx + 50 * u, cy - 20 * u}}, c);
            break;
        default:  // a crown
            img.polygon({{cx - 30 * u, cy - 40 * u}, {cx - 34 * u, cy - 70 * u}, {cx - 16 * u, cy - 54 * u}, {cx, cy - 76 * u}, {cx + 16 * u, cy - 54 * u},
                         {cx + 34 * u, cy - 70 * u}, {cx + 30 * u, cy - 40 * u}},
                        rgba(255, 200, 40));
            for (int k = -1; k <= 1; ++k) img.disc(cx + k * 16 * u, cy - 47 * u, 3.5 * u, k ? CYAN : MAGENTA);
            break;
    }
}

// The trojan horse mask that rises off the head: a horse's head in profile, mane and eye.
void paint_mask(Image& img, const SpriteDef& d, int) {
    const FaceBox f = face_box(d);
    const double cx = f.cx, cy = f.cy, u = f.k;
    const Rgba coat = palette(d.colour), dark = shade(coat, 0.55);
    img.polygon({{cx - 34 * u, cy + 56 * u}, {cx - 30 * u, cy - 10 * u}, {cx - 14 * u, cy - 44 * u}, {cx - 4 * u, cy - 62 * u}, {cx + 4 * u, cy - 46 * u}, {cx + 22 * u, cy - 30 * u},
                 {cx + 50 * u, cy + 4 * u}, {cx + 52 * u, cy + 22 * u}, {cx + 40 * u, cy + 30 * u}, {cx + 14 * u, cy + 20 * u}, {cx + 6 * u, cy + 56 * u}},
                coat);
    img.polygon({{cx - 34 * u, cy + 56 * u}, {cx - 30 * u, cy - 10 * u}, {cx - 14 * u, cy - 44 * u}, {cx - 22 * u, cy - 46 * u}, {cx - 44 * u, cy - 6 * u}, {cx - 46 * u, cy + 56 * u}},
                rgba(40, 20, 10));  // the mane
    img.polygon({{cx - 4 * u, cy - 62 * u}, {cx + 2 * u, cy - 78 * u}, {cx + 8 * u, cy - 50 * u}}, dark);  // the ear
    img.disc(cx + 8 * u, cy - 18 * u, 6 * u, WHITE);
    img.disc(cx + 10 * u, cy - 18 * u, 3.5 * u, DARK);
    img.disc(cx + 44 * u, cy + 14 * u, 3 * u, DARK);  // the nostril
    img.line(cx + 24 * u, cy + 28 * u, cx + 46 * u, cy + 28 * u, 2 * u, dark);
    img.line(cx - 30 * u, cy - 10 * u, cx - 4 * u, cy - 62 * u, 3 * u, YELLOW);  // a neon edge along the crest
}

}  // namespace artgen
