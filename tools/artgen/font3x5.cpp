// The tiny bitmap font that prints the labels on every frame, the damage-number glyphs and
// the bar letters of the 3D words. Each glyph is five rows of three bits, top row first,
// the left column in the highest bit.

#include "artgen/image.hpp"

#include <array>

namespace artgen {

namespace {

struct Glyph {
    char32_t c;
    std::array<std::uint8_t, 5> rows;
};

constexpr Glyph GLYPHS[] = {
    {U'0', {7, 5, 5, 5, 7}}, {U'1', {2, 6, 2, 2, 7}}, {U'2', {7, 1, 7, 4, 7}}, {U'3', {7, 1, 3, 1, 7}},
    {U'4', {5, 5, 7, 1, 1}}, {U'5', {7, 4, 7, 1, 7}}, {U'6', {7, 4, 7, 5, 7}}, {U'7', {7, 1, 2, 2, 2}},
    {U'8', {7, 5, 7, 5, 7}}, {U'9', {7, 5, 7, 1, 7}},
    {U'A', {2, 5, 7, 5, 5}}, {U'B', {6, 5, 6, 5, 6}}, {U'C', {3, 4, 4, 4, 3}}, {U'D', {6, 5, 5, 5, 6}},
    {U'E', {7, 4, 6, 4, 7}}, {U'F', {7, 4, 6, 4, 4}}, {U'G', {3, 4, 5, 5, 3}}, {U'H', {5, 5, 7, 5, 5}},
    {U'I', {7, 2, 2, 2, 7}}, {U'J', {1, 1, 1, 5, 2}}, {U'K', {5, 5, 6, 5, 5}}, {U'L', {4, 4, 4, 4, 7}},
    {U'M', {5, 7, 7, 5, 5}}, {U'N', {6, 5, 5, 5, 5}}, {U'O', {2, 5, 5, 5, 2}}, {U'P', {6, 5, 6, 4, 4}},
    {U'Q', {2, 5, 5, 6, 3}}, {U'R', {6, 5, 6, 5, 5}}, {U'S', {3, 4, 2, 1, 6}}, {U'T', {7, 2, 2, 2, 2}},
    {U'U', {5, 5, 5, 5, 7}}, {U'V', {5, 5, 5, 5, 2}}, {U'W', {5, 5, 7, 7, 5}}, {U'X', {5, 5, 2, 5, 5}},
    {U'Y', {5, 5, 2, 2, 2}}, {U'Z', {7, 1, 2, 4, 7}},
    {U'.', {0, 0, 0, 0, 2}}, {U'-', {0, 0, 7, 0, 0}}, {U'+', {0, 2, 7, 2, 0}}, {U':', {0, 2, 0, 2, 0}},
    {U'/', {1, 1, 2, 4, 4}}, {U'_', {0, 0, 0, 0, 7}}, {U'#', {5, 7, 5, 7, 5}}, {U'!', {2, 2, 2, 0, 2}},
    {U'?', {7, 1, 2, 0, 2}}, {U'%', {5, 1, 2, 4, 5}}, {U'(', {1, 2, 2, 2, 1}}, {U')', {4, 2, 2, 2, 4}},
    {U'=', {0, 7, 0, 7, 0}}, {U'$', {3, 6, 2, 3, 6}}, {U'\'', {2, 2, 0, 0, 0}}, {U',', {0, 0, 0, 2, 4}},
    {U' ', {0, 0, 0, 0, 0}},
    // Cyrillic letters of the Russian 3D word; the others borrow their Latin twins below.
    {U'\u0423', {5, 5, 3, 1, 6}},  // У
    {U'\u0417', {6, 1, 2, 1, 6}},  // З
};

// Cyrillic capitals drawn exactly like a Latin capital.
constexpr std::pair<char32_t, char32_t> TWINS[] = {
    {U'\u0410', U'A'}, {U'\u0412', U'B'}, {U'\u0415', U'E'}, {U'\u041A', U'K'}, {U'\u041C', U'M'},
    {U'\u041D', U'H'}, {U'\u041E', U'O'}, {U'\u0420', U'P'}, {U'\u0421', U'C'}, {U'\u0422', U'T'},
    {U'\u0425', U'X'},
};

}  // namespace

const std::uint8_t* glyph3x5(char32_t c) {
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    for (const auto& t : TWINS)
        if (t.first == c) c = t.second;
    for (const auto& g : GLYPHS)
        if (g.c == c) return g.rows.data();
    static const std::array<std::uint8_t, 5> EMPTY{};
    return EMPTY.data();
}

}  // namespace artgen
