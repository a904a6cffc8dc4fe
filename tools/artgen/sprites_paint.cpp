// The frame painters: each style of the sprite table becomes pixels here (the model textures
// in sprites_materials.cpp, the interface pictures in sprites_icons.cpp, faces in
// sprites_faces.cpp), and the shared helpers: palette, noise, neon lines.

#include "artgen/paint.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Turns one sprite definition and a frame number into a finished picture. paint_frame makes an
// image of the sprite's size, picks a painter by style and hands the image back; the painters here
// draw straight onto it, so later shapes cover earlier ones. Painters that scatter shapes start
// their own Rng from a constant, the sprite number or the frame, so their picture does not depend
// on what was painted before. The colour, noise, glow and text helpers near the end keep no state,
// and the noise is built in layers: lattice hashes a grid point, vnoise blends four of them, fbm
// sums octaves of vnoise.
constexpr Rgba PALETTE[16] = {
    CYAN,                  MAGENTA,              YELLOW,              rgba(255, 140, 0),
    rgba(0, 230, 80),      rgba(255, 40, 40),    rgba(40, 90, 255),   rgba(150, 40, 255),
    WHITE,                 rgba(255, 120, 200),  rgba(170, 255, 0),   rgba(255, 200, 40),
    rgba(150, 90, 40),     rgba(150, 150, 170),  rgba(0, 170, 150),   rgba(110, 200, 255),
};

// Wide or square glows are one pulsing disc with a white core, while tall ones become a column. A
// sprite of exactly three frames is the flare: its frames 1 and 2 add rays and a ring on top of
// the glow.
void paint_glow(Image& img, const SpriteDef& d, int frame) {
    const Rgba c = palette(d.colour);
    const double r = std::max(d.w, d.h) / 2.0;
    // The pulse stays within 0.5 to 1.0, so the disc never outgrows r. With four frames it runs
    // 0.75, 1.0, 0.75, 0.5, and a single frame stays at full size.
    const double pulse = d.frames > 1 ? 0.75 + 0.25 * std::sin(2 * PI * frame / d.frames) : 1.0;
    if (d.w != d.h && d.h > d.w) {  // tall blooms: a stack of glows
        // The centres sit in the middle of six equal slices: a height of 600 puts them at 50, 150
        // and so on to 550. The pulse is not applied here.
        for (int k = 0; k < 6; ++k) img.soft_disc(d.xo, d.h * (k + 0.5) / 6, d.w / 2.0, with_alpha(c, 120));
    } else {
        img.soft_disc(d.xo, d.yo, r * pulse, c);
        img.soft_disc(d.xo, d.yo, r * 0.35 * pulse, WHITE);
    }
    if (frame == 1 && d.frames == 3) {  // the flare's rays
        for (int k = 0; k < 4; ++k) {
            const double a = PI / 4 * k;
            img.line(d.xo - r * std::cos(a), d.yo - r * std::sin(a), d.xo + r * std::cos(a), d.yo + r * std::sin(a), 3,
                     with_alpha(WHITE, 160));
        }
    }
    if (frame == 2 && d.frames == 3) img.ring(d.xo, d.yo, r * 0.7, 4, with_alpha(c, 200));
}

