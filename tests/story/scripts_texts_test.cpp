// The texts of both scripts against the dialog box: characters the screen-text font has, the
// forced breaks, the joins of appended pieces, and whole lines that fit the box.

#include "scripts_fixture.hpp"

#include "core/text/fonts.hpp"
#include "core/text/utf8.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/gfx/text.hpp"
#include "platform/io/files.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// One line or piece, with the whole line it belongs to so far.
struct Text {
    std::string where;   // table/level and text number
    std::string text;
    bool piece;
    std::string before;  // the line and earlier pieces it follows (pieces only)
};

struct Script {
    const char* name;
    bool russian;
    std::vector<Text> texts;
    std::vector<fx::WholeLine> lines;
};

Script read_script(const char* name, bool russian) {
    reset_globals();
    fx::mark_text_table();
    if (russian) init_dialogs_russian();
    else init_dialogs_english();
    Script s{name, russian, {}, {}};
    for (int t = 0; t < 3; ++t)
        for (int level = 0; level < DIALOG_SLOTS; ++level) {
            const DialogScript* st = fx::stream(t, level);
            if (!st) continue;
            int n = 0;
            for (const fx::WholeLine& w : fx::whole_lines(*st)) {
                s.lines.push_back(w);
                std::string so_far;
                for (size_t k = 0; k < w.texts.size(); ++k) {
                    std::string where = std::to_string(t) + "/" + std::to_string(level) + " text " + std::to_string(++n);
                    s.texts.push_back({where, w.texts[k], k > 0, so_far});
                    so_far += w.texts[k];
                }
            }
        }
    return s;
}

const std::vector<Script>& scripts() {
    static const std::vector<Script> list = {read_script("English", false), read_script("Russian", true)};
    return list;
}

bool cyrillic_letter(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }
bool latin_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool printable_ascii(char32_t c) { return c >= 0x20 && c <= 0x7E; }

// English: printable ASCII. Russian: Cyrillic letters with plain ASCII digits, signs and
// punctuation, no Latin letters.
bool allowed(bool russian, char32_t c) {
    return russian ? cyrillic_letter(c) || (printable_ascii(c) && !latin_letter(c)) : printable_ascii(c);
}

bool is_punctuation(char c) { return c == '.' || c == ',' || c == '!' || c == '?' || c == ':' || c == ';'; }

TEST(StoryTexts, CountsOfLinesAndPieces) {
    struct Want {
        size_t lines, pieces;
    };
    const Want want[] = {{205, 34}, {219, 36}};
    for (size_t i = 0; i < scripts().size(); ++i) {
        const Script& s = scripts()[i];
        size_t pieces = std::count_if(s.texts.begin(), s.texts.end(), [](const Text& t) { return t.piece; });
        EXPECT_EQ(s.lines.size(), want[i].lines) << s.name;
        EXPECT_EQ(pieces, want[i].pieces) << s.name;
    }
}

TEST(StoryTexts, EveryTextHasTheFormOfItsScript) {
    for (const Script& s : scripts())
        for (const Text& t : s.texts) {
            SCOPED_TRACE(std::string(s.name) + " " + t.where + ": \"" + t.text + "\"");
            ASSERT_FALSE(t.text.empty());
            for (char32_t c : utf8::decode(t.text)) EXPECT_TRUE(allowed(s.russian, c)) << "U+" << std::hex << int(c);
            EXPECT_LE(std::count(t.text.begin(), t.text.end(), '#'), 2);
            EXPECT_EQ(t.text.find("  "), std::string::npos);
            EXPECT_EQ(t.text.find(" #"), std::string::npos);
            EXPECT_EQ(t.text.find("# "), std::string::npos);
            EXPECT_NE(t.text.back(), ' ');
            if (!t.piece) {
                EXPECT_NE(t.text.front(), ' ');
            }
        }
}

