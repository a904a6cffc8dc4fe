/*
 * Pins down the exact text that the number, time, date and letter-case functions return, mostly
 * through tables of inputs and outputs. Functions from a double to a string share expect_texts();
 * the date and case functions have tables of their own. The glitch effect changes with time, so
 * its test checks properties instead: compare() describes how a result differs from the original,
 * and the test limits that difference over many moments.
 */
#include "core/text/format.hpp"
#include "core/text/utf8.hpp"
#include "platform/sys/clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NumberCase {
    double in;
    const char* out;
};

// Takes a plain function pointer, so any formatter from double to string can use it. The input is
// added to the failure message because the output alone may not identify the case.
void expect_texts(std::string (*f)(double), std::initializer_list<NumberCase> cases) {
    for (const NumberCase& c : cases) EXPECT_EQ(f(c.in), c.out) << "input " << c.in;
}

TEST(Format, Roman) {
    // Zero gives "O", a negative number a leading minus, and a fraction is rounded first: 2.6
    // becomes 3. 1994 splits into M, CM, XC and IV; above 3999 the M simply repeats.
    expect_texts(roman, {{0, "O"}, {1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {39, "XXXIX"},
                         {1994, "MCMXCIV"}, {4000, "MMMM"}, {-3, "-III"}, {2.6, "III"}});
}

// The numerals stop at +-3999999 (3999 Ms and CMXCIX); beyond, the number's digits, so that
// a huge value neither overflows the rounding nor builds a text of megabytes.
TEST(Format, RomanBeyondItsRangeGivesDigits) {
    const std::string top = std::string(3999, 'M') + "CMXCIX";
    EXPECT_EQ(roman(3999999), top);
    EXPECT_EQ(roman(-3999999), "-" + top);
    // The first integers past the limit on either side, then one value just below the 32-bit range
    // and one below the 64-bit range, where a conversion to an integer would overflow.
    expect_texts(roman, {{4000000, "4000000"}, {-4000000, "-4000000"}, {-2147483649.0, "-2147483649"},
                         {-9.3e18, "-9300000000000000000"}});
    // Only the length is checked: 1e300 has 301 digits, but its binary value is not exactly a one
    // followed by zeros.
    EXPECT_EQ(roman(1e300).size(), 301u);
}

TEST(Format, Cost2kmbCutsTheDecimalAndDropsAZero) {
    // The decimal is cut, not rounded, so 999999 stays 999.9K instead of becoming 1M, and 1099
    // gives 1.0, shown as 1K. T is the largest unit, hence 1000T. Below 1000 no unit applies, and
    // a fraction gets two decimals.
    expect_texts(cost2kmb, {{0, "0"}, {999, "999"}, {1000, "1K"}, {1050, "1K"}, {1099, "1K"}, {1250, "1.2K"},
                            {1500, "1.5K"}, {12345, "12.3K"}, {999999, "999.9K"}, {2000000, "2M"},
                            {15000000, "15M"}, {2.35e9, "2.3B"}, {1e12, "1T"}, {1e15, "1000T"},
                            {2.5, "2.50"}, {-7, "-7"}});
}

TEST(Format, OneFractionDigitSurvivesBinaryRounding) {
    // Digits are cut, so 2.56 gives 2.5, but a value a hair below a tenth counts as that tenth.
    // 0.7 + 0.1 + 0.1 is stored as slightly less than 0.9 and a bare cut would show 0.8.
    expect_texts(string_one_fract, {{2.56, "2.5"}, {3, "3"}, {0.35, "0.3"}, {0, "0"}, {0.05, "0"},
                                    {9.399999999999999, "9.4"}, {0.7 + 0.1 + 0.1, "0.9"}, {4.57, "4.5"}, {9.99, "9.9"}});
}

TEST(Format, KmbAdvanced) {
    // The precision drops with size: one decimal below 10, whole numbers for 12.7, tens for 123,
    // and a unit with one decimal for 4567.
    expect_texts(kmb_advanced, {{4.57, "4.5"}, {9.399999999999999, "9.4"}, {12.7, "12"}, {123, "120"},
                                {4567, "4.5K"}, {10, "10"}});
}

TEST(Format, TimeFromSeconds) {
    // Hours appear from 3600 on and may grow past two digits; negative time shows as zero. 3725 is
    // 3600 + 2 * 60 + 5.
    expect_texts(time_string_from_seconds, {{0, "00:00"}, {75, "01:15"}, {3599, "59:59"}, {3600, "01:00:00"},
                                            {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00"}});
}

TEST(Format, VhsMonth) {
    expect_texts(vhs_month, {{1, "JAN"}, {3, "MAR"}, {12, "DEC"}, {0, "---"}, {13, "---"}});
}

TEST(Format, DateToVhsKeepsTheHourIn24HourForm) {
    struct Case {
        int y, mo, d, h, mi;
        const char* out;
    };
    // AM or PM is added, yet the hour keeps its 0 to 23 form, so 15:07 carries PM and half past
    // midnight is AM 00:30. Noon counts as PM. Years from 2000 are written 2k plus two digits,
    // while 1999 stays whole.
    const Case cases[] = {
        {2019, 3, 15, 9, 5, "MAR.15 2k19#AM 09:05"},
        {2000, 1, 1, 0, 30, "JAN.01 2k00#AM 00:30"},
        {2000, 1, 1, 15, 7, "JAN.01 2k00#PM 15:07"},
        {1999, 12, 31, 12, 0, "DEC.31 1999#PM 12:00"},
        {2021, 7, 4, 11, 59, "JUL.04 2k21#AM 11:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(date_to_vhs(sys::date_create_datetime(c.y, c.mo, c.d, c.h, c.mi, 0)), c.out) << c.out;
}

TEST(Format, CaseMaps) {
    struct Case {
        std::string (*f)(const std::string&);
        const char* in;
        const char* out;
    };
    // Each letter maps to a single letter, so ß pairs with ẞ and not with SS. The signs × and ÷
    // lie among the accented letters in Unicode but have no case and must stay. In
    // string_from_upper_super a capital follows the start or a space, not a hyphen: "A-B" becomes
    // "A-b".
    const Case cases[] = {
        {string_upper_super, "abc xyz!", "ABC XYZ!"},
        {string_upper_super, "горшки ёж", "ГОРШКИ ЁЖ"},
        {string_upper_super, "àöøþ÷", "ÀÖØÞ÷"},
        {string_upper_super, "ß", "ẞ"},
        {string_upper_super, "ÿ", "Ÿ"},
        {string_upper_super, "日本語", "日本語"},
        {string_lower_super, "ABC XYZ", "abc xyz"},
        {string_lower_super, "ГОРШКИ ЁЖ", "горшки ёж"},
        {string_lower_super, "ÀÖØÞ×", "àöøþ×"},
        {string_lower_super, "ẞ", "ß"},
        {string_lower_super, "ß", "ß"},
        {string_lower_super, "Ÿ", "ÿ"},
        {string_from_upper_super, "SOUTH POLE", "South Pole"},
        {string_from_upper_super, "A-B", "A-b"},
        {string_from_upper_super, "ancient greece", "Ancient Greece"},
        {string_from_upper_super, "ЮЖНЫЙ ПОЛЮС", "Южный Полюс"},
        {string_from_upper_super, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.in), c.out) << c.in;
}

TEST(Format, CaseMapsKeepBrokenBytes) {
    // FF cannot occur in UTF-8, and C3 lacks its second byte; both must pass through while the
    // letters around them still change. The literal is split before "b" because b is a hex digit
    // and would join the escape.
    const std::string broken = "a\xFF\xC3" "b";
    EXPECT_EQ(string_upper_super(broken), "A\xFF\xC3" "B");
    EXPECT_EQ(utf8::length("ГОРШКИ"), 6);
}

// The characters of a glitched text against the original: how many differ, and whether
// they all took one symbol of the glitch alphabet.
struct Diff {
    int changed = 0;
    bool one_symbol = true;
    bool kept_marks = true;  // "#" and spaces untouched
};

Diff compare(const std::string& a, const std::string& b) {
    static const std::string alphabet = "!%+0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::vector<char32_t> x = utf8::decode(a), y = utf8::decode(b);
    Diff d;
    char32_t symbol = 0;
    // 999 is above every limit in the test, so a changed length fails on the count as well as on
    // both flags.
    if (x.size() != y.size()) return {999, false, false};
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        ++d.changed;
        if (x[i] == U'#' || x[i] == U' ') d.kept_marks = false;
        // The first difference sets the symbol that later ones must match. A replacement that
        // happens to equal the original character is not seen as a change.
        if (symbol == 0) symbol = y[i];
        if (y[i] != symbol || alphabet.find(static_cast<char>(y[i])) == std::string::npos) d.one_symbol = false;
    }
    return d;
}

TEST(Format, GlitchReplacesFewCharactersWithOneSymbol) {
    struct Case {
        const char* text;
        int most;  // characters replaced at most
    };
    // The limit depends on characters, not bytes: "ГОР" has three characters in six bytes and
    // stays whole like "abc". Four characters allow one change, 14 allow two and 32 allow five. A
    // text of only marks and spaces has nothing to replace.
    const Case cases[] = {
        {"abc", 0}, {"ГОР", 0}, {"abcd", 1}, {"ANCIENT SERVER", 2}, {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", 2},
        {"# # # # # # #", 0}, {"CONNECTING TO THE ANCIENT SERVER", 5},
    };
    int changed_any = 0;
    for (const Case& c : cases) {
        for (int step = 0; step < 400; ++step) {
            // Samples 400 moments from 0 to 147.63, since a single moment might show no glitch.
            double t = step * 0.37;
            Diff d = compare(c.text, string_glitch_at(c.text, t));
            EXPECT_LE(d.changed, c.most) << c.text << " at " << t;
            EXPECT_TRUE(d.one_symbol) << c.text << " at " << t;
            EXPECT_TRUE(d.kept_marks) << c.text << " at " << t;
            changed_any += d.changed;
        }
    }
    // The limits above would also pass for a function that never changes anything.
    EXPECT_GT(changed_any, 0);
}

}  // namespace