// Frame 0 is a full opaque tile, either a road or a grid; later frames are overlays and return
// before the dark fill, which would hide the floor beneath them.
void paint_floor(Image& img, const SpriteDef& d, int frame) {
    const Rgba line = neon(d.colour + frame * 2);
    if (frame > 0) {
        // A floor layer laid over a floor (the plate of the city and the ice tunnel): clear
        // but for glowing lane edges and a frost of sparkles, so the floor, and the tunnel's
        // lower half under the see-through ice, show through it. Tiles side by side join
        // their edges into one lane line.
        img.fill_rect(0, 0, 3, d.h, with_alpha(line, 210));
        img.fill_rect(d.w - 3, 0, 3, d.h, with_alpha(line, 210));
        Rng rng(static_cast<std::uint64_t>(d.number * 10 + frame));
        // The count follows the area, so the sparkles are equally dense at different sizes: 256 by
        // 256 gives 72.
        for (int k = 0; k < d.w * d.h / 900; ++k)
            img.soft_disc(rng.range(8, d.w - 8), rng.range(4, d.h - 4), rng.range(1.5, 3.5), with_alpha(WHITE, 150));
        return;
    }
    img.fill(rgba(10, 6, 24));
    if (std::string(d.motif) == "ROAD") {
        img.fill_rect(0, 0, 6, d.h, line);
        img.fill_rect(d.w - 6, 0, 6, d.h, line);
        // Dashes and gaps are both a quarter of the height, also across the seam of two tiles
        // stacked lengthwise. At height 256 the dashes cover 32 to 95 and 160 to 223, leaving 64
        // between them and 32 + 32 at the seam.
        for (int k = 1; k < 4; ++k) img.fill_rect(d.w * k / 4 - 2, d.h / 8, 4, d.h / 4, with_alpha(YELLOW, 200));
        for (int k = 1; k < 4; ++k) img.fill_rect(d.w * k / 4 - 2, d.h * 5 / 8, 4, d.h / 4, with_alpha(YELLOW, 200));
    } else {
        // Lines on both edges at half width, so tiles laid side by side join into one grid.
        for (int k = 0; k <= 4; ++k) {
            // p is taken from the width and used for the rows too, so the grid fits the tile when
            // it is square. At 256 the inner lines start at 63, 127 and 191 and are 3 wide; the
            // edge lines start at 0 and 254 and are 2 wide, which makes 4 where two tiles meet.
            const int p = d.w * k / 4;
            const int t = (k == 0 || k == 4) ? 2 : 3;
            img.fill_rect(p - (k == 4 ? t : k == 0 ? 0 : 1), 0, t, d.h, line);
            img.fill_rect(0, p - (k == 4 ? t : k == 0 ? 0 : 1), d.w, t, line);
        }
        img.disc(d.w / 2.0, d.h / 2.0, d.w / 10.0, with_alpha(palette(d.colour + 1), 160));
    }
}

// Night skies: a dark gradient with stars and faint nebulae. The skybox's four side faces
// (frames 0 to 3) also carry a glowing magenta-to-cyan horizon across their middle: the
// glossy bodies reflect it as a bright neon rim.
void paint_sky(Image& img, const SpriteDef& d, int frame) {
    const Rgba top = shade(palette(d.colour + frame), 0.35), bottom = rgba(8, 4, 20);
    // The skybox is recognised by its sprite number, so renumbering it in the table means changing
    // this test as well.
    const bool horizon = d.number == 16 && frame < 4;
    each_px(img, [&](double x, double y) {
        // The noise period is the width in cells of 32 pixels, so the nebulae join at the left and
        // right edges when the width is a multiple of 32.
        const double t = y / d.h, neb = smooth01(0.55, 0.85, fbm(x / 32, y / 32, d.w / 32, 160 + frame));
        Rgba c = mix(mix(top, bottom, t), rgba(120, 30, 160), 0.35 * neb);
        if (horizon) {
            // A bell curve over the height: 1 at the middle, about 0.37 at 0.06 away and under
            // 0.02 at 0.12 away.
            const double band = std::exp(-std::pow((t - 0.5) / 0.06, 2));
            c = mix(c, mix(rgba(255, 40, 200), rgba(0, 230, 255), x / d.w), 0.85 * band);
            // A solid white core inside the glow, about 3 pixels to either side of the middle at a
            // height of 512.
            if (std::abs(t - 0.5) < 0.006) c = WHITE;
        }
        return c;
    });
    Rng rng(static_cast<std::uint64_t>(d.number * 100 + frame));
    for (int k = 0; k < d.w * d.h / 300; ++k) {
        const double x = rng.range(0, d.w), y = rng.range(0, d.h), r = rng.range(0.5, 1.6);
        // Stars keep out of the strip where the horizon glow is still visible. The skip comes
        // after x, y and r are drawn, so the stars that remain stay where they would be without
        // it.
        if (horizon && std::abs(y / d.h - 0.5) < 0.12) continue;
        img.disc(x, y, r, k % 7 ? WHITE : rgba(160, 220, 255));
    }
}

