/*
 * Rasterises shapes, gradients and labels into a flat RGBA byte buffer, saves it as PNG, and
 * supplies colour arithmetic, UTF-8 decoding and a seeded random generator. Most shapes work per
 * pixel: they measure how far the pixel centre lies from the shape, turn that into a coverage from
 * 0 to 1, scale the colour's alpha by it and hand the result to blend(). blend() goes through
 * get(), over() and set(), whose bounds checks let shapes hang off the edges. Drawing order
 * matters, since each blend mixes with what is already there.
 */
#include "artgen/image.hpp"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace artgen {

// The second modulo keeps negative variants in range: -1 % 3 is -1 in C++, which becomes 2 and
// gives yellow.
Rgba neon(int i) {
    static constexpr Rgba LINES[] = {CYAN, MAGENTA, YELLOW};
    return LINES[((i % 3) + 3) % 3];
}

// Channels are clamped before rgba() narrows them to bytes, otherwise brightening would wrap: 200
// scaled by 1.5 is 300 and must end at 255, not 44.
Rgba shade(Rgba c, double k) {
    auto ch = [k](int v) { return std::clamp(static_cast<int>(std::lround(v * k)), 0, 255); };
    return rgba(ch(c.r), ch(c.g), ch(c.b), c.a);
}

Rgba with_alpha(Rgba c, int a) {
    c.a = static_cast<std::uint8_t>(std::clamp(a, 0, 255));
    return c;
}

// The early returns are more than a shortcut. Two fully transparent colours would make oa zero,
// and the division in mix would fail; they leave through the first test.
Rgba over(Rgba a, Rgba b) {
    if (a.a == 255 || b.a == 0) return a;
    if (a.a == 0) return b;
    const double aa = a.a / 255.0, ba = b.a / 255.0;
    const double oa = aa + ba * (1 - aa);
    auto mix = [&](int ca, int cb) {
        return static_cast<int>(std::lround((ca * aa + cb * ba * (1 - aa)) / oa));
    };
    return rgba(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), static_cast<int>(std::lround(oa * 255)));
}

// The width is widened to size_t before multiplying, so a large image does not overflow int.
// fill() needs the size and the buffer in place, hence its call from the body.
Image::Image(int w, int h, Rgba fill_colour) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4) {
    fill(fill_colour);
}

Rgba Image::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return CLEAR;
    const std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::blend(int x, int y, Rgba c) { set(x, y, over(c, get(x, y))); }

void Image::fill(Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c);
}

// The loops are clipped to the image, and a zero or negative size draws nothing. Pixels are
// blended, so a translucent colour tints what lies below.
void Image::fill_rect(int x, int y, int w, int h, Rgba c) {
    for (int j = std::max(y, 0); j < std::min(y + h, h_); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, w_); ++i) blend(i, j, c);
}

void Image::rect_outline(int x, int y, int w, int h, int t, Rgba c) {
    fill_rect(x, y, w, t, c);
    fill_rect(x, y + h - t, w, t, c);
    // The side strips start below the top bar and stop above the bottom one, so the corners are
    // not blended twice, which would show with a translucent colour.
    fill_rect(x, y + t, t, h - 2 * t, c);
    fill_rect(x + w - t, y + t, t, h - 2 * t, c);
}

void Image::round_rect(int x, int y, int w, int h, int r, int t, Rgba fill_c, Rgba line_c) {
    // A radius above half the shorter side would make the corner circles overlap, so it is cut
    // down.
    r = std::min({r, w / 2, h / 2});
    // Distance from the rounded rectangle's edge decides fill, line or outside, per pixel.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const double px = i + 0.5, py = j + 0.5;
            // qx and qy measure how far the pixel centre lies beyond the rectangle inset by r, and
            // are zero within it. The depth below the edge therefore never exceeds r, so an
            // outline thicker than r leaves no room for the fill.
            const double qx = std::max({x + r - px, px - (x + w - r), 0.0});
            const double qy = std::max({y + r - py, py - (y + h - r), 0.0});
            const double outside = std::hypot(qx, qy) - r;  // <= 0 inside
            if (outside > 0.5) continue;
            const double inner = -outside;
            const double cover = std::clamp(0.5 - outside, 0.0, 1.0);
            Rgba c = inner < t ? line_c : fill_c;
            blend(i, j, with_alpha(c, static_cast<int>(c.a * cover)));
        }
}

void Image::disc(double cx, double cy, double r, Rgba c) {
    for (int j = static_cast<int>(cy - r - 1); j <= static_cast<int>(cy + r + 1); ++j)
        for (int i = static_cast<int>(cx - r - 1); i <= static_cast<int>(cx + r + 1); ++i) {
            const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
            // A centre exactly on the rim gets half the alpha, and the fade spans one pixel: with
            // r = 10, d = 9.5 gives 1 and d = 10.5 gives 0.
            const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
            if (cover > 0) blend(i, j, with_alpha(c, static_cast<int>(c.a * cover)));
        }
}

void Image::ring(double cx, double cy, double r, double t, Rgba c) {
    for (int j = static_cast<int>(cy - r - t - 1); j <= static_cast<int>(cy + r + t + 1); ++j)
        for (int i = static_cast<int>(cx - r - t - 1); i <= static_cast<int>(cx + r + t + 1); ++i) {
            // The distance is taken from the circle of radius r, so the band reaches t / 2 to
            // either side of it.
            const double d = std::abs(std::hypot(i + 0.5 - cx, j + 0.5 - cy) - r);
            const double cover = std::clamp(t / 2 - d + 0.5, 0.0, 1.0);
            if (cover > 0) blend(i, j, with_alpha(c, static_cast<int>(c.a * cover)));
        }
}

