// The texts of every script against the dialog box: the characters each language may use,
// forced breaks, the joins of appended pieces, whole-line lengths, texts that repeat the
// English, whole lines that fit the box, and a glyph in the dialog font for every character.

#include "scripts_fixture.hpp"

#include "core/text/fonts.hpp"
#include "core/text/utf8.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/gfx/text.hpp"
#include "platform/io/files.hpp"
#include "story/dialog_staging.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

namespace {

// One line or piece, with the whole line it belongs to so far.
struct Text {
    int table, level, n;   // its slot: the n-th text of the stream, from 1
    std::string text;
    bool piece;
    std::string before;    // the line and earlier pieces it follows (pieces only)
    bool followed;         // a piece is appended right after it
    std::string where() const { return std::to_string(table) + "/" + std::to_string(level) + " text " + std::to_string(n); }
};

// How a language joins a piece to the text before it when the piece starts a new word.
enum class Join { piece_space, line_space, either_side, none };

bool cyrillic_letter(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }
bool latin_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool printable_ascii(char32_t c) { return c >= 0x20 && c <= 0x7E; }
bool latin1_letter(char32_t c) { return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7; }

// English: printable ASCII. Russian: Cyrillic letters with plain ASCII digits, signs and
// punctuation, no Latin letters. German: ASCII and its umlauts and sharp s. French: ASCII,
// the Latin-1 letters and the typographic apostrophe. Portuguese: ASCII and the Latin-1
// letters. Japanese: kana, kanji, its punctuation, six half-width kana for faces, the
// Cyrillic De and ASCII.
bool english_char(char32_t c) { return printable_ascii(c); }
bool russian_char(char32_t c) { return cyrillic_letter(c) || (printable_ascii(c) && !latin_letter(c)); }
bool german_char(char32_t c) {
    return printable_ascii(c) || std::u32string_view(U"ÄÖÜäöüß").find(c) != std::u32string_view::npos;
}
bool french_char(char32_t c) { return printable_ascii(c) || latin1_letter(c) || c == 0x2019; }
bool portuguese_char(char32_t c) { return printable_ascii(c) || latin1_letter(c); }
bool japanese_char(char32_t c) {
    const char32_t listed[] = {0x3001, 0x3002, 0x3005, 0x301C, 0xFF01, 0xFF1F, 0xFF08, 0xFF09, 0xFF11, 0x2026,
                               0xFF6C, 0xFF70, 0xFF77, 0xFF8C, 0xFF9E, 0xFF9F, 0x414};
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           std::find(std::begin(listed), std::end(listed), c) != std::end(listed) || printable_ascii(c);
}

using Slot = std::tuple<int, int, int>;  // table, level, text number
using story::AFTER_LEVEL;
using story::BOSS;
using story::LEVEL_START;

struct Language {
    const char* name;
    int number;                 // LANGUAGE: the box's height rule and the font follow it
    void (*build)();
    bool (*allowed)(char32_t);
    bool breaks;                // "#" forced breaks; elsewhere no "#" at all
    Join join;
    int longest;                // whole-line length limit in characters, 0 none
    bool english_skeleton;
    std::set<Slot> like_english;  // slots whose text may equal the English text
    bool silent_planet;         // the planet's one line is empty
    size_t lines, pieces;
};

const std::vector<Language>& languages() {
    static const std::vector<Language> list = {
        {"English", 0, &init_dialogs_english, &english_char, true, Join::piece_space, 89, true, {}, false, 205, 34},
        {"Russian", 1, &init_dialogs_russian, &russian_char, true, Join::piece_space, 0, false, {}, false, 219, 36},
        {"German", 2, &init_dialogs_german, &german_char, false, Join::line_space, 111, true,
         {{LEVEL_START, 1, 7}, {BOSS, 1, 4}, {AFTER_LEVEL, 10, 3}, {LEVEL_START, 19, 4}, {LEVEL_START, 21, 1},
          {LEVEL_START, 21, 2}, {LEVEL_START, 36, 4}},
         true, 205, 34},
        {"French", 4, &init_dialogs_french, &french_char, false, Join::line_space, 108, true,
         {{BOSS, 1, 1}, {BOSS, 2, 1}, {BOSS, 2, 4}, {LEVEL_START, 11, 6}, {LEVEL_START, 15, 1}, {LEVEL_START, 15, 3},
          {LEVEL_START, 16, 8}, {LEVEL_START, 19, 4}, {LEVEL_START, 21, 1}, {LEVEL_START, 21, 4}, {LEVEL_START, 36, 4},
          {BOSS, 40, 8}},
         false, 205, 34},
        {"Japanese", 5, &init_dialogs_japanese, &japanese_char, false, Join::none, 51, true, {}, true, 205, 34},
        {"Portuguese", 6, &init_dialogs_portuguese, &portuguese_char, false, Join::either_side, 103, true,
         {{BOSS, 2, 1}, {BOSS, 2, 4}, {LEVEL_START, 4, 5}, {LEVEL_START, 7, 2}, {LEVEL_START, 9, 1},
          {LEVEL_START, 11, 6}, {LEVEL_START, 13, 3}, {LEVEL_START, 15, 1}, {LEVEL_START, 15, 3}, {LEVEL_START, 19, 4},
          {LEVEL_START, 21, 1}, {LEVEL_START, 21, 4}, {LEVEL_START, 36, 2}, {LEVEL_START, 36, 4}, {BOSS, 40, 3},
          {BOSS, 40, 7}, {BOSS, 40, 8}},
         false, 205, 34},
    };
    return list;
}

struct Script {
    const Language* lang;
    std::vector<Text> texts;
    std::vector<fx::WholeLine> lines;
};

Script read_script(const Language& lang) {
    reset_globals();
    fx::mark_text_table();
    lang.build();
    Script s{&lang, {}, {}};
    for (int t = 0; t < 3; ++t)
        for (int level = 0; level < DIALOG_SLOTS; ++level) {
            const DialogScript* st = fx::stream(t, level);
            if (!st) continue;
            int n = 0;
            for (const fx::WholeLine& w : fx::whole_lines(*st)) {
                s.lines.push_back(w);
                std::string so_far;
                for (size_t k = 0; k < w.texts.size(); ++k) {
                    s.texts.push_back({t, level, ++n, w.texts[k], k > 0, so_far, k + 1 < w.texts.size()});
                    so_far += w.texts[k];
                }
            }
        }
    return s;
}

const std::vector<Script>& scripts() {
    static const std::vector<Script> list = [] {
        std::vector<Script> out;
        for (const Language& l : languages()) out.push_back(read_script(l));
        return out;
    }();
    return list;
}

const Script& english() { return scripts()[0]; }

bool is_punctuation(char c) { return c == '.' || c == ',' || c == '!' || c == '?' || c == ':' || c == ';'; }
bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool planet(const Text& t) { return t.table == BOSS && t.level == 50; }

TEST(StoryTexts, CountsOfLinesAndPieces) {
    for (const Script& s : scripts()) {
        size_t pieces = std::count_if(s.texts.begin(), s.texts.end(), [](const Text& t) { return t.piece; });
        EXPECT_EQ(s.lines.size(), s.lang->lines) << s.lang->name;
        EXPECT_EQ(pieces, s.lang->pieces) << s.lang->name;
    }
}

TEST(StoryTexts, EveryTextHasTheFormOfItsScript) {
    for (const Script& s : scripts())
        for (const Text& t : s.texts) {
            SCOPED_TRACE(std::string(s.lang->name) + " " + t.where() + ": \"" + t.text + "\"");
            if (s.lang->silent_planet && planet(t)) {
                EXPECT_EQ(t.text, "");
                continue;
            }
            ASSERT_FALSE(t.text.empty());
            for (char32_t c : utf8::decode(t.text)) EXPECT_TRUE(s.lang->allowed(c)) << "U+" << std::hex << int(c);
            if (s.lang->breaks) {
                EXPECT_LE(std::count(t.text.begin(), t.text.end(), '#'), 2);
                EXPECT_EQ(t.text.find(" #"), std::string::npos);
                EXPECT_EQ(t.text.find("# "), std::string::npos);
            } else {
                EXPECT_EQ(t.text.find('#'), std::string::npos);
            }
            EXPECT_EQ(t.text.find("  "), std::string::npos);
            // Only a text that a piece follows may end with the joining space.
            bool space_may_end = t.followed && (s.lang->join == Join::line_space || s.lang->join == Join::either_side);
            if (!space_may_end) {
                EXPECT_NE(t.text.back(), ' ');
            }
            if (!t.piece || s.lang->join == Join::line_space || s.lang->join == Join::none) {
                EXPECT_NE(t.text.front(), ' ');
            }
        }
}

// A piece that starts a word or sentence gets one space at the join, on the side its language
// puts it; after an ellipsis, before punctuation or at a forced break there is none, and a
// Japanese join never has one.
TEST(StoryTexts, PiecesJoinTheirLine) {
    for (const Script& s : scripts())
        for (const Text& t : s.texts) {
            if (!t.piece) continue;
            SCOPED_TRACE(std::string(s.lang->name) + " " + t.where() + ": \"" + t.before + "\" + \"" + t.text + "\"");
            bool after_ellipsis = ends_with(t.before, "...") || ends_with(t.before, "…");
            char first = t.text.front();
            int spaces = (t.before.back() == ' ') + (first == ' ');
            if (s.lang->join == Join::piece_space) {
                EXPECT_NE(t.before.back(), ' ');
                if (after_ellipsis) {
                    EXPECT_NE(first, ' ');
                } else {
                    EXPECT_TRUE(first == ' ' || first == '#' || is_punctuation(first));
                    if (first == ' ') {
                        EXPECT_FALSE(t.text.size() < 2 || is_punctuation(t.text[1]));
                    }
                }
                continue;
            }
            const std::string rest = first == ' ' ? t.text.substr(1) : t.text;
            bool none_wanted = s.lang->join == Join::none || after_ellipsis || is_punctuation(rest.front());
            EXPECT_EQ(spaces, none_wanted ? 0 : 1);
            if (s.lang->join == Join::line_space) {
                EXPECT_NE(first, ' ');
            }
        }
}

TEST(StoryTexts, ForcedBreaks) {
    auto with_breaks = [](const Script& s) {
        return std::count_if(s.texts.begin(), s.texts.end(), [](const Text& t) { return t.text.find('#') != std::string::npos; });
    };
    const Script& en = english();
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

TEST(StoryTexts, WholeLinesKeepTheirLanguagesLength) {
    for (const Script& s : scripts()) {
        if (s.lang->longest == 0) continue;
        for (const fx::WholeLine& w : s.lines)
            EXPECT_LE(utf8::length(w.joined()), s.lang->longest) << s.lang->name << ": " << w.joined();
    }
}

// A translated text repeats the English one of its slot only where it is the same word in
// both languages (a pigeon's call, say); Japanese never does.
TEST(StoryTexts, TextsLikeTheEnglishOnlyWhereAllowed) {
    const Script& en = english();
    for (const Script& s : scripts()) {
        if (s.lang == en.lang || !s.lang->english_skeleton) continue;
        ASSERT_EQ(s.texts.size(), en.texts.size()) << s.lang->name;
        for (size_t i = 0; i < s.texts.size(); ++i) {
            const Text& t = s.texts[i];
            ASSERT_EQ(std::make_tuple(t.table, t.level, t.n), std::make_tuple(en.texts[i].table, en.texts[i].level, en.texts[i].n));
            if (t.text == en.texts[i].text) {
                EXPECT_TRUE(s.lang->like_english.count({t.table, t.level, t.n})) << s.lang->name << " " << t.where() << ": " << t.text;
            }
        }
    }
}

// Two texts of one stream are equal only where the English texts of those slots are.
TEST(StoryTexts, RepeatsWithinAStreamFollowTheEnglish) {
    const Script& en = english();
    for (const Script& s : scripts()) {
        if (!s.lang->english_skeleton) continue;
        for (size_t i = 0; i < s.texts.size(); ++i)
            for (size_t j = i + 1; j < s.texts.size(); ++j) {
                const Text &a = s.texts[i], &b = s.texts[j];
                if (a.table != b.table || a.level != b.level || a.text != b.text) continue;
                EXPECT_EQ(en.texts[i].text, en.texts[j].text) << s.lang->name << " " << a.where() << " and " << b.where() << ": " << a.text;
            }
    }
}

// The planet's scene is one line: empty in German and Japanese, a short placeholder in
// English, French and Portuguese.
TEST(StoryTexts, ThePlanetsOneLine) {
    for (const Script& s : scripts()) {
        if (!s.lang->english_skeleton) continue;
        std::vector<std::string> got;
        for (const Text& t : s.texts)
            if (planet(t)) got.push_back(t.text);
        ASSERT_EQ(got.size(), 1u) << s.lang->name;
        if (s.lang->silent_planet) {
            EXPECT_EQ(got[0], "") << s.lang->name;
        } else {
            EXPECT_FALSE(got[0].empty()) << s.lang->name;
            EXPECT_LE(utf8::length(got[0]), 70) << s.lang->name;
        }
    }
}

// The seven interface languages and the script each one plays (Spanish plays the English).
struct Reader {
    const char* name;
    int number;
    size_t script;  // index into scripts()
    const char* font_file;  // the dialog font's file: role 0 in that language
};
const Reader READERS[] = {
    {"English", 0, 0, "VL-PGothic-Regular.ttf"}, {"Russian", 1, 1, "VL-PGothic-Regular.ttf"},
    {"German", 2, 2, "VL-PGothic-Regular.ttf"},  {"Spanish", 3, 0, "VL-PGothic-Regular.ttf"},
    {"French", 4, 3, "VL-PGothic-Regular.ttf"},  {"Japanese", 5, 4, "VL-Gothic-Regular.ttf"},
    {"Portuguese", 6, 5, "VL-PGothic-Regular.ttf"},
};

// The box in the reader's language: the text font at scale 1, rows 42 high, wrapped at 826.
// Three rows fit the plain box and a fourth lengthens it; no whole line takes more. Japanese
// is cut by character into at most three rows, and wrapped at spaces it is a single row.
class StoryTextsInTheBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gfx::InitOptions opt;
        opt.backend = gfx::Backend::null;
        ASSERT_TRUE(gfx::init(opt));
        io::set_assets_dir(BRV_BINARY_DIR "/assets");
        scripts();  // reading them resets the globals, so before the fonts
        reset_globals();
        init_fonts();
    }
    static void TearDownTestSuite() { gfx::shutdown(); }
};