void paint_disc(Image& img, const SpriteDef& d, int frame) {
    const double r = std::min(d.w, d.h) / 2.0 - 2;
    const Rgba c = palette(d.colour + frame);
    // Small discs take a different route and return early. The colour steps by four per frame, so
    // frames 0 to 3 differ and frame 4 would wrap round the 16 colours back to frame 0.
    if (d.w <= 32) {  // an iris: coloured ring, dark pupil
        img.disc(d.xo, d.yo, r, palette(d.colour + frame * 4));
        img.disc(d.xo, d.yo, r * 0.45, rgba(10, 10, 10));
        return;
    }
    img.disc(d.xo, d.yo, r, c);
    img.ring(d.xo, d.yo, r - 2, 3, neon(frame + 1));
    if (d.w >= 128) {
        // Four dark bars below the middle: at height 240 they start at 140, 160, 180 and 200 and
        // are 6 tall.
        for (int k = 1; k < 5; ++k) img.fill_rect(0, d.h / 2 + k * d.h / 12, d.w, d.h / 40, with_alpha(DARK, 200));
    }
}

void paint_rings(Image& img, const SpriteDef& d, int frame) {
    img.ring(d.xo, d.yo, d.w * 0.38, d.w * 0.12, neon(frame));
    // The thin white line shares the radius of the wide neon ring, so it must come second to show.
    img.ring(d.xo, d.yo, d.w * 0.38, 2, WHITE);
}

// Ten soft discs go down the picture, shrinking from 0.42 of the width to about 0.08. The first
// three are white, the next three yellow and the last four the sprite's colour. d.frames must not
// be zero, as it divides the phase of the flicker.
void paint_jet(Image& img, const SpriteDef& d, int frame) {
    Rng rng(static_cast<std::uint64_t>(1000 + frame));
    // Between 0.7 and 1.0; it shortens the flame, so the last disc sits at 0.9 of the height at
    // full length and at 0.675 at the shortest, before the jitter.
    const double flick = 0.85 + 0.15 * std::sin(2 * PI * frame / d.frames);
    for (int k = 0; k < 10; ++k) {
        const double t = k / 9.0;
        const double y = d.h * (0.15 + 0.75 * t * flick) + rng.range(-3, 3);
        const double r = d.w * 0.42 * (1 - t * 0.8);
        img.soft_disc(d.w / 2.0 + rng.range(-2, 2), y, r, t < 0.3 ? WHITE : t < 0.6 ? YELLOW : palette(d.colour));
    }
}

void paint_sparks(Image& img, const SpriteDef& d, int frame) {
    Rng rng(static_cast<std::uint64_t>(2000 + frame));
    for (int k = 0; k < 24; ++k) {
        // A spark starts at least 12 pixels above the bottom and is at most 9 long, so it ends
        // inside the picture.
        const double x = rng.range(4, d.w - 4), y = rng.range(4, d.h - 12);
        img.line(x, y, x, y + rng.range(3, 9), 2, k % 3 ? YELLOW : WHITE);
    }
}

void paint_particles(Image& img, const SpriteDef& d, int frame) {
    if (frame == 0) {
        Rng rng(77);
        for (int k = 0; k < 9; ++k) {
            // The margin of 24 is wider than the largest shard's reach of 16, so no shard is cut
            // off at the edge.
            const double cx = rng.range(24, d.w - 24), cy = rng.range(24, d.h - 24), s = rng.range(6, 16);
            img.polygon({{cx - s, cy}, {cx, cy - s * 0.7}, {cx + s, cy + s * 0.3}, {cx - s * 0.2, cy + s}}, WHITE);
        }
    } else {
        img.soft_disc(d.xo, d.yo, d.w / 2.0 - 1, with_alpha(rgba(200, 200, 210), 220));
    }
}

