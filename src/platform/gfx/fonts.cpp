// Fonts: TTF faces rasterised into glyph atlases on demand, and fonts made of sprite frames.

#include "platform/io/files.hpp"
#include "platform/gfx/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace gfx {

namespace detail {

namespace {

// Turns TTF files and runs of sprite frames into the same kind of table, code point to textured
// quad with an advance. Opening a TTF font reads only its line metrics; a bitmap is made at the
// first font_glyph request, given room in the newest atlas and kept. A sprite font fills its table
// at once from the frames' rectangles. Both kinds are registered in g().fonts, so the layer has to
// be up first, and deleting a font flushes before its atlases go.
constexpr int ATLAS_SIZE = 1024;

// The static is set once, so a failed start is remembered as null and font_add_ttf then refuses
// every file.
FT_Library freetype() {
    // One library for the whole process: faces may outlive a shutdown of the drawing layer.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Finds room for a w x h bitmap, with a pixel of space around it, opening a new atlas when
// the current one is full.
bool atlas_place(FontRec& f, int w, int h, int& x, int& y) {
    // The margin must fit too, so the largest bitmap is 1022 x 1022.
    if (w + 2 > ATLAS_SIZE || h + 2 > ATLAS_SIZE) return false;
    // Glyphs stand in rows. With pen_x 1000 and w 30, 1000 + 32 passes 1024, so the pen goes back
    // to 0 and down past the row's tallest glyph.
    if (f.atlases.empty() || f.pen_x + w + 2 > ATLAS_SIZE) {
        f.pen_x = 0;
        f.pen_y += f.row_h + 1;
        f.row_h = 0;
    }
    // Earlier atlases stay, since cached glyphs still name them, but only the newest takes more.
    if (f.atlases.empty() || f.pen_y + h + 2 > ATLAS_SIZE) {
        int t = texture_create(ATLAS_SIZE, ATLAS_SIZE, Bytes(size_t(ATLAS_SIZE) * ATLAS_SIZE * 4, 0));
        if (t < 0) return false;
        f.atlases.push_back(t);
        f.pen_x = f.pen_y = f.row_h = 0;
    }
    // For w 10 at pen 0 the bitmap covers columns 1 to 10 and the pen moves to 11; the next one
    // starts at 12, leaving column 11 clear.
    x = f.pen_x + 1;
    y = f.pen_y + 1;
    f.pen_x += w + 1;
    f.row_h = std::max(f.row_h, h + 1);
    return true;
}

const Glyph* rasterise(FontRec& f, char32_t c) {
    FT_Face face = static_cast<FT_Face>(f.face);
    // A code point the face lacks loads glyph 0, the face's own missing-glyph shape, so null here
    // means a real load failure. It is not cached.
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph gl;
    // FreeType counts advances in 64ths of a pixel: 640 is 10 pixels.
    gl.advance = static_cast<float>(slot->advance.x) / 64.0f;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int x = 0, y = 0;
    // A space has no bitmap and keeps texture -1, yet its advance still moves the pen. The same
    // holds when no room is found.
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && atlas_place(f, w, h, x, y)) {
        Bytes px(size_t(w) * h * 4);
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col) {
                std::uint8_t* p = &px[(size_t(r) * w + col) * 4];
                p[0] = p[1] = p[2] = 255;
                // Coverage goes into alpha over white. Rows are pitch bytes apart, which may be
                // more than w.
                p[3] = bm.buffer[r * bm.pitch + col];
            }
        texture_write(f.atlases.back(), x, y, w, h, px);
        gl.texture = f.atlases.back();
        gl.x = static_cast<float>(slot->bitmap_left);
        // bitmap_top counts up from the baseline, gl.y down from the line's top: ascender 20 and
        // bitmap_top 14 give 6.
        gl.y = f.ascender - static_cast<float>(slot->bitmap_top);
        gl.w = static_cast<float>(w);
        gl.h = static_cast<float>(h);
        float s = 1.0f / ATLAS_SIZE;
        gl.uv = UvRect{x * s, y * s, (x + w) * s, (y + h) * s};
    }
    // An unordered_map does not move its elements when it grows, so the pointer outlasts later
    // insertions.
    return &(f.glyphs[c] = gl);
}

// First and last column of a frame with any opacity; false when the frame is empty.
bool opaque_columns(const Bytes& page, int page_w, const Frame& fr, int& first, int& last) {
    // These starting values make last < first hold when no opaque texel is found.
    first = fr.w;
    last = -1;
    for (int y = fr.y; y < fr.y + fr.h; ++y)
        for (int x = fr.x; x < fr.x + fr.w; ++x)
            if (page[(size_t(y) * page_w + x) * 4 + 3] > 0) {
                first = std::min(first, x - fr.x);
                last = std::max(last, x - fr.x);
            }
    return last >= first;
}

}  // namespace

