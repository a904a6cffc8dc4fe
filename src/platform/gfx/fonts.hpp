#pragma once
// Font records shared by fonts.cpp and text.cpp. Not for use outside gfx.

#include "platform/gfx/internal.hpp"

#include <string>
#include <unordered_map>

namespace gfx::detail {

struct Glyph {
    float advance = 0;
    float x = 0, y = 0, w = 0, h = 0;  // the quad from the pen at the line's top
    int texture = -1;                  // -1: nothing to draw (a space)
    UvRect uv;
};

struct FontRec {
    ~FontRec();
    bool from_sprite = false;
    float line_height = 0;
    float sep = 0;                     // extra advance between characters
    std::unordered_map<char32_t, Glyph> glyphs;
    // TTF fonts
    void* face = nullptr;              // FT_Face
    Bytes file;                        // FreeType reads the face from these bytes
    float ascender = 0;
    std::vector<int> atlases;          // texture handles
    int pen_x = 0, pen_y = 0, row_h = 0;
    // sprite fonts
    float missing_advance = 0;         // a character the string does not map
    std::u32string mapped;             // the characters that the frames show
};

// The glyph of c, rasterised on first use; null when the font cannot show it at all.
const Glyph* font_glyph(FontRec& f, char32_t c);
FontRec* font_rec(int id);

}  // namespace gfx::detail
