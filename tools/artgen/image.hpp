#pragma once
// A small RGBA raster for the generated art: fills, outlines, soft shapes, the tiny bitmap
// font, and PNG output. Colours here are plain RGBA (red first), not the game's 0xBBGGRR.

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgba(int r, int g, int b, int a = 255) {
    return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(a)};
}

// The neon palette: dark fills with cyan, magenta and yellow lines.
constexpr Rgba CYAN = rgba(0, 255, 255);
constexpr Rgba MAGENTA = rgba(255, 0, 220);
constexpr Rgba YELLOW = rgba(255, 236, 0);
constexpr Rgba WHITE = rgba(255, 255, 255);
constexpr Rgba DARK = rgba(22, 12, 44);
constexpr Rgba CLEAR = rgba(0, 0, 0, 0);
// The line colour of variant i (cyan, magenta, yellow, in turn).
Rgba neon(int i);
// c with its colour scaled by k (alpha kept).
Rgba shade(Rgba c, double k);
Rgba with_alpha(Rgba c, int a);
// a over b by a's alpha ("normal" blending).
Rgba over(Rgba a, Rgba b);

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgba fill = CLEAR);
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba get(int x, int y) const;               // CLEAR outside
    void set(int x, int y, Rgba c);             // ignored outside
    void blend(int x, int y, Rgba c);           // c over the pixel
    const std::vector<std::uint8_t>& data() const { return px_; }

    void fill(Rgba c);
    void fill_rect(int x, int y, int w, int h, Rgba c);
    void rect_outline(int x, int y, int w, int h, int t, Rgba c);
    // Rounded rectangle, filled and outlined (outline t pixels, r corner radius).
    void round_rect(int x, int y, int w, int h, int r, int t, Rgba fill, Rgba line);
    void disc(double cx, double cy, double r, Rgba c);                 // anti-aliased edge
    void ring(double cx, double cy, double r, double t, Rgba c);       // anti-aliased band
    void soft_disc(double cx, double cy, double r, Rgba c);            // alpha falls to the rim
    void line(double x0, double y0, double x1, double y1, double t, Rgba c);
    void polygon(const std::vector<std::pair<double, double>>& pts, Rgba c);  // even-odd fill
    // Vertical gradient from a (top row) to b (bottom row), written, not blended.
    void vgradient(int x, int y, int w, int h, Rgba a, Rgba b);
    // Copies src with its top-left at (x, y), written, not blended.
    void blit(const Image& src, int x, int y);

    // The tiny label font: 3 x 5 cells, 4 pixels an advance at scale 1.
    void text(int x, int y, const std::string& s, int scale, Rgba c);
    static int text_width(const std::string& s, int scale);

    bool write_png(const std::string& path) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> px_;
};

// The 3 x 5 bitmap of a character: bit (4 - col) ... 5 rows of 3 bits, top row first.
// Lower case reads as upper case; unknown characters give an empty cell.
const std::uint8_t* glyph3x5(char32_t c);
// The code points of a UTF-8 text (a malformed byte reads as itself).
std::u32string utf8_decode(const std::string& s);

// Deterministic pseudo-random numbers (splitmix64), the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next();
    double uniform();                     // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t s_;
};

}  // namespace artgen