// A piece that starts a word or sentence brings its one space; after an ellipsis, before
// punctuation or at a forced break it brings none.
TEST(StoryTexts, PiecesJoinTheirLine) {
    for (const Script& s : scripts())
        for (const Text& t : s.texts) {
            if (!t.piece) continue;
            SCOPED_TRACE(std::string(s.name) + " " + t.where + ": \"" + t.before + "\" + \"" + t.text + "\"");
            bool after_ellipsis = t.before.size() >= 3 && t.before.compare(t.before.size() - 3, 3, "...") == 0;
            char first = t.text.front();
            if (after_ellipsis) {
                EXPECT_NE(first, ' ');
            } else {
                EXPECT_TRUE(first == ' ' || first == '#' || is_punctuation(first));
                if (first == ' ') {
                    EXPECT_FALSE(t.text.size() < 2 || is_punctuation(t.text[1]));
                }
            }
        }
}

TEST(StoryTexts, ForcedBreaks) {
    auto with_breaks = [](const Script& s) {
        return std::count_if(s.texts.begin(), s.texts.end(), [](const Text& t) { return t.text.find('#') != std::string::npos; });
    };
    const Script& en = scripts()[0];
    long breaks = 0, pieces_opening_with_a_break = 0;
    for (const Text& t : en.texts) {
        breaks += std::count(t.text.begin(), t.text.end(), '#');
        pieces_opening_with_a_break += t.piece && t.text.front() == '#';
    }
    EXPECT_EQ(with_breaks(en), 47);
    EXPECT_EQ(breaks, 63);
    EXPECT_EQ(pieces_opening_with_a_break, 2);
    // Russian: about one text in five.
    const Script& ru = scripts()[1];
    double share = double(with_breaks(ru)) / double(ru.texts.size());
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.25);
}

TEST(StoryTexts, EnglishWholeLinesAreAtMost89Characters) {
    for (const fx::WholeLine& w : scripts()[0].lines) EXPECT_LE(utf8::length(w.joined()), 89) << w.joined();
}

// The box: the screen-text font at scale 1, "#" breaking, rows 42 high, wrapped at 826.
// Three rows fit the plain box; a fourth lengthens it; no whole line takes more.
class StoryTextsInTheBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gfx::InitOptions opt;
        opt.backend = gfx::Backend::null;
        ASSERT_TRUE(gfx::init(opt));
        io::set_assets_dir(BRV_BINARY_DIR "/assets");
        reset_globals();
        init_fonts();
        screen_font = global.fontId[0];
    }
    static void TearDownTestSuite() { gfx::shutdown(); }
    static int screen_font;
};
int StoryTextsInTheBox::screen_font = -1;

TEST_F(StoryTextsInTheBox, WholeLinesFitFourRows) {
    ASSERT_TRUE(gfx::font_exists(screen_font));
    gfx::set_font(screen_font);
    EXPECT_EQ(gfx::text_height_ext("A#B#C#D#E", 42, 826), 5 * 42) << "the height rule itself";
    std::string long_text;
    for (int i = 0; i < 30; ++i) long_text += "WWWWWW ";
    EXPECT_GT(gfx::text_height_ext(long_text, 42, 826), 4 * 42) << "the wrap itself";
    for (const Script& s : scripts())
        for (const fx::WholeLine& w : s.lines)
            EXPECT_LE(gfx::text_height_ext(w.joined(), 42, 826), 4 * 42) << s.name << ": " << w.joined();
}

// A character the font lacks would draw as a box: every character of both scripts is in the
// screen-text font's file and in the characters the font atlases are made for.
TEST(StoryTexts, EveryCharacterHasAGlyph) {
    namespace fs = std::filesystem;
    const std::string file = "VL-PGothic-Regular.ttf";
    fs::path font = fs::path(BRV_BINARY_DIR) / "assets" / "fonts" / file;
    if (!fs::exists(font)) font = fs::path("/usr/share/fonts/truetype/vlgothic") / file;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, font.c_str(), 0, &face), 0) << font;
    io::set_assets_dir(BRV_BINARY_DIR "/assets");
    init_charmasks();
    const std::vector<int> atlas_chars = global.charmask_all;
    ASSERT_FALSE(atlas_chars.empty());
    for (const Script& s : scripts()) {
        std::set<char32_t> used;
        for (const Text& t : s.texts)
            for (char32_t c : utf8::decode(t.text)) used.insert(c);
        for (char32_t c : used) {
            if (c == '#') continue;  // a break, never drawn
            EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << s.name << " U+" << std::hex << int(c);
            EXPECT_TRUE(std::binary_search(atlas_chars.begin(), atlas_chars.end(), int(c))) << s.name << " U+" << std::hex << int(c);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

}  // namespace
