#pragma once
// Fonts and text.
//
// A TTF font is rasterised with FreeType into glyph atlases as characters are first drawn
// or measured. A sprite font takes one frame per character of a given string; a
// proportional one is as wide as each frame's opaque columns, a monospaced one as wide as
// the sprite. Metrics are computed on the CPU, so both backends measure the same.
//
// Text is UTF-8. "#" and "\n" break lines (a style can make "#" an ordinary character).
// With a wrap width, lines also break at spaces so that no line is wider than the width,
// except a single word that is wider by itself. Widths and heights are measured at scale 1:
// the height of a text is its number of lines times the line separation (the font's line
// height unless given). The horizontal alignment applies to each line, the vertical one to
// the whole block. (x, y) is the anchor the alignment refers to; scale and rotation turn
// about it. Colours are the corners of the whole text block.

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/types.hpp"

#include <string>
#include <string_view>

namespace gfx {

// -1 when the file cannot be read or the size is not positive.
int font_add_ttf(const std::string& path, int pixel_size);
// chars: the characters of frames 0, 1, 2, ... (UTF-8). sep: extra pixels between
// characters. -1 when the sprite is unknown or chars is empty.
int font_add_sprite(int sprite, std::string_view chars, bool proportional, int sep);
bool font_exists(int font);
// Whether the font has a glyph of its own for c (a TTF font would otherwise draw its
// missing-glyph box; a sprite font, nothing).
bool font_covers(int font, char32_t c);
void font_delete(int font);
double font_line_height(int font);

void set_font(int font);  // -1 or an unknown font draws nothing and measures 0
int font();
void set_halign(HAlign a);
void set_valign(VAlign a);
HAlign halign();
VAlign valign();

struct TextStyle {
    double sep = -1;        // line separation; -1: the font's line height
    double width = -1;      // wrap width; -1: no wrapping
    double xscale = 1, yscale = 1, rot = 0;
    bool use_colours = false;  // false: the current colour and alpha
    Corners colours;
    double alpha = 1;
    bool hash_breaks = true;   // false: "#" is an ordinary character
};

void draw_text_styled(double x, double y, std::string_view text, const TextStyle& style);
void draw_text(double x, double y, std::string_view text);
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_transformed(double x, double y, std::string_view text, double xscale,
                           double yscale, double rot);
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep,
                               double width, double xscale, double yscale, double rot);
void draw_text_colour(double x, double y, std::string_view text, const Corners& colours,
                      double alpha);
void draw_text_transformed_colour(double x, double y, std::string_view text, double xscale,
                                  double yscale, double rot, const Corners& colours, double alpha);
void draw_text_ext_transformed_colour(double x, double y, std::string_view text, double sep,
                                      double width, double xscale, double yscale, double rot,
                                      const Corners& colours, double alpha);

double text_width(std::string_view text);
double text_height(std::string_view text);
double text_width_ext(std::string_view text, double sep, double width);
double text_height_ext(std::string_view text, double sep, double width);
// The same with every option of a style (scale and rotation do not count).
double text_width_styled(std::string_view text, const TextStyle& style);
double text_height_styled(std::string_view text, const TextStyle& style);

}  // namespace gfx
