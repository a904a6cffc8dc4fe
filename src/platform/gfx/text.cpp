// Text layout (line breaks, wrapping, alignment), drawing and measuring.

#include "platform/gfx/fonts.hpp"
#include "platform/gfx/text.hpp"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace detail {

// Decodes UTF-8, splits it into lines, and draws or measures the result with the current font.
// lay_out() cuts the text at forced breaks and passes each paragraph to wrap_paragraph(), which
// gives at least one line for each. Drawing and measuring share that layout, so the measured size
// matches what is drawn at scale 1. The public variants only fill in a TextStyle and end in
// draw_text_styled(), text_width_styled() or text_height_styled(). Font and alignment are shared
// state in g(), to be set before the call they should affect.
std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; a stray continuation byte gives 0. For C3 A9
        // the length is 2, the lead leaves 3, and (3 << 6) | 0x29 makes U+00E9.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A bad sequence costs one replacement character and one byte, so the next byte is tried
        // as a lead byte and valid text after the damage survives.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

struct Layout {
    std::vector<Line> lines;
    // The distance from one line's top to the next, and also the height each line adds to the
    // block.
    float sep = 0;
    float width = 0;   // the widest line
};

float width_of(FontRec& f, const std::u32string& s) {
    float w = 0;
    for (char32_t c : s)
        if (const Glyph* gl = font_glyph(f, c)) w += gl->advance + f.sep;
    // Spacing goes between glyphs, not after the last: two advances of 10 with a spacing of 2 make
    // 24 - 2 = 22.
    return s.empty() ? 0 : w - f.sep;
}

// The advances of s with the font's spacing after each glyph (a string's width is this
// less one spacing), so that widths of joined strings add up.
float advance_of(FontRec& f, const std::u32string& s) {
    float w = 0;
    for (char32_t c : s)
        if (const Glyph* gl = font_glyph(f, c)) w += gl->advance + f.sep;
    return w;
}

// Breaks one paragraph at spaces so that no line is wider than wrap, except a word that is
// wider by itself. Each word is measured once.
void wrap_paragraph(FontRec& f, const std::u32string& para, double wrap, std::vector<Line>& out) {
    // A negative width turns wrapping off. Zero does not: then every word with a visible width
    // gets a line to itself.
    if (wrap < 0) {
        out.push_back({para, width_of(f, para)});
        return;
    }
    const float space = advance_of(f, U" ");
    std::u32string line;
    float line_advance = 0;
    size_t start = 0;
    bool first = true;
    // The test includes the end position, so an empty paragraph still yields one empty word and
    // thus one empty line. That is how "a\n\nb" comes to three lines.
    while (start <= para.size()) {
        size_t end = para.find(U' ', start);
        if (end == std::u32string::npos) end = para.size();
        std::u32string word = para.substr(start, end - start);
        const float word_advance = advance_of(f, word);
        const float joined = line_advance + space + word_advance;
        // The trailing spacing is left out of the comparison, as in width_of(). With a wrap of 50,
        // a space of 5, words of 20 and no spacing, two words make 45 and fit; a third would make
        // 70 and starts a new line. The space at the break is dropped.
        if (!first && joined - f.sep > wrap) {
            out.push_back({line, width_of(f, line)});
            line = std::move(word);
            line_advance = word_advance;
        } else if (first) {
            line = std::move(word);
            line_advance = word_advance;
        } else {
            line += U' ';
            line += word;
            line_advance = joined;
        }
        first = false;
        start = end + 1;
    }
    out.push_back({line, width_of(f, line)});
}

