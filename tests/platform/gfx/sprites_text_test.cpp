// The sprite manifest, sprite fonts and text layout, on the null backend (metrics are the
// same on both backends; the GL tests check that too).

#include "gfx_test_util.hpp"

#include <fstream>

namespace {

using gfxtest::NullTest;
using gfxtest::TempDir;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away. Opening it also empties an older file, which lets a test write several
// manifests in turn.
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// page0: 16 x 8. Frames of sprite 7 are 4 x 8 glyph cells: cell 0 opaque in columns 1..2,
// cell 1 opaque in columns 0..3, cell 2 empty, cell 3 opaque in column 3 only.
void make_assets(const TempDir& dir, const std::string& sprites) {
    std::filesystem::create_directories(dir.file("pages"));
    // Starts fully clear (alpha 0), so only the columns filled below count as opaque when a glyph
    // is measured.
    gfx::Bytes page = gfxtest::solid(16, 8, gfx::BLACK, 0);
    gfxtest::fill_rect(page, 16, 1, 0, 2, 8, gfx::WHITE);
    gfxtest::fill_rect(page, 16, 4, 0, 4, 8, gfx::WHITE);
    // Column 15 of the page is column 3 of cell 3, which begins at x = 12.
    gfxtest::fill_rect(page, 16, 15, 0, 1, 8, gfx::WHITE);
    ASSERT_TRUE(gfx::png_write(dir.file("pages/page0.png"), 16, 8, page));
    // Page 1 is listed but never written, so a sprite that uses it has no picture to load. The
    // sprites text is put between the brackets as it is, so several entries must already be joined
    // by commas.
    write(dir.file("sprites.json"), R"({"pages": ["pages/page0.png", "pages/missing.png"], "sprites": [)" +
                                        sprites + "]}");
}

const char* GLYPHS = R"({"number": 7, "name": "sGlyphs", "width": 4, "height": 8, "xorigin": 0,
  "yorigin": 0, "frames": [{"page": 0, "x": 0, "y": 0, "w": 4, "h": 8},
  {"page": 0, "x": 4, "y": 0, "w": 4, "h": 8}, {"page": 0, "x": 8, "y": 0, "w": 4, "h": 8},
  {"page": 0, "x": 12, "y": 0, "w": 4, "h": 8}]})";

class Manifest : public NullTest {};

TEST_F(Manifest, LoadsSpritesByNumberAndNameAndSkipsBadEntries) {
    TempDir dir;
    make_assets(dir, std::string(GLYPHS) + R"(,
      {"number": 1001, "name": "sWide", "width": 8, "height": 4, "xorigin": 4, "yorigin": 2,
       "frames": [{"page": 0, "x": 8, "y": 4, "w": 8, "h": 4}]},
      {"number": 8, "name": "sOutside", "width": 4, "height": 4, "xorigin": 0, "yorigin": 0,
       "frames": [{"page": 0, "x": 14, "y": 0, "w": 4, "h": 4}]},
      {"number": 9, "name": "sMissingPage", "width": 4, "height": 4, "xorigin": 0, "yorigin": 0,
       "frames": [{"page": 1, "x": 0, "y": 0, "w": 4, "h": 4}]},
      {"number": 10, "name": "sNoFrames", "width": 4, "height": 4, "xorigin": 0, "yorigin": 0, "frames": []},
      {"number": 7, "name": "sTwice", "width": 4, "height": 4, "xorigin": 0, "yorigin": 0,
       "frames": [{"page": 0, "x": 0, "y": 0, "w": 4, "h": 4}]},
      {"number": 11, "name": "sGlyphs", "width": 4, "height": 4, "xorigin": 0, "yorigin": 0,
       "frames": [{"page": 0, "x": 0, "y": 0, "w": 4, "h": 4}]},
      {"number": "12", "name": "sTextNumber", "width": 4, "height": 4, "xorigin": 0, "yorigin": 0,
       "frames": [{"page": 0, "x": 0, "y": 0, "w": 4, "h": 4}]})");
    // Bad entries do not fail the load; each is dropped by itself.
    ASSERT_TRUE(gfx::load_sprite_manifest(dir.path()));
    // Of eight entries only sGlyphs and sWide remain. For example, sOutside would reach x = 14 + 4
    // = 18 on a page 16 wide.
    EXPECT_EQ(gfx::sprite_count(), 2);
    // The first entry wins: the later sprite 11 with the same name is dropped.
    EXPECT_EQ(gfx::sprite_find("sGlyphs"), 7);
    EXPECT_EQ(gfx::sprite_find("sWide"), 1001);
    EXPECT_EQ(gfx::sprite_find("sOutside"), -1);
    EXPECT_EQ(gfx::sprite_name(1001), "sWide");
    // Four frames, not one, show that sTwice did not replace the earlier sprite 7.
    EXPECT_EQ(gfx::sprite_frames(7), 4);
    EXPECT_EQ(gfx::sprite_width(1001), 8);
    EXPECT_EQ(gfx::sprite_xorigin(1001), 4);
    EXPECT_EQ(gfx::sprite_yorigin(1001), 2);
    for (int n : {8, 9, 10, 11, 12}) EXPECT_FALSE(gfx::sprite_exists(n)) << n;
    gfx::UvRect uv = gfx::sprite_uvs(1001, 0);
    // The frame covers x 8..16 of 16 and y 4..8 of 8, so its rectangle is the lower right quarter
    // of the page.
    EXPECT_FLOAT_EQ(uv.left, 0.5f);
    EXPECT_FLOAT_EQ(uv.top, 0.5f);
    EXPECT_FLOAT_EQ(uv.right, 1.0f);
    EXPECT_FLOAT_EQ(uv.bottom, 1.0f);
    // Frame numbers wrap: -1 is the last frame.
    EXPECT_FLOAT_EQ(gfx::sprite_uvs(7, -1).left, 0.75f);
    // The fraction is dropped and the rest wraps over 4 frames: 5.5 gives 5, then frame 1, whose
    // left edge is 4 / 16 = 0.25.
    EXPECT_FLOAT_EQ(gfx::sprite_uvs(7, 5.5).left, 0.25f);
    EXPECT_GE(gfx::sprite_texture(7, 0), 0);
}