// A popped kernel: creamy puffs lit from the upper left round a golden hull, a neon rim so
// it reads over the dark roads; each frame a different puff.
void paint_popcorn(Image& img, const SpriteDef& d, int frame) {
    Rng rng(static_cast<std::uint64_t>(300 + frame));
    // The measures below are for a picture 64 pixels wide; s scales them to the real width.
    const double s = d.w / 64.0;
    struct Puff { double x, y, r; };
    std::vector<Puff> puffs;
    for (int k = 0; k < 6; ++k) {
        // Six puffs stand 60 degrees apart, shifted by up to 0.3 radians (about 17 degrees), so
        // neighbours can crowd together but not change places.
        const double a = 2 * PI * k / 6 + rng.range(-0.3, 0.3), dist = rng.range(7, 12) * s;
        puffs.push_back({d.xo + dist * std::cos(a), d.yo - 2 * s + dist * 0.8 * std::sin(a), rng.range(9, 12.5) * s});
    }
    // One more puff over the middle closes the hole the circle of six could leave.
    puffs.push_back({static_cast<double>(d.xo), d.yo - 3 * s, 11 * s});
    // The rims are finished for the whole list before the bodies start. Drawing puff by puff would
    // leave orange rims across their neighbours; this way the orange shows just round the outline
    // of the cluster.
    for (const Puff& p : puffs) img.disc(p.x, p.y, p.r + 2 * s, rgba(255, 120, 40));  // the rim
    for (const Puff& p : puffs) img.disc(p.x, p.y, p.r, rgba(235, 215, 160));
    for (const Puff& p : puffs) {
        img.disc(p.x - p.r * 0.15, p.y - p.r * 0.15, p.r * 0.78, rgba(255, 248, 225));
        img.soft_disc(p.x - p.r * 0.35, p.y - p.r * 0.35, p.r * 0.4, with_alpha(WHITE, 220));
    }
    img.polygon({{d.xo - 7 * s, d.yo + 9 * s}, {d.xo + 7 * s, d.yo + 9 * s}, {d.xo + 3 * s, d.yo + 17 * s}, {d.xo - 3 * s, d.yo + 17 * s}},
                rgba(255, 190, 30));  // the hull
    img.line(d.xo - 5 * s, d.yo + 11 * s, d.xo + 5 * s, d.yo + 11 * s, 1.5 * s, rgba(255, 240, 150));
}

// Snowflakes on a clear sheet that tiles both ways (the snow planes scroll by whole tiles);
// the dense sheet has three times the flakes.
void paint_snow(Image& img, const SpriteDef& d) {
    Rng rng(static_cast<std::uint64_t>(d.number) * 31);
    const int flakes = std::string(d.motif) == "DENSE" ? 180 : 60;
    for (int k = 0; k < flakes; ++k) {
        const double x = rng.range(0, d.w), y = rng.range(0, d.h), r = rng.range(1.5, 4.5);
        // Nine copies, shifted by whole sheets, so a flake cut by one edge continues at the
        // opposite one: a flake at x = 2 with radius 4 also shows at the right border.
        for (int ox : {-d.w, 0, d.w})
            for (int oy : {-d.h, 0, d.h}) img.soft_disc(x + ox, y + oy, r, WHITE);
    }
}

void paint_noise(Image& img, const SpriteDef& d) {
    Rng rng(4242);
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            // Grey is drawn first and alpha second, in separate statements, which fixes the order
            // in which the random numbers are used.
            const int v = static_cast<int>(rng.below(256));
            img.set(x, y, rgba(v, v, v, 40 + static_cast<int>(rng.below(160))));
        }
}

void paint_lights(Image& img, const SpriteDef& d) {
    img.round_rect(2, 2, d.w - 4, d.h - 4, 24, 6, CLEAR, WHITE);
    for (int k = 0; k < 16; ++k) {
        // Dividing by 15 puts the first of the 16 bulbs at 20 and the last at exactly d.w - 20.
        const double x = 20 + (d.w - 40) * k / 15.0;
        img.disc(x, 14, 7, WHITE);
        img.disc(x, d.h - 14, 7, WHITE);
    }
}