FontRec::~FontRec() {
    // Runs before the members are destroyed, so the file bytes are still there while the face
    // closes.
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

FontRec* font_rec(int id) {
    auto it = g().fonts.find(id);
    return it == g().fonts.end() ? nullptr : it->second.get();
}

const Glyph* font_glyph(FontRec& f, char32_t c) {
    auto it = f.glyphs.find(c);
    if (it != f.glyphs.end()) return &it->second;
    // An unmapped character is cached as a blank of missing_advance.
    if (f.from_sprite || !f.face) {
        Glyph missing;
        missing.advance = f.missing_advance;
        return &(f.glyphs[c] = missing);
    }
    return rasterise(f, c);
}

}  // namespace detail

using namespace detail;

int font_add_ttf(const std::string& path, int pixel_size) {
    if (!g().up || pixel_size <= 0 || !freetype()) return -1;
    auto file = io::read_path(path);
    if (!file) {
        log("font file missing: " + path);
        return -1;
    }
    auto f = std::make_shared<FontRec>();
    // The bytes move into the heap-held record before the face opens, because FreeType keeps
    // pointing at them.
    f->file = std::move(*file);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(freetype(), f->file.data(), static_cast<FT_Long>(f->file.size()), 0,
                           &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        // The record does not own the face yet, so its destructor would not close it.
        if (face) FT_Done_Face(face);
        log("not a usable font: " + path);
        return -1;
    }
    f->face = face;
    f->line_height = std::ceil(static_cast<float>(face->size->metrics.height) / 64.0f);
    f->ascender = std::round(static_cast<float>(face->size->metrics.ascender) / 64.0f);
    int id = new_id();
    g().fonts[id] = f;
    return id;
}

int font_add_sprite(int sprite, std::string_view chars, bool proportional, int sep) {
    auto it = g().sprites.find(sprite);
    std::u32string cps = utf8_decode(chars);
    if (!g().up || it == g().sprites.end() || cps.empty()) return -1;
    const SpriteRec& spr = it->second;
    auto f = std::make_shared<FontRec>();
    f->from_sprite = true;
    f->line_height = static_cast<float>(spr.height);
    f->sep = static_cast<float>(sep);
    f->missing_advance = proportional ? spr.width / 2.0f : static_cast<float>(spr.width);
    f->mapped = cps.substr(0, std::min(cps.size(), spr.frames.size()));
    int decoded_page = -1, page_w = 0, page_h = 0;
    Bytes page;
    for (size_t i = 0; i < cps.size() && i < spr.frames.size(); ++i) {
        const Frame& fr = spr.frames[i];
        Glyph gl;
        gl.texture = fr.page < int(g().pages.size()) ? g().pages[fr.page] : -1;
        gl.uv = sprite_uvs(sprite, static_cast<double>(i));
        gl.w = static_cast<float>(fr.w);
        gl.h = static_cast<float>(fr.h);
        gl.advance = static_cast<float>(spr.width);
        if (proportional) {
            // Decoding a page is costly, so the last one is kept for following frames on the same
            // page.
            if (decoded_page != fr.page) {
                decoded_page = fr.page;
                if (!texture_pixels(gl.texture, page_w, page_h, page)) page.clear();
            }
            int first = 0, last = -1;
            if (!page.empty() && opaque_columns(page, page_w, fr, first, last)) {
                // Opaque columns 3 to 7 give x -3 and advance 5, so the ink starts right at the
                // pen.
                gl.x = static_cast<float>(-first);
                gl.advance = static_cast<float>(last - first + 1);
            } else {
                gl.texture = -1;
                gl.advance = f->missing_advance;
            }
        }
        // When a character occurs twice, the later frame wins.
        f->glyphs[cps[i]] = gl;
    }
    int id = new_id();
    g().fonts[id] = f;
    return id;
}

bool font_exists(int font) { return font_rec(font) != nullptr; }

bool font_covers(int font, char32_t c) {
    FontRec* f = font_rec(font);
    if (!f) return false;
    // The glyphs table cannot answer this, as font_glyph also stores blanks there for unmapped
    // characters.
    if (f->from_sprite) return f->mapped.find(c) != std::u32string::npos;
    return f->face && FT_Get_Char_Index(static_cast<FT_Face>(f->face), c) != 0;
}

void font_delete(int font) {
    FontRec* f = font_rec(font);
    if (!f) return;
    // Batched quads may still use the atlases about to be freed.
    flush();
    for (int t : f->atlases) texture_free(t);
    g().fonts.erase(font);
    if (g().font == font) g().font = -1;
}

double font_line_height(int font) {
    FontRec* f = font_rec(font);
    return f ? f->line_height : 0;
}

}  // namespace gfx