TEST_F(Manifest, UnreadableManifestsLoadNothing) {
    TempDir dir;
    EXPECT_FALSE(gfx::load_sprite_manifest(dir.path()));  // no file
    // In turn: empty text, cut-off JSON, an array instead of an object, pages of the wrong type,
    // and no pages at all.
    const char* bad[] = {"", "{", "[]", R"({"pages": "x", "sprites": []})", R"({"sprites": []})"};
    for (const char* text : bad) {
        write(dir.file("sprites.json"), text);
        EXPECT_FALSE(gfx::load_sprite_manifest(dir.path())) << text;
        EXPECT_EQ(gfx::sprite_count(), 0);
    }
    // A page path leaving the assets folder is not followed.
    write(dir.file("sprites.json"), R"({"pages": ["../page.png"], "sprites": [{"number": 1,
      "name": "s", "width": 1, "height": 1, "xorigin": 0, "yorigin": 0,
      "frames": [{"page": 0, "x": 0, "y": 0, "w": 1, "h": 1}]}]})");
    // The manifest itself is well formed, so loading succeeds; only the sprite that depends on the
    // refused page is left out.
    EXPECT_TRUE(gfx::load_sprite_manifest(dir.path()));
    EXPECT_EQ(gfx::sprite_count(), 0);
}

class Text : public NullTest {
protected:
    void SetUp() override {
        NullTest::SetUp();
        make_assets(dir_, GLYPHS);
        ASSERT_TRUE(gfx::load_sprite_manifest(dir_.path()));
    }
    // Being a member, the folder lasts from before SetUp until the test has ended.
    TempDir dir_;
};

TEST_F(Text, ProportionalSpriteFontMeasuresOpaqueColumns) {
    // "a" 2 wide, "b" 4 wide, "c" an empty frame (half the sprite's width), "d" 1 wide.
    int f = gfx::font_add_sprite(7, "abcd", true, 1);
    ASSERT_GE(f, 0);
    gfx::set_font(f);
    // The separation of 1 goes between characters and not after the last: "abd" is 2 + 1 + 4 + 1 +
    // 1 = 9. The widest line sets the width and the number of lines the height, so an empty text
    // has no width but is still one line of 8 high.
    struct Case {
        const char* text;
        double width, height;
    } cases[] = {
        {"a", 2, 8},       {"ab", 2 + 1 + 4, 8},  {"abd", 2 + 1 + 4 + 1 + 1, 8},
        {"c", 2, 8},       {"", 0, 8},            {"a#bb", 4 + 1 + 4, 16},
        {"a\nb\nd", 4, 24}, {"ax", 2 + 1 + 2, 8},  // x is not in the font: half the sprite's width
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(gfx::text_width(c.text), c.width) << c.text;
        EXPECT_DOUBLE_EQ(gfx::text_height(c.text), c.height) << c.text;
    }
    EXPECT_DOUBLE_EQ(gfx::font_line_height(f), 8);
}

