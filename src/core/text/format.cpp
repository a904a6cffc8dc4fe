/*
 * Turns numbers, times and dates into short display texts, and changes letter case or swaps
 * characters in UTF-8 text. The number formatters end in printf_text, and those that meet values
 * outside their own form fall back to number_text. The case and glitch functions decode the text
 * to code points, change them by position and encode it again, so multi-byte letters stay whole.
 */
#include "core/text/format.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/text/utf8.hpp"
#include "platform/sys/clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Sized to the text: "%.0f" of a huge number has over 300 digits.
std::string printf_text(const char* format, double x) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, format, x);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof buf) return buf;
    // The first call returned the full length without the terminator. The second needs room for
    // that terminator, which pop_back then removes.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, x);
    out.pop_back();
    return out;
}

std::string two_digits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

struct RomanDigit {
    int value;
    const char* symbol;
};
// Must stay in descending order, since roman takes the largest value that fits. The subtractive
// pairs are entries of their own, so 4 becomes "IV" and not "IIII".
constexpr RomanDigit ROMAN_DIGITS[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"},
};

}  // namespace

// The same digits as a table in ascending order, led by "O" for zero.
void init_roman() {
    // Assigned rather than appended to, so a second call does not double the tables. Both grow in
    // step: equal indexes belong together.
    global.VROMAN = {0};
    global.RROMAN = {"O"};
    for (auto d = std::rbegin(ROMAN_DIGITS); d != std::rend(ROMAN_DIGITS); ++d) {
        global.VROMAN.push_back(d->value);
        global.RROMAN.push_back(d->symbol);
    }
}

