#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "core/text/utf8.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/gfx/text.hpp"
#include "platform/io/files.hpp"
#include "support/gl_context.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const NAMES[] = {"English", "Russian", "German", "Spanish", "French", "Japanese", "Portuguese"};
constexpr int JAPANESE = 5, PORTUGUESE = 6;

// The game's fonts measured without a screen: every text in every language against the
// box that its reader gives it, in font units at scale 1 of the reader's font (the lab's in
// pixels of its picture).
class TextBoxes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gfx::InitOptions opt;
        opt.backend = gfx::Backend::null;
        ASSERT_TRUE(gfx::init(opt));
        io::set_assets_dir(generated_assets());
        reset_globals();
        reset_hooks();
        init_fonts();
        init_font_offsets();
        init_localization();
    }
    static void TearDownTestSuite() { gfx::shutdown(); }

    static void switch_to(int lang) {
        set_language(0, false);
        set_language(lang, false);
    }
    // The widest row of a text ("#" and newlines break) in the font of a role.
    static double width(const std::string& text, int role = 0) {
        set_font(role);
        return gfx::text_width(text);
    }
    // Rows of a text wrapped at a width by the platform's word wrap (by character in Japanese).
    static int rows(const std::string& text, double wrap) {
        set_font(0);
        if (global.LANGUAGE == JAPANESE) {
            gfx::TextStyle plain;
            plain.hash_breaks = false;
            auto measure = [&](const std::string& s) { return gfx::text_width_styled(s, plain); };
            return static_cast<int>(wrap_by_character(text, wrap, measure).size());
        }
        const double sep = 45;
        return static_cast<int>(std::lround(gfx::text_height_ext(text, sep, wrap) / sep));
    }
};

std::vector<int> span(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TextBoxes, EveryTextFitsItsBox) {
    ASSERT_GE(global.fontId[0], 0) << "font 0 did not load";
    struct Box {
        const char* reader;
        std::vector<int> entries;
        // The measure of entry e's text and its limit.
        std::function<double(int e, const std::string&)> measure;
        double limit;
    };
    const double LAB = 0.45;
    const Box boxes[] = {
        {"bottom bar caption (uis)", span(157, 161),
         [](int, const std::string& t) {
             return width(t) * 0.7 * 5 / std::max(global.bottomTextLength, 5);
         },
         95},
        {"Worlds page and hint rows", span(134, 142) + std::vector<int>{43, 49, 128},
         [](int, const std::string& t) { return width(t); }, 760},
        {"Worlds page reward line with its countdown", {99},
         [](int, const std::string& t) { return width(t + "23:59:59"); }, 760},
        {"Worlds page reward line with its amount", {108},
         [](int, const std::string& t) { return width(t + "5   "); }, 760},
        {"settings switch half", span(145, 148), [](int, const std::string& t) { return width(t); }, 270},
        {"dialog name tab", span(26, 36) + span(88, 98), [](int, const std::string& t) { return width(t); }, 750},
        {"lab start screen caption rows (px)", {82, 83, 85, 154},
         [](int, const std::string& t) { return width(t) * (global.LANGUAGE == PORTUGUESE ? 0.5 : 0.6); }, 160},
        {"lab button (px)", {149, 152, 155}, [LAB](int, const std::string& t) { return width(t) * LAB; }, 160},
        {"lab stat name (px)", span(184, 190), [LAB](int, const std::string& t) { return width(t) * LAB; }, 120},
        {"lab title with its mark (px)", span(170, 176),
         [LAB](int, const std::string& t) { return width(t + " MARK XX") * LAB; }, 470},
        {"lab description rows", span(177, 183) + std::vector<int>{86, 87},
         [LAB](int, const std::string& t) { return rows(t, 210 / LAB); }, 9},
        {"roulette description rows", span(11, 21), [](int, const std::string& t) { return rows(t, 320); }, 6},
    };
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
        switch_to(lang);
        for (const Box& b : boxes) {
            for (int e : b.entries) {
                const std::string& t = global.TEXT[e];
                double m = b.measure(e, t);
                bool fits = b.limit == 95 ? m < b.limit : m <= b.limit;  // the bar's captions stay under 95
                EXPECT_TRUE(fits) << NAMES[lang] << " " << e << " \"" << t << "\": " << b.reader << " " << m
                                  << " against " << b.limit;
            }
        }
        for (int e = 157; e <= 161; ++e) EXPECT_LE(utf8::length(global.TEXT[e]), 6) << NAMES[lang] << " " << e;
    }
}

// Every character that a language shows has a glyph of its own in each font that the
// language's roles select, so no text draws a missing-glyph box.
TEST_F(TextBoxes, EveryCharacterHasAGlyphInEachRoleFont) {
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
        switch_to(lang);
        for (int role = 0; role <= 3; ++role) {
            int font = global.fontId[font_for_role(role, lang)];
            ASSERT_TRUE(gfx::font_exists(font)) << "role " << role;
            for (int e = 0; e < static_cast<int>(global.TEXT.size()); ++e) {
                for (char32_t c : utf8::decode(global.TEXT[e])) {
                    if (c == U'\n') continue;
                    EXPECT_TRUE(gfx::font_covers(font, c)) << NAMES[lang] << " role " << role << " entry " << e
                                                           << ": no glyph for U+" << std::hex
                                                           << static_cast<unsigned>(c);
                }
            }
        }
    }
}

}  // namespace