TEST_F(Text, MonospacedWrappingAndLineSeparation) {
    // The space takes the empty cell 2. Without proportional widths "a" is 4 wide too, although
    // only 2 of its columns are opaque.
    int f = gfx::font_add_sprite(7, "ab ", false, 0);  // every character 4 wide
    gfx::set_font(f);
    struct Case {
        const char* text;
        double sep, wrap, width, height;
    } cases[] = {
        {"aa aa aa", -1, 20, 20, 16},   // "aa aa" is exactly 20 wide and fits
        {"aa aa aa", -1, 19, 8, 24},    // one word per line
        {"aaaaaa b", -1, 10, 24, 16},   // a word wider than the width stays whole
        {"aa aa#aa", 42, 100, 20, 84},  // "#" breaks, lines 42 apart
        {"aa aa aa", 10, -1, 32, 10},   // no wrapping
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(gfx::text_width_ext(c.text, c.sep, c.wrap), c.width) << c.text << " / " << c.wrap;
        EXPECT_DOUBLE_EQ(gfx::text_height_ext(c.text, c.sep, c.wrap), c.height) << c.text << " / " << c.wrap;
    }
    gfx::TextStyle literal;
    // With this off "#" is an ordinary character, so the text stays on one line.
    literal.hash_breaks = false;
    EXPECT_DOUBLE_EQ(gfx::text_height_styled("a#a", literal), 8);
    EXPECT_DOUBLE_EQ(gfx::text_width_styled("a#a", literal), 12);  // "#" not in the font: 4
}

TEST_F(Text, UnknownFontsAndSpritesMeasureNothing) {
    EXPECT_EQ(gfx::font_add_sprite(999, "a", true, 0), -1);
    // The sprite exists here, but a font without characters is refused as well.
    EXPECT_EQ(gfx::font_add_sprite(7, "", true, 0), -1);
    EXPECT_EQ(gfx::font_add_ttf("/nonexistent.ttf", 20), -1);
    // No font is selected from here on: measuring gives 0, and drawing only has to return without
    // failing.
    gfx::set_font(-1);
    EXPECT_EQ(gfx::text_width("abc"), 0);
    gfx::draw_text(0, 0, "abc");
}

TEST_F(Text, TtfFontMetrics) {
    int f = gfx::font_add_ttf("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    ASSERT_GE(f, 0);
    gfx::set_font(f);
    double h = gfx::text_width("H");
    // Only a lower bound, since the exact advance depends on the installed font file.
    EXPECT_GT(h, 8);
    // Nothing is added between characters: two letters are exactly twice one.
    EXPECT_DOUBLE_EQ(gfx::text_width("HH"), 2 * h);
    EXPECT_DOUBLE_EQ(gfx::text_height("H#H"), 2 * gfx::font_line_height(f));
    EXPECT_GE(gfx::font_line_height(f), 24);
    // Latin, Cyrillic and Japanese from one face.
    int jp = gfx::font_add_ttf("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf", 24);
    ASSERT_GE(jp, 0);
    gfx::set_font(jp);
    EXPECT_GT(gfx::text_width("日本"), gfx::text_width("日"));
    EXPECT_GT(gfx::text_width("Жж"), 0);
}

TEST_F(Text, FontCoversOnlyTheCharactersItHasGlyphsFor) {
    int jp = gfx::font_add_ttf("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf", 24);
    // The characters take the sprite's frames in order, "a" frame 0 and "b" frame 1; frames 2 and
    // 3 stay without a character.
    int sprite = gfx::font_add_sprite(7, "ab", true, 0);
    ASSERT_GE(jp, 0);
    ASSERT_GE(sprite, 0);
    // The character is a char32_t because 0x1F3DB does not fit in 16 bits. Sprite 7 has a third
    // frame, yet "c" is not covered, since coverage follows the font's character list and not the
    // frame count. Font -1 covers nothing.
    struct Case {
        int font;
        char32_t c;
        bool covered;
    } cases[] = {
        {jp, U'A', true},   {jp, U'Ж', true},  {jp, U'日', true},      {jp, U'é', true},
        {jp, 0x1F3DB, false},  // an emoji: the face would draw its missing-glyph box
        {sprite, U'a', true}, {sprite, U'b', true}, {sprite, U'c', false},
        {-1, U'a', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfx::font_covers(c.font, c.c), c.covered) << "font " << c.font << " U+" << std::hex << int(c.c);
    gfx::set_font(sprite);
    gfx::text_width("c");  // measuring a missing character does not make it covered
    // The same question was answered in the table above; it is asked again because measuring gives
    // "c" a substitute width, which must not count as a glyph.
    EXPECT_FALSE(gfx::font_covers(sprite, U'c'));
}

}  // namespace