void Image::soft_disc(double cx, double cy, double r, Rgba c) {
    for (int j = static_cast<int>(cy - r); j <= static_cast<int>(cy + r); ++j)
        for (int i = static_cast<int>(cx - r); i <= static_cast<int>(cx + r); ++i) {
            const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy) / r;
            if (d >= 1) continue;
            // The falloff is flat at the centre and at the rim, so no edge shows; halfway out, d =
            // 0.5 leaves 0.5625 of the alpha.
            const double k = (1 - d * d) * (1 - d * d);
            blend(i, j, with_alpha(c, static_cast<int>(c.a * k)));
        }
}

void Image::line(double x0, double y0, double x1, double y1, double t, Rgba c) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const int lo_x = static_cast<int>(std::min(x0, x1) - t - 1), hi_x = static_cast<int>(std::max(x0, x1) + t + 1);
    const int lo_y = static_cast<int>(std::min(y0, y1) - t - 1), hi_y = static_cast<int>(std::max(y0, y1) + t + 1);
    for (int j = lo_y; j <= hi_y; ++j)
        for (int i = lo_x; i <= hi_x; ++i) {
            const double px = i + 0.5 - x0, py = j + 0.5 - y0;
            // u is the position of the nearest point along the segment. Clamping it to 0..1 gives
            // the line round ends, and a segment of zero length becomes a dot.
            double u = len > 0 ? (px * (x1 - x0) + py * (y1 - y0)) / (len * len) : 0;
            u = std::clamp(u, 0.0, 1.0);
            const double d = std::hypot(px - u * (x1 - x0), py - u * (y1 - y0));
            const double cover = std::clamp(t / 2 - d + 0.5, 0.0, 1.0);
            if (cover > 0) blend(i, j, with_alpha(c, static_cast<int>(c.a * cover)));
        }
}

void Image::polygon(const std::vector<std::pair<double, double>>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double lo = pts[0].second, hi = lo;
    for (const auto& p : pts) lo = std::min(lo, p.second), hi = std::max(hi, p.second);
    for (int j = std::max(0, static_cast<int>(lo)); j <= std::min(h_ - 1, static_cast<int>(hi)); ++j) {
        const double y = j + 0.5;
        std::vector<double> xs;
        for (size_t k = 0; k < pts.size(); ++k) {
            const auto& a = pts[k];
            const auto& b = pts[(k + 1) % pts.size()];
            // The half-open test counts a corner shared by two edges once, so crossings come in
            // pairs. Horizontal edges fail it, which also keeps the division below from being by
            // zero.
            if ((a.second <= y) != (b.second <= y))
                xs.push_back(a.first + (y - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        // A pixel belongs to a span when its centre does, with the right end left out. A span from
        // 1.2 to 3.5 fills pixels 1 and 2, so shapes sharing an edge do not blend the same pixel
        // twice.
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int i = static_cast<int>(std::ceil(xs[k] - 0.5)); i < static_cast<int>(std::ceil(xs[k + 1] - 0.5)); ++i)
                blend(i, j, c);
    }
}

void Image::vgradient(int x, int y, int w, int h, Rgba a, Rgba b) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 makes the last row exactly b; a single row takes a.
        const double t = h > 1 ? static_cast<double>(j) / (h - 1) : 0;
        auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
        const Rgba c = rgba(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
        for (int i = 0; i < w; ++i) set(x + i, y + j, c);
    }
}

void Image::blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) set(x + i, y + j, src.get(i, j));
}

std::u32string utf8_decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, or -1 if it cannot start
        // a character.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + n >= s.size()) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for n = 1, 2 or 3.
        // The bytes C3 89 give 3, then 3 * 64 + 9 = 201.
        char32_t c = n == 0 ? b : (b & (0x3F >> n));
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // After a broken sequence just one byte is consumed, so a valid character starting inside
        // it is still found.
        if (!ok) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(c);
        i += n + 1;
    }
    return out;
}

void Image::text(int x, int y, const std::string& s, int scale, Rgba c) {
    int cx = x;
    for (char32_t ch : utf8_decode(s)) {
        const std::uint8_t* rows = glyph3x5(ch);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (rows[r] & (4 >> col)) fill_rect(cx + col * scale, y + r * scale, scale, scale, c);
        // Characters without a glyph advance as well, which keeps the drawn width equal to
        // text_width().
        cx += 4 * scale;
    }
}

int Image::text_width(const std::string& s, int scale) {
    const int n = static_cast<int>(utf8_decode(s).size());
    // The gap after the last character is not counted: two characters at scale 2 are (4 * 2 - 1) *
    // 2 = 14 pixels wide.
    return n > 0 ? (4 * n - 1) * scale : 0;
}

bool Image::write_png(const std::string& path) const {
    return stbi_write_png(path.c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
}

std::uint64_t Rng::next() {
    // The state moves by a fixed step and the lines below scramble a copy of it. Unsigned
    // wraparound is part of the method, and changing a constant changes all art drawn from a given
    // seed.
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly and the factor is 2 to the power -53, so the
// result stays below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace artgen