TEST_F(StoryTextsInTheBox, WholeLinesFitTheBox) {
    global.LANGUAGE = 0;
    set_font(0);
    EXPECT_EQ(dialog_text_height("A#B#C#D#E"), 5 * 42) << "the height rule itself";
    std::string long_text;
    for (int i = 0; i < 30; ++i) long_text += "WWWWWW ";
    EXPECT_GT(dialog_text_height(long_text), 4 * 42) << "the wrap itself";
    for (const Reader& r : READERS) {
        global.LANGUAGE = r.number;
        set_font(0);
        ASSERT_TRUE(gfx::font_exists(global.fontId[global.fontCurrent])) << r.name;
        const bool japanese = r.number == 5;
        for (const fx::WholeLine& w : scripts()[r.script].lines) {
            const std::string text = w.joined();
            EXPECT_LE(dialog_text_height(text), (japanese ? 3 : 4) * 42) << r.name << ": " << text;
            if (japanese) {
                EXPECT_EQ(gfx::text_height_ext(text, 42, 826), 42) << r.name << ": " << text;
            }
        }
    }
    global.LANGUAGE = 0;
}

// A character the font lacks would draw as a box: every character of each reader's script is
// in its dialog font's file and in the characters the font atlases are made for.
TEST(StoryTexts, EveryCharacterHasAGlyph) {
    namespace fs = std::filesystem;
    io::set_assets_dir(BRV_BINARY_DIR "/assets");
    init_charmasks();
    const std::vector<int> atlas_chars = global.charmask_all;
    ASSERT_FALSE(atlas_chars.empty());
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    for (const Reader& r : READERS) {
        fs::path font = fs::path(BRV_BINARY_DIR) / "assets" / "fonts" / r.font_file;
        if (!fs::exists(font)) font = fs::path("/usr/share/fonts/truetype/vlgothic") / r.font_file;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(lib, font.c_str(), 0, &face), 0) << font;
        std::set<char32_t> used;
        for (const Text& t : scripts()[r.script].texts)
            for (char32_t c : utf8::decode(t.text)) used.insert(c);
        for (char32_t c : used) {
            if (c == '#' && r.number != 5) continue;  // a break, never drawn
            EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << r.name << " U+" << std::hex << int(c);
            EXPECT_TRUE(std::binary_search(atlas_chars.begin(), atlas_chars.end(), int(c))) << r.name << " U+" << std::hex << int(c);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
}

}  // namespace
