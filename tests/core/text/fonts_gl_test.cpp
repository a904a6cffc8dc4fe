/*
 * Draws text on an offscreen GL context and judges it by which pixels light up. picture() turns a
 * draw call into a W by H mask of lit pixels, and the tests compare the lit count, the bounds or
 * the difference of two masks. The context, the assets and the fonts are prepared once for the
 * suite and shared, as is the global language, so a test sets the language it depends on before it
 * selects a font by role. If the context cannot start, the reason is kept and the tests are
 * skipped with it.
 */
#include "core/globals.hpp"
#include "core/text/fonts.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"
#include "support/gl_context.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The size of the surface and of the masks, which are indexed y * W + x. The widest box tested,
// 500 from x = 8, ends at 508 and so stays inside.
constexpr int W = 512, H = 160;

// Fonts loaded on an offscreen GL context; every picture drawn white on black into a surface.
class FontPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // An empty reason means that the context started. Otherwise the fonts are left unloaded,
        // and SetUp() keeps the test bodies from running without them.
        skip_reason = start_offscreen_gl(W, H, false);
        if (!skip_reason.empty()) return;
        io::set_assets_dir(generated_assets());
        // The globals are reset before init_fonts() stores its font ids in them, and the assets
        // directory is set by then so that the fonts can be found.
        reset_globals();
        init_fonts();
    }
    static void TearDownTestSuite() { gfx::shutdown(); }
    void SetUp() override {
        if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    }

    // The lit pixels of what draw() draws in white on black, top-left aligned.
    template <class Draw>
    static std::vector<bool> picture(Draw draw) {
        int s = gfx::surface_create(W, H);
        gfx::surface_set_target(s);
        gfx::clear(gfx::BLACK, 1);
        // Drawing state outlives a call, so alignment, colour and alpha are set anew here;
        // otherwise a mask would depend on what was drawn before it.
        gfx::set_halign(gfx::HAlign::left);
        gfx::set_valign(gfx::VAlign::top);
        gfx::set_colour(gfx::WHITE);
        gfx::set_alpha(1);
        draw();
        gfx::surface_reset_target();
        gfx::Bytes px = gfx::surface_read_pixels(s);
        gfx::surface_free(s);
        std::vector<bool> out(W * H);
        // Four bytes per pixel, and the first is enough because white on black has equal channels.
        // The threshold of 100 leaves out faint edge pixels. If fewer bytes come back than
        // expected, the remaining pixels count as dark.
        for (size_t i = 0; i < out.size() && i * 4 < px.size(); ++i) out[i] = px[i * 4] > 100;
        return out;
    }
    // A text drawn in a font at scale 1.
    static std::vector<bool> ink(int font, const std::string& text) {
        return picture([&] {
            gfx::set_font(font);
            gfx::draw_text(8, 8, text);
        });
    }
    struct Box {
        // Starts inside out, so the first lit pixel replaces all four sides. A blank mask keeps
        // right = -1, which callers can test for.
        int left = W, top = H, right = -1, bottom = -1;
    };
    static Box bounds(const std::vector<bool>& m) {
        Box b;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (m[y * W + x]) {
                    // Both ends are inclusive: one lit pixel at (8, 8) gives left = right = 8, so
                    // right - left is one less than the number of columns.
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    static int count(const std::vector<bool>& m) {
        int n = 0;
        for (bool b : m) n += b;
        return n;
    }
    static int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        // Counts pixels lit in exactly one of the masks. Both must have the same size, which holds
        // for masks from picture().
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    static inline std::string skip_reason;
};

// Three characters that no font has: each draws the placeholder box.
const std::string MISSING = "\U0010FFFD\U0010FFFD\U0010FFFD";

TEST_F(FontPixels, EveryNumberedFontDrawsLatinCyrillicAndJapaneseGlyphs) {
    const char* texts[] = {"Rok", "Жыв", "日本語"};
    for (int f = 0; f < FONT_SLOTS; ++f) {
        ASSERT_GE(global.fontId[f], 0) << "font " << f;
        // The reference is drawn in the font under test, because the placeholder can look
        // different from font to font.
        std::vector<bool> boxes = ink(global.fontId[f], MISSING);
        for (const char* t : texts) {
            std::vector<bool> glyphs = ink(global.fontId[f], t);
            int lit = count(glyphs);
            // Rules out a blank picture, which would also differ from the boxes. For the next
            // check, 300 lit pixels in each mask would give a difference of 0 if identical and 600
            // if disjoint; more than 200 is required.
            EXPECT_GT(lit, 40) << "font " << f << " '" << t << "'";
            // Boxes and glyphs share few pixels: most of the lit area must differ.
            EXPECT_GT(differing(glyphs, boxes), (lit + count(boxes)) / 3) << "font " << f << " '" << t << "'";
        }
    }
}

TEST_F(FontPixels, AMissingCharacterDrawsABox) {
    // The camcorder font has no Japanese: the text still draws (as boxes) and nothing fails.
    ASSERT_GE(global.fontVHS, 0);
    EXPECT_GT(count(ink(global.fontVHS, "日本語")), 40);
    EXPECT_GT(count(ink(global.fontVHS, "JAN.01")), 40);
}

TEST_F(FontPixels, TextFormShrinksToItsBoxAndNeverGrows) {
    global.LANGUAGE = 0;
    struct Case {
        const char* text;
        double scale, w, h;
        bool shrinks;
    };
    // The first box is tight in width, the second in height, and the third has room to spare.
    const Case cases[] = {{"UPGRADES", 4, 120, 100, true}, {"UPGRADES", 4, 500, 20, true}, {"OK", 1, 400, 140, false}};
    for (const Case& c : cases) {
        Box b = bounds(picture([&] {
            set_font(0);
            draw_text_form(8, 8, c.text, c.scale, gfx::WHITE, gfx::WHITE, 1, c.w, c.h);
        }));
        // A blank picture has right = -1 and would pass the upper limits below without proving
        // anything.
        ASSERT_GE(b.right, 0) << c.text;
        // 8 is the drawing origin, and one extra pixel allows for rounding at the edge: a width of
        // 120 accepts a right side up to 129.
        EXPECT_LE(b.right - 8, c.w + 1) << c.text << " in " << c.w << " x " << c.h;
        EXPECT_LE(b.bottom - 8, c.h + 1) << c.text << " in " << c.w << " x " << c.h;
        gfx::set_font(global.fontId[0]);
        // The width without fitting: text_width() measures at scale 1 in the font just set, which
        // is the one role 0 selects in language 0.
        double natural = gfx::text_width(c.text) * c.scale;
        // Lit pixels span less than the measured width because glyphs have blank margins, hence
        // the loose factors of 0.9 and 0.6.
        if (c.shrinks) EXPECT_LT(b.right - b.left, natural * 0.9) << c.text;
        else EXPECT_GT(b.right - b.left, natural * 0.6) << c.text;
    }
}

TEST_F(FontPixels, JapaneseTextWrapsAtTheWidthAndKeepsHashes) {
    // The language must be set before set_font(), which picks the font from both role and
    // language; the measurements below depend on that font.
    global.LANGUAGE = 5;
    set_font(0);
    const double row = gfx::text_width("日本語");
    const double line = gfx::font_line_height(global.fontId[global.fontCurrent]);
    ASSERT_GT(row, 0);
    // One unit more than three characters need, so three fit on a row and six must take two.
    Box one = bounds(picture([&] { draw_text_japanese(8, 8, "日本語", row + 1, 1, gfx::WHITE, gfx::WHITE, gfx::WHITE, gfx::WHITE, 1); }));
    Box two = bounds(picture([&] { draw_text_japanese(8, 8, "日本語日本語", row + 1, 1, gfx::WHITE, gfx::WHITE, gfx::WHITE, gfx::WHITE, 1); }));
    // Four times the row width leaves ample room, so only the "#" itself could cause a second row.
    Box hash = bounds(picture([&] { draw_text_japanese(8, 8, "日#本", 4 * row, 1, gfx::WHITE, gfx::WHITE, gfx::WHITE, gfx::WHITE, 1); }));
    EXPECT_LE(two.right - two.left, one.right - one.left + 2);          // cut at the width, not wider
    EXPECT_NEAR(two.bottom - one.bottom, line, 3);                      // one row more
    EXPECT_NEAR(hash.bottom, one.bottom, 3);                            // "#" does not break the row
    global.LANGUAGE = 0;
}

}  // namespace