Layout lay_out(FontRec& f, std::string_view text, const TextStyle& st) {
    Layout l;
    // Zero is a real separation that stacks all lines on one another; only a negative value
    // selects the font's line height.
    l.sep = st.sep >= 0 ? static_cast<float>(st.sep) : f.line_height;
    std::u32string para;
    for (char32_t c : utf8_decode(text)) {
        if (c == U'\n' || (c == U'#' && st.hash_breaks)) {
            wrap_paragraph(f, para, st.width, l.lines);
            para.clear();
        } else if (c >= 32 || c == U'\t') {
            // A tab becomes a space, so wrapping can break there. Other control characters are
            // dropped, which makes "\r\n" a single break.
            para.push_back(c == U'\t' ? U' ' : c);
        }
    }
    // The last paragraph has no break after it. Empty text reaches this too, so it is one line
    // high and 0 wide.
    wrap_paragraph(f, para, st.width, l.lines);
    for (const Line& ln : l.lines) l.width = std::max(l.width, ln.width);
    return l;
}

int lerp_colour(int a, int b, double t) {
    auto ch = [&](int s) {
        // Each channel is blended apart from the others, so none carries into its neighbour as
        // long as t is within 0..1. From 0 to 255 at 0.5 gives 127.5, rounded to 128.
        double x = ((a >> s) & 255) + (((b >> s) & 255) - ((a >> s) & 255)) * t;
        return static_cast<int>(std::lround(x)) << s;
    };
    return ch(0) | ch(8) | ch(16);
}

// The colour at a point of the text block, from its four corner colours.
int block_colour(const Corners& c, double tx, double ty) {
    // A glyph's quad may stick out of the block, and lerp_colour() needs a fraction within 0..1.
    tx = std::clamp(tx, 0.0, 1.0);
    ty = std::clamp(ty, 0.0, 1.0);
    // The corners run clockwise from the top left, so 3 is bottom left and 2 is bottom right:
    // blend along the top and bottom edges, then between them.
    return lerp_colour(lerp_colour(c.c[0], c.c[1], tx), lerp_colour(c.c[3], c.c[2], tx), ty);
}

}  // namespace

}  // namespace detail

using namespace detail;

void set_font(int font) { g().font = font; }
int font() { return g().font; }
void set_halign(HAlign a) { g().halign = a; }
void set_valign(VAlign a) { g().valign = a; }
HAlign halign() { return g().halign; }
VAlign valign() { return g().valign; }

void draw_text_styled(double x, double y, std::string_view text, const TextStyle& st) {
    FontRec* f = font_rec(g().font);
    if (!f || !g().up) return;
    Layout l = lay_out(*f, text, st);
    double block_h = l.sep * l.lines.size();
    double top = g().valign == VAlign::top ? 0 : g().valign == VAlign::middle ? -block_h / 2 : -block_h;
    auto line_x = [&](const Line& ln) {
        return g().halign == HAlign::left ? 0.0 : g().halign == HAlign::centre ? -ln.width / 2.0 : -double(ln.width);
    };
    // The block's horizontal extent over all lines, against which the corner colours are spread.
    // lay_out() returns at least one line, so both bounds get set.
    double left = 1e300, right = -1e300;
    for (const Line& ln : l.lines) {
        left = std::min(left, line_x(ln));
        right = std::max(right, line_x(ln) + ln.width);
    }
    Corners colours = st.use_colours ? st.colours : Corners::all(g().colour);
    double alpha = st.use_colours ? st.alpha : g().alpha;
    double r = st.rot * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    // The floor keeps the colour fractions below from dividing by zero when the text has no width
    // or the separation is 0.
    double bw = std::max(right - left, 1e-9), bh = std::max(block_h, 1e-9);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        double pen = line_x(l.lines[i]), ly = top + l.sep * i;
        for (char32_t c : l.lines[i].text) {
            const Glyph* gl = font_glyph(*f, c);
            if (!gl) continue;
            // A glyph without a texture draws nothing but still moves the pen.
            if (gl->texture >= 0) {
                double lx[4] = {pen + gl->x, pen + gl->x + gl->w, pen + gl->x + gl->w, pen + gl->x};
                double lyy[4] = {ly + gl->y, ly + gl->y, ly + gl->y + gl->h, ly + gl->y + gl->h};
                double px[4], py[4];
                int cols[4];
                for (int k = 0; k < 4; ++k) {
                    cols[k] = block_colour(colours, (lx[k] - left) / bw, (lyy[k] - top) / bh);
                    // Scale first, then turn about (x, y). Screen y grows downwards, so positive
                    // angles turn anticlockwise: at 90 degrees a corner at (10, 0) lands at (x, y
                    // - 10).
                    double sx = lx[k] * st.xscale, sy = lyy[k] * st.yscale;
                    px[k] = x + sx * cs + sy * sn;
                    py[k] = y - sx * sn + sy * cs;
                }
                emit_quad(gl->texture, px, py, gl->uv, cols, alpha);
            }
            // The pen moves in unscaled units, because scaling is applied to the finished corners.
            pen += gl->advance + f->sep;
        }
    }
}