// The language flags, drawn as the flags: EN, RU, DE, ES, FR, JA, PT.
void paint_flag(Image& img, const SpriteDef& d, int frame) {
    const Rgba red = rgba(220, 30, 50), blue = rgba(20, 50, 160), white = WHITE, gold = rgba(255, 206, 0);
    const int w = d.w, h = d.h;
    switch (frame % 7) {
        case 0:  // the union flag, simplified: diagonals and the cross
            img.fill(blue);
            // White goes under red for the diagonals, and the upright cross goes over both. At
            // height 60 the white bars of the cross are 20 wide and the red 12, leaving 4 of white
            // on either side.
            img.line(0, 0, w, h, h / 5.0, white), img.line(0, h, w, 0, h / 5.0, white);
            img.line(0, 0, w, h, h / 12.0, red), img.line(0, h, w, 0, h / 12.0, red);
            img.fill_rect(w / 2 - h / 6, 0, h / 3, h, white), img.fill_rect(0, h / 3, w, h / 3, white);
            img.fill_rect(w / 2 - h / 10, 0, h / 5, h, red), img.fill_rect(0, h / 2 - h / 10, w, h / 5, red);
            break;
        case 1: case 2: case 3: {
            static const Rgba BANDS[3][3] = {{WHITE, rgba(0, 57, 166), rgba(213, 43, 30)},
                                             {rgba(10, 10, 10), rgba(221, 0, 0), rgba(255, 206, 0)},
                                             {rgba(200, 16, 46), rgba(255, 196, 0), rgba(200, 16, 46)}};
            // Band edges from top to bottom. Frame 3 gets a middle band twice as tall as its
            // neighbours (height 64: 0, 16, 48, 64); the others are thirds. Heights are
            // differences of these edges, so rounding leaves no gap: 64 in thirds gives 21, 21 and
            // 22.
            const int tops[4] = {0, frame == 3 ? h / 4 : h / 3, frame == 3 ? h * 3 / 4 : h * 2 / 3, h};
            for (int k = 0; k < 3; ++k) img.fill_rect(0, tops[k], w, tops[k + 1] - tops[k], BANDS[frame - 1][k]);
            break;
        }
        case 4:
            // The extra column covers rounding: at width 98 the middle band starts at 32 and the
            // last at 65, so a width of 32 would leave column 64 unpainted.
            img.fill_rect(0, 0, w / 3, h, rgba(0, 35, 149)), img.fill_rect(w / 3, 0, w / 3 + 1, h, white);
            img.fill_rect(w * 2 / 3, 0, w - w * 2 / 3, h, rgba(237, 41, 57));
            break;
        case 5: img.fill(white), img.disc(w / 2.0, h / 2.0, h * 0.3, rgba(188, 0, 45)); break;
        default:
            img.fill_rect(0, 0, w * 2 / 5, h, rgba(0, 102, 0)), img.fill_rect(w * 2 / 5, 0, w - w * 2 / 5, h, rgba(255, 0, 0));
            // Centred on the seam between the two fields, so it has to follow both fills.
            img.ring(w * 2 / 5.0, h / 2.0, h * 0.2, h * 0.08, gold);
            break;
    }
    (void)red;
    img.rect_outline(0, 0, w, h, 2, neon(frame));
}

// Positions and text sizes are fixed pixels and do not follow the sprite's size. With letters 5
// units tall, as centred_text reckons them, the last line ends at 320.
void paint_bsod(Image& img, const SpriteDef& d) {
    img.fill(rgba(0, 0, 170));
    img.text(40, 40, ":(", 16, WHITE);
    img.text(40, 160, "A FATAL EXCEPTION", 5, WHITE);
    img.text(40, 220, "HAS OCCURRED", 5, WHITE);
    img.text(40, 300, "PRESS ANY KEY", 4, WHITE);
}

// Drawn at the screen's width with its origin at five sixths of the height, the card fills
// everything below the black upper half on screens up to 21:9: black on top (it lies over the
// black half on the shorter screens), the colour bars, then a band of blue, white and black.
void paint_testcard(Image& img, const SpriteDef& d) {
    // Palette indexes, from left to right: white, yellow, cyan, green, magenta, red, blue.
    static const int BARS[7] = {8, 2, 0, 4, 1, 5, 6};
    const int top = d.h * 6 / 32, band = d.h * 26 / 32;
    img.fill_rect(0, 0, d.w, top, rgba(0, 0, 0));
    // Left edges are computed from the full width and bars are one pixel wider than a seventh, so
    // they overlap instead of leaving cracks. At width 100 the bar from 42 must reach 57, while
    // 100 / 7 is just 14.
    for (int k = 0; k < 7; ++k) img.fill_rect(d.w * k / 7, top, d.w / 7 + 1, band - top, palette(BARS[k]));
    static const Rgba LOW[4] = {rgba(0, 33, 76), rgba(255, 255, 255), rgba(50, 0, 106), rgba(0, 0, 0)};
    for (int k = 0; k < 4; ++k) img.fill_rect(d.w * k / 4, band, d.w / 4 + 1, d.h - band, LOW[k]);
}

