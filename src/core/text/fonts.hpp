#pragma once
// Fonts by role and language, and the two text drawers that fit or wrap a text.
//
// Fonts 0..5 and the named fonts are TrueType fonts of the assets folder (or of the
// system's font folders on a desktop that runs from the source tree); the damage-number
// font is made from the frames of sprite 104. Each numbered font covers Latin, Cyrillic
// and Japanese, so a text in any language draws in any of them.

#include <functional>
#include <string>
#include <vector>

constexpr int DAMAGE_FONT_SPRITE = 104;
constexpr const char* DAMAGE_FONT_CHARS = "0123456789.-+KMBT";

// global.fontShift and global.fontShiftY of fonts 0..5.
void init_font_offsets();
// Loads fonts 0..5, the named fonts and the damage-number font (the sprites must be
// loaded), and the character table of "all.chars". The font offsets are start-up's next step.
void init_fonts();
// global.charmask_all from the first line of "all.chars" in the assets folder.
void init_charmasks();

// The numbered font that a role selects in a language: role 0 screen text, 1 menus and
// HUD, 2 the level title's subtitle, 3 the offer headline; any other role is font 0.
int font_for_role(int role, int language);
// Selects the font of a role in the current language and sets global.fontShift.
void set_font(int role);

// Draws text at (x, y) shrunk to fit w x h (never grown beyond scale), moved down by
// global.fontShift at that scale, shaded from the top colour to the bottom colour.
void draw_text_form(double x, double y, const std::string& text, double scale, int top_colour,
                    int bottom_colour, double alpha, double w, double h);
// Draws text top-left at (x, y), cut into rows between any two characters so that no row
// is wider than width (unscaled font units, current font); a newline ends a row, "#" is
// an ordinary character. Corner colours: top-left, top-right, bottom-right, bottom-left.
void draw_text_japanese(double x, double y, const std::string& text, double width, double scale,
                        int c1, int c2, int c3, int c4, double alpha);

// The rows of draw_text_japanese, with a measure of a row's width at scale 1. A row holds
// at least one character, even one wider than width by itself.
std::vector<std::string> wrap_by_character(const std::string& text, double width,
                                           const std::function<double(const std::string&)>& measure);