void draw_text(double x, double y, std::string_view text) { draw_text_styled(x, y, text, TextStyle{}); }

void draw_text_ext(double x, double y, std::string_view text, double sep, double width) {
    TextStyle st;
    st.sep = sep;
    st.width = width;
    draw_text_styled(x, y, text, st);
}

void draw_text_transformed(double x, double y, std::string_view text, double xscale,
                           double yscale, double rot) {
    draw_text_ext_transformed(x, y, text, -1, -1, xscale, yscale, rot);
}

namespace {

// use_colours stays false here, so the current colour and alpha apply unless the caller sets it,
// as the colour variants do.
TextStyle transformed_style(double sep, double width, double xscale, double yscale, double rot) {
    TextStyle st;
    st.sep = sep;
    st.width = width;
    st.xscale = xscale;
    st.yscale = yscale;
    st.rot = rot;
    return st;
}

}  // namespace

void draw_text_ext_transformed(double x, double y, std::string_view text, double sep,
                               double width, double xscale, double yscale, double rot) {
    draw_text_styled(x, y, text, transformed_style(sep, width, xscale, yscale, rot));
}

void draw_text_colour(double x, double y, std::string_view text, const Corners& colours,
                      double alpha) {
    draw_text_ext_transformed_colour(x, y, text, -1, -1, 1, 1, 0, colours, alpha);
}

void draw_text_transformed_colour(double x, double y, std::string_view text, double xscale,
                                  double yscale, double rot, const Corners& colours, double alpha) {
    draw_text_ext_transformed_colour(x, y, text, -1, -1, xscale, yscale, rot, colours, alpha);
}

void draw_text_ext_transformed_colour(double x, double y, std::string_view text, double sep,
                                      double width, double xscale, double yscale, double rot,
                                      const Corners& colours, double alpha) {
    TextStyle st = transformed_style(sep, width, xscale, yscale, rot);
    st.use_colours = true;
    st.colours = colours;
    st.alpha = alpha;
    draw_text_styled(x, y, text, st);
}

double text_width_styled(std::string_view text, const TextStyle& style) {
    FontRec* f = font_rec(g().font);
    return f ? lay_out(*f, text, style).width : 0;
}

double text_height_styled(std::string_view text, const TextStyle& style) {
    FontRec* f = font_rec(g().font);
    if (!f) return 0;
    Layout l = lay_out(*f, text, style);
    // Counts whole separations, the last line's included: three lines at 20 measure 60, whatever
    // the glyphs' own heights.
    return l.sep * l.lines.size();
}

double text_width(std::string_view text) { return text_width_styled(text, TextStyle{}); }
double text_height(std::string_view text) { return text_height_styled(text, TextStyle{}); }

double text_width_ext(std::string_view text, double sep, double width) {
    TextStyle st;
    // The separation has no effect on a width; only the wrap width can change the result.
    st.sep = sep;
    st.width = width;
    return text_width_styled(text, st);
}

double text_height_ext(std::string_view text, double sep, double width) {
    TextStyle st;
    // The wrap width matters to the height because it decides how many lines there are.
    st.sep = sep;
    st.width = width;
    return text_height_styled(text, st);
}

}  // namespace gfx