void paint_glyph(Image& img, const SpriteDef& d, int frame) {
    // The frame number picks one byte of the motif's first part, so it suits one-byte characters.
    // A frame past the end of that text makes substr throw.
    const std::string s = motif_part(d.motif, 0).substr(static_cast<size_t>(frame), 1);
    // A dark rim round the white glyph keeps it readable over anything.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) img.text(3 + ox, 5 + oy, s, 6, MAGENTA);
    img.text(3, 5, s, 6, WHITE);
}

void paint_halo(Image& img, const SpriteDef& d) {
    for (int y = 0; y < d.h; ++y) {
        // The half pixel makes the fade symmetrical, and squaring the sine softens its ends: a
        // height of 4 gives alphas 37, 217, 217, 37.
        const double k = std::sin(PI * (y + 0.5) / d.h);
        for (int x = 0; x < d.w; ++x) img.set(x, y, with_alpha(WHITE, static_cast<int>(255 * k * k)));
    }
}

}  // namespace

// Accepts any index, negative ones too: 17 gives entry 1 and -1 gives entry 15. Painters rely on
// this when they add frame offsets to a colour.
Rgba palette(int index) { return PALETTE[((index % 16) + 16) % 16]; }

// Blends the four channels, alpha included, so mixing a clear colour with a solid one also changes
// the opacity. t is clamped first, so callers may overshoot without pushing a channel out of
// range.
Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return rgba(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

namespace {
// A repeatable pseudo-random value from 0 up to but not including 1 for a grid point. Coordinates
// wrap by the period, negative ones too (-1 with period 8 becomes 7), and the hash uses unsigned
// numbers, whose overflow is well defined. The period must be at least 1, which vnoise ensures.
double lattice(int x, int y, int period, int seed) {
    x = ((x % period) + period) % period, y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFFu) / 16777216.0;
}
}  // namespace

// Blends the four surrounding grid values with eased weights, so no creases show at cell borders;
// a quarter of the way across, the weight is about 0.16. The result repeats after `period` cells
// both ways: at 256 pixels wide, x / 16 with period 16 tiles without a seam.
double vnoise(double x, double y, int period, int seed) {
    period = std::max(1, period);
    // floor, not a plain cast, so -0.5 falls in cell -1 and the fractions stay between 0 and 1.
    const double fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    const double tx = x - fx, ty = y - fy, sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = lattice(xi, yi, period, seed), b = lattice(xi + 1, yi, period, seed);
    const double c = lattice(xi, yi + 1, period, seed), e = lattice(xi + 1, yi + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (e - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Adds finer and fainter layers of noise and divides by the total weight, so the result keeps the
// range of vnoise: three octaves weigh 0.5 + 0.25 + 0.125 = 0.875. It needs at least one octave,
// or it divides zero by zero.
double fbm(double x, double y, int period, int seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int k = 0; k < octaves; ++k) {
        sum += amp * vnoise(x, y, period, seed + 101 * k);
        norm += amp;
        // The period doubles along with the coordinates; otherwise the finer layers would repeat
        // within the picture.
        x *= 2, y *= 2, period *= 2, amp *= 0.5;
    }
    return sum / norm;
}

// Three strokes from wide and faint to narrow and full, the sharp one last. The alphas are shares
// of the colour's own, so a translucent colour glows less: 255 gives 51, 127 and 255.
void glow_line(Image& img, double x0, double y0, double x1, double y1, double t, Rgba c) {
    img.line(x0, y0, x1, y1, t * 3, with_alpha(c, c.a / 5));
    img.line(x0, y0, x1, y1, t * 1.8, with_alpha(c, c.a / 2));
    img.line(x0, y0, x1, y1, t, c);
}

void glow_ring(Image& img, double cx, double cy, double r, double t, Rgba c) {
    img.ring(cx, cy, r, t * 3, with_alpha(c, c.a / 5));
    img.ring(cx, cy, r, t * 1.8, with_alpha(c, c.a / 2));
    img.ring(cx, cy, r, t, c);
}

// Splits at the bars and wraps the index round the parts: in "A|B", 0 and 2 give A, 1 and 3 give
// B. Empty parts count, and an i below zero is not meant, as the cast turns it into a huge number.
std::string motif_part(const std::string& motif, int i) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = motif.find('|', start)) != std::string::npos; start = at + 1)
        parts.push_back(motif.substr(start, at - start));
    // The text after the last bar, or the whole motif if it has none. It is added even when empty,
    // so the remainder below never divides by zero.
    parts.push_back(motif.substr(start));
    return parts[static_cast<size_t>(i) % parts.size()];
}