namespace {

struct Unit {
    double size;
    const char* letter;
};
// Largest first, because cost2kmb stops at the first unit that fits.
constexpr Unit KMB_UNITS[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

constexpr const char* MONTHS[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr char GLITCH_ALPHABET[] = "!%+0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int GLITCH_SYMBOLS = sizeof GLITCH_ALPHABET - 1;

// std::fmod keeps the sign of a, so -1 with n 5 gives -1 and is moved up to 4, a usable index.
double positive_mod(double a, double n) {
    double r = std::fmod(a, n);
    return r < 0 ? r + n : r;
}

// Letters that map by a fixed distance, and the pairs that do not.
struct CaseRange {
    char32_t first, last;
};
struct CasePair {
    char32_t lower, upper;
};
// Lower-case ranges whose capitals lie 32 codes below. 0xF7, the division sign, is left out
// between the last two; as a letter it would turn into the multiplication sign.
constexpr CaseRange LOWER_RANGES[] = {{U'a', U'z'}, {0x430, 0x44F}, {0xE0, 0xF6}, {0xF8, 0xFE}};
constexpr CasePair CASE_PAIRS[] = {{0x451, 0x401}, {0xDF, 0x1E9E}, {0xFF, 0x178}};

char32_t to_upper(char32_t c) {
    for (const CaseRange& r : LOWER_RANGES)
        if (c >= r.first && c <= r.last) return c - 32;
    for (const CasePair& p : CASE_PAIRS)
        if (c == p.lower) return p.upper;
    return c;
}

char32_t to_lower(char32_t c) {
    for (const CaseRange& r : LOWER_RANGES)
        if (c >= r.first - 32 && c <= r.last - 32) return c + 32;
    for (const CasePair& p : CASE_PAIRS)
        if (c == p.upper) return p.lower;
    return c;
}

template <class Map>
std::string map_codes(const std::string& text, Map map) {
    std::vector<char32_t> codes = utf8::decode(text);
    // The word-start test reads the previous code after mapping, which works because the case maps
    // leave a space unchanged.
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = map(codes[i], i == 0 || codes[i - 1] == U' ');
    return utf8::encode(codes);
}

}  // namespace

std::string number_text(double x) {
    // Negative zero also lands here; "%.0f" would print it as "-0".
    if (x == 0) return "0";
    return printf_text(x == std::floor(x) ? "%.0f" : "%.2f", x);
}

std::string roman(double n) {
    if (!std::isfinite(n)) return "O";
    // Beyond this a numeral grows by one M per thousand; such numbers (no level or upgrade
    // reaches them) are shown in digits instead, which also keeps the rounding defined.
    if (std::fabs(n) > ROMAN_LIMIT) return number_text(n);
    // Halves round away from zero: 2.5 gives "III" and -2.5 gives "-III", while 0.4 becomes "O".
    long long a = std::llabs(std::llround(n));
    if (a == 0) return "O";
    std::string out = n < 0 ? "-" : "";
    for (const RomanDigit& d : ROMAN_DIGITS)
        for (; a >= d.value; a -= d.value) out += d.symbol;
    return out;
}

std::string cost2kmb(double x) {
    for (const Unit& u : KMB_UNITS) {
        // Written as a negation so that NaN fails each unit too and, like negative numbers,
        // reaches number_text.
        if (!(x >= u.size)) continue;
        double n = std::floor(x / u.size);
        // The tenths digit: for 2340000, n is 2 and d is 23 - 20 = 3, giving "2.3M".
        double d = std::floor(x / (u.size / 10)) - 10 * n;
        std::string out = printf_text("%.0f", n);
        if (d >= 1) out += "." + printf_text("%.0f", d);
        return out + u.letter;
    }
    return number_text(x);
}

std::string kmb_advanced(double x) {
    if (x < 10) return string_one_fract(x);
    return cost2kmb(roundto(x, 2));
}

std::string string_one_fract(double x) {
    // 9.4 often arrives as 9.399999999999999; a plain floor of 10x would show 9.3.
    double t = 10 * x;
    // The tolerance grows with the number, as floating-point error does. The floor goes downwards,
    // so -0.05 shows as "-0.1".
    double tenths = std::floor(t + 1e-9 * std::max(1.0, std::fabs(t)));
    if (tenths == 0) return "0";
    return printf_text(std::fmod(tenths, 10) == 0 ? "%.0f" : "%.1f", tenths / 10);
}

std::string time_string_from_seconds(double s) {
    // NaN fails the comparison and counts as 0; the cap keeps the cast within long long. 3725
    // seconds come out as "01:02:05".
    long long total = s > 0 ? static_cast<long long>(std::min(std::floor(s), 9.0e15)) : 0;
    long long h = total / 3600, m = total % 3600 / 60, sec = total % 60;
    std::string out = h > 0 ? two_digits(h) + ":" : "";
    return out + two_digits(m) + ":" + two_digits(sec);
}

std::string vhs_month(double m) {
    if (!(m >= 1 && m <= 12) || m != std::floor(m)) return "---";
    return MONTHS[to_int(m) - 1];
}

std::string date_to_vhs(double t) {
    char year[32];
    std::snprintf(year, sizeof year, "%04d", sys::date_get_year(t));
    std::string y = year;
    // "%04d" guarantees that y[1] exists. Only a 0 in the hundreds place becomes "k": 2019 reads
    // "2k19", 1999 stays.
    if (y[1] == '0') y[1] = 'k';
    int hour = sys::date_get_hour(t);
    // The hour stays in 24-hour form: "AM" marks 00..11 and "PM" 12..23.
    return vhs_month(sys::date_get_month(t)) + "." + two_digits(sys::date_get_day(t)) + " " + y + "#" +
           (hour < 12 ? "AM " : "PM ") + two_digits(hour) + ":" + two_digits(sys::date_get_minute(t));
}

std::string string_glitch(const std::string& text) { return string_glitch_at(text, global.GTA * 0.02); }

std::string string_glitch_at(const std::string& text, double t) {
    std::vector<char32_t> codes = utf8::decode(text);
    int n = static_cast<int>(codes.size());
    if (n <= 3 || !std::isfinite(t)) return text;
    char32_t symbol = static_cast<unsigned char>(GLITCH_ALPHABET[static_cast<int>(positive_mod(std::round(6 * t), GLITCH_SYMBOLS))]);
    // About one character in seven is tried: 20 characters give 3 tries, all using the same
    // symbol.
    int g = std::max(static_cast<int>(std::lround(n / 7.0)), 1);
    for (int k = 0; k < g; ++k) {
        double tt = t + 100.0 * k;
        double v = std::sin(19 * tt) * std::sin(29 * tt) * std::sin(37 * tt) * std::sin(61 * tt);
        // Both terms are whole, so p is an index from 0 to n - 1. At t = 0 with 10 characters, p
        // is 0 and the symbol is "!", so "HELLO GAME" becomes "!ELLO GAME". Tries may coincide or
        // hit a space or "#", so fewer than g characters can change.
        double p = positive_mod(std::round(3 * std::fabs(v)) + std::round(3 * tt) * std::round(1.6 * n), n);
        char32_t& c = codes[static_cast<size_t>(p)];
        if (c != U'#' && c != U' ') c = symbol;
    }
    return utf8::encode(codes);
}

std::string string_upper_super(const std::string& text) {
    return map_codes(text, [](char32_t c, bool) { return to_upper(c); });
}

std::string string_lower_super(const std::string& text) {
    return map_codes(text, [](char32_t c, bool) { return to_lower(c); });
}

std::string string_from_upper_super(const std::string& text) {
    return map_codes(text, [](char32_t c, bool word_start) { return word_start ? to_upper(c) : to_lower(c); });
}
