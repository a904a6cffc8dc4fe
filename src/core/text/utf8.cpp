/*
 * Converts between UTF-8 bytes and 32-bit character codes without losing malformed input. The
 * readers share decode_one, a strict parser: next, decode and length answer its 0 by taking one
 * stray byte and going on, while valid stops there. Stray bytes travel as codes 0xDC80 to 0xDCFF,
 * which append turns back into single bytes, so encoding a decoded text restores it.
 */
#include "core/text/utf8.hpp"

namespace utf8 {
namespace {

// A stray byte b is kept as this code + b (an unpaired surrogate, never a real character).
constexpr char32_t RAW_BYTE = 0xDC00;

// The range starts at 0x80 because lower bytes decode as ASCII and are never stray.
bool is_raw(char32_t c) { return c >= RAW_BYTE + 0x80 && c <= RAW_BYTE + 0xFF; }

// Decodes one sequence at text[i]; returns its length in bytes, 0 when it is not valid.
size_t decode_one(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) { out = b; return 1; }
    // 0xC0 and 0xC1 could only begin overlong forms, 0xF5 and up would pass U+10FFFF, and 0x80 to
    // 0xBF are continuation bytes; none may start a sequence.
    size_t n = b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    // Also rejects a sequence cut off by the end of the text, before the loop reads its bytes.
    if (n == 0 || i + n > text.size()) return 0;
    // The mask keeps the lead byte's payload bits: 0x1F for n = 2, 0x0F for 3, 0x07 for 4. For the
    // bytes D0 96 this gives 0x10, and the loop makes it 0x416.
    char32_t c = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        unsigned char t = byte(i + k);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and codes past U+10FFFF are not characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    out = c;
    return n;
}

}  // namespace

size_t next(std::string_view text, size_t i, char32_t& out) {
    size_t n = decode_one(text, i, out);
    if (n != 0) return n;
    out = RAW_BYTE + static_cast<unsigned char>(text[i]);
    return 1;
}

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t n = decode_one(text, i, c);
        if (n == 0) {
            out.push_back(RAW_BYTE + static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            out.push_back(c);
            i += n;
        }
    }
    return out;
}

void append(std::string& out, char32_t c) {
    // Must come before the range tests: 0xDCFF is below 0x10000 and would otherwise be written as
    // three bytes instead of the single byte 0xFF.
    if (is_raw(c)) out += static_cast<char>(c - RAW_BYTE);
    else if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encode(const std::vector<char32_t>& codes) {
    std::string out;
    out.reserve(codes.size());
    for (char32_t c : codes) append(out, c);
    return out;
}

int length(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++n) {
        char32_t c = 0;
        size_t k = decode_one(text, i, c);
        // An invalid sequence still advances one byte, so the loop ends and the count matches
        // decode's.
        i += k ? k : 1;
    }
    return n;
}

bool valid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t k = decode_one(text, i, c);
        if (k == 0) return false;
        i += k;
    }
    return true;
}

}  // namespace utf8