// Uses the largest scale from 8 down to 1 that fits the box, with letters 5 units tall: a box 23
// high allows at most 4. Text too wide even at scale 1 is still drawn, spilling over both sides.
void centred_text(Image& img, int x, int y, int w, int h, const std::string& s, Rgba c) {
    if (s.empty()) return;
    int scale = 8;
    while (scale > 1 && (Image::text_width(s, scale) > w || 5 * scale > h)) --scale;
    img.text(x + (w - Image::text_width(s, scale)) / 2, y + (h - 5 * scale) / 2, s, scale, c);
}

Image paint_frame(const SpriteDef& d, int frame) {
    Image img(d.w, d.h);
    // There is no default case: a style without a case here returns the image as it was
    // constructed, so a new style needs its own line.
    switch (d.style) {
        case Style::swatch:  // the palette's colours; frames 3 and 5, the dolphins' alone, grey-blue
            img.fill(frame == 3 ? rgba(150, 182, 218) : frame == 5 ? rgba(170, 198, 228) : palette(frame));
            break;
        case Style::white: img.fill(WHITE); break;
        case Style::gradient:
            // Both ends are white and just the alpha changes, so the fade brings in no grey.
            img.vgradient(0, 0, d.w, d.h, with_alpha(WHITE, 0), WHITE);
            break;
        case Style::shadow:
            if (frame == 0) {
                img.disc(d.xo, d.yo, d.w / 2.0 - 2, rgba(0, 0, 0, 170));
            } else {
                img.soft_disc(d.xo, d.yo, d.w / 2.0, WHITE);
            }
            break;
        case Style::halo: paint_halo(img, d); break;
        case Style::glyph: paint_glyph(img, d, frame); break;
        case Style::glow: paint_glow(img, d, frame); break;  // light, drawn additively and scaled
        case Style::icon: paint_icon(img, d, frame); break;
        case Style::frame: paint_frame_border(img, d); break;
        case Style::panel: paint_panel(img, d); break;
        case Style::material: paint_material(img, d, frame); break;
        case Style::floor: paint_floor(img, d, frame); break;
        case Style::sky: paint_sky(img, d, frame); break;
        case Style::face: paint_face(img, d, frame); break;
        case Style::eyes: paint_eyes(img, d, frame); break;
        case Style::mouth: paint_mouth(img, d, frame); break;
        case Style::wounds: paint_wounds(img, d, frame); break;
        case Style::accessory: paint_accessory(img, d, frame); break;
        case Style::mask: paint_mask(img, d, frame); break;
        case Style::disc: paint_disc(img, d, frame); break;
        case Style::jet: paint_jet(img, d, frame); break;
        case Style::sparks: paint_sparks(img, d, frame); break;
        case Style::rings: paint_rings(img, d, frame); break;
        case Style::particles: paint_particles(img, d, frame); break;
        case Style::popcorn: paint_popcorn(img, d, frame); break;
        case Style::noise: paint_noise(img, d); break;
        case Style::snow: paint_snow(img, d); break;
        case Style::lights: paint_lights(img, d); break;
        case Style::flag: paint_flag(img, d, frame); break;
        case Style::bsod: paint_bsod(img, d); break;
        case Style::testcard: paint_testcard(img, d); break;
    }
    return img;
}

}  // namespace artgen
