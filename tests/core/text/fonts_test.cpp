/*
 * Checks how text is cut into rows, which font a role and language select, and how sprite frames
 * become a font, all without a screen. The wrapping tests pass in a measure of 10 units per
 * character, so the expected rows can be worked out by hand. The role tests need just the globals
 * and the table of vertical corrections. The last test writes its own sprite page and manifest to
 * a temporary directory, loads them with the null graphics backend and reads the frames back
 * through text widths.
 */
#include "core/globals.hpp"
#include "core/text/fonts.hpp"
#include "core/text/utf8.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 10 units wide.
double ten_per_character(const std::string& s) { return 10.0 * utf8::length(s); }

TEST(WrapByCharacter, CutsBetweenAnyTwoCharacters) {
    using Rows = std::vector<std::string>;
    struct Case {
        const char* text;
        double width;
        Rows rows;
    };
    // A row takes characters while it stays within the width: three at 30, and still three at 35
    // because a fourth would make 40. At width 5 a character is too wide but gets a row anyway, so
    // the wrap advances. A newline ends its row and is dropped, even right after a full row, where
    // it adds no blank one. Spaces and "#" take up width like other characters.
    const Case cases[] = {
        {"", 30, {""}},
        {"abc", 30, {"abc"}},
        {"abcdefg", 30, {"abc", "def", "g"}},
        {"ab cd", 30, {"ab ", "cd"}},
        {"ab\ncd", 30, {"ab", "cd"}},
        {"ab\n\ncd", 30, {"ab", "", "cd"}},
        {"abc\nd", 30, {"abc", "d"}},
        {"a#b#c#d", 30, {"a#b", "#c#", "d"}},
        {"日本語のテキスト", 35, {"日本語", "のテキ", "スト"}},
        {"ЖЖЖЖ", 5, {"Ж", "Ж", "Ж", "Ж"}},
        {"\n", 30, {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_by_character(c.text, c.width, ten_per_character), c.rows) << c.text;
}

TEST(WrapByCharacter, TypingNeverReflowsEarlierRows) {
    const std::string text = "まったく読む必要はありません、まったく読む必要はありません";
    std::vector<char32_t> codes = utf8::decode(text);
    // At 10 units per character, a width of 45 holds four characters per row.
    std::vector<std::string> full = wrap_by_character(text, 45, ten_per_character);
    for (size_t n = 1; n <= codes.size(); ++n) {
        // The prefix is cut from decoded characters, since a cut between bytes could split one of
        // these multi-byte characters.
        std::vector<std::string> part =
            wrap_by_character(utf8::encode({codes.begin(), codes.begin() + n}), 45, ten_per_character);
        // The last row is left out because it is still filling. With n = 6 the rows hold 4 and 2
        // characters, and only the first must already match the full text.
        for (size_t r = 0; r + 1 < part.size(); ++r) EXPECT_EQ(part[r], full[r]) << n << " characters";
    }
}

TEST(Fonts, RoleSelectsTheFontOfTheLanguage) {
    struct Case {
        int role, language, font;
    };
    // Language 5 has its own assignment of roles to fonts, while 1 and 6 agree with 0 where
    // tested. Roles outside 0 to 3 give font 0.
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 1}, {2, 0, 4}, {3, 0, 3}, {0, 5, 2}, {1, 5, 4}, {2, 5, 1}, {3, 5, 5},
        {1, 1, 1}, {2, 6, 4}, {4, 0, 0}, {4, 5, 0}, {-1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font_for_role(c.role, c.language), c.font) << "role " << c.role << " language " << c.language;
}

TEST(Fonts, SetFontCopiesTheFontsVerticalCorrection) {
    reset_globals();
    // The corrections must be in place before set_font() copies one into global.fontShift. No font
    // needs to be loaded for this.
    init_font_offsets();
    struct Case {
        int role, language;
        double shift;
    };
    // The correction belongs to the font, not to the role: font 1 has -4 and font 4 has 12. Role 1
    // therefore gets -4 in language 0 but 12 in language 5, and role 2 the reverse. Role 9 falls
    // back to font 0.
    const Case cases[] = {{0, 0, 0}, {1, 0, -4}, {2, 0, 12}, {3, 0, 0}, {1, 5, 12}, {2, 5, -4}, {3, 5, 0}, {9, 0, 0}};
    for (const Case& c : cases) {
        global.LANGUAGE = c.language;
        set_font(c.role);
        EXPECT_EQ(global.fontShift, c.shift) << "role " << c.role << " language " << c.language;
    }
}

// A sprite 104 whose frame k (for character k of "0123456789.-+KMBT") has k + 1 opaque
// columns: a text's width in the damage font then tells which frames it was drawn with.
TEST(Fonts, DamageFontTakesOneFrameOfSprite104PerCharacter) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("brv_damage_font_" + std::to_string(::getpid()));
    fs::create_directories(dir / "pages");
    // One frame for each of the 17 characters; a cell of 20 leaves room for the widest frame,
    // which has 17 opaque columns.
    const int cell = 20, frames = 17, high = 8;
    gfx::Bytes page(static_cast<size_t>(cell * frames * high * 4), 0);
    nlohmann::json list = nlohmann::json::array();
    for (int k = 0; k < frames; ++k) {
        for (int y = 0; y < high; ++y)
            for (int x = 0; x <= k; ++x) {
                // All frames lie side by side, so a page row is 340 pixels of four bytes. For k =
                // 2, y = 1, x = 1 the index is (340 + 40 + 1) * 4 = 1524.
                size_t i = static_cast<size_t>((y * cell * frames + k * cell + x) * 4);
                page[i] = page[i + 1] = page[i + 2] = page[i + 3] = 255;
            }
        list.push_back({{"page", 0}, {"x", k * cell}, {"y", 0}, {"w", cell}, {"h", high}});
    }
    ASSERT_TRUE(gfx::png_write((dir / "pages/page0.png").string(), cell * frames, high, page));
    nlohmann::json manifest = {{"pages", {"pages/page0.png"}},
                               {"sprites", {{{"number", 104}, {"name", "sDamageGlyphs"}, {"width", cell},
                                             {"height", high}, {"xorigin", 0}, {"yorigin", 0}, {"frames", list}}}}};
    std::ofstream(dir / "sprites.json") << manifest.dump();

    gfx::InitOptions opt;
    opt.backend = gfx::Backend::null;
    ASSERT_TRUE(gfx::init(opt));
    // The sprites must be loaded before init_fonts(), which makes the damage font from sprite 104.
    ASSERT_TRUE(gfx::load_sprite_manifest(dir.string()));
    io::set_assets_dir(dir.string());
    reset_globals();
    init_fonts();
    ASSERT_GE(global.damageFont, 0);
    gfx::set_font(global.damageFont);
    struct Case {
        const char* text;
        double width;
    };
    // A width is the sum of frame index + 1 over the characters: "." is frame 10, so 11, and "10"
    // is 2 + 1 = 3. The sums hold only if the blank columns of a cell are cropped and no gap is
    // put between characters.
    const Case cases[] = {{"0", 1}, {"9", 10}, {".", 11}, {"+", 13}, {"T", 17}, {"10", 3}, {"12.5K", 2 + 3 + 11 + 6 + 14}};
    for (const Case& c : cases) EXPECT_EQ(gfx::text_width(c.text), c.width) << c.text;
    gfx::shutdown();
    fs::remove_all(dir);
}

}  // namespace
