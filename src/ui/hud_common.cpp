/*
 * Gives the HUD layers common hit tests, colours, plates and text drawing. Nothing is kept here
 * between calls: the pointer and the controller are read afresh, and results go back to the caller
 * or into the state passed in. Shadowed text is built from two shaded texts, and the shaded one
 * sets its own alignment before drawing.
 */
#include "ui/hud_common.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/actors/oHero.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "render/colors.hpp"
#include "ui/pointer.hpp"

#include <cmath>

MenuColours menu_colours(double c4_saturation) {
    double g = global.GTA;
    return {make_color_hsv_old(1.3 * g, 190, 127), make_color_hsv_old(g, 230, 63), make_color_hsv_old(-g, 127, 255),
            make_color_hsv_old(-g - 35, c4_saturation, 225)};
}

// The tap comes from the controller while the position comes from the first pointer; the edges
// count as inside.
bool tap_in(const oController& c, double x1, double y1, double x2, double y2) {
    if (c.mediumtap == 0) return false;
    GuiPointer p = gui_pointer();
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
}

bool press_in(double x1, double y1, double x2, double y2) {
    GuiPointer p = gui_pointer();
    return p.pressed && p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
}

bool back_key() { return input::key_pressed(8); }

// Callers count buttons from 1 and the enum from 0, so button 3 becomes value 2.
bool pad_face(int button) { return input::pad_pressed(0, static_cast<input::PadButton>(button - 1)); }

double gui_pointer_y() { return gui_pointer().y; }

// Folds the clock around 0.5: 0.8 becomes 0.2, while 0.2 stays as it is.
void restart_bump(double& f) { f = 0.5 - std::fabs(0.5 - f); }

void show_golden_corn_counter(oUIState& ui) {
    ui.cheesexf = 1;
    restart_bump(ui.cheesef);
}

int make_hue(double hue) { return make_color_hsv_old(hue, 255, 255); }

int sprite_named(const char* name) { return gfx::sprite_find(name); }

void draw_plate(double x, double y, double w, double h, double b, int top, int bottom, int ftop, int fbottom,
                double alpha) {
    const int pieces[2] = {13, 99};
    const int cols[2][2] = {{top, bottom}, {ftop, fbottom}};
    for (int k = 0; k < 2; ++k) {
        int s = pieces[k];
        // A missing sprite skips only its own layer, and its size stays out of the divisions
        // below.
        if (!gfx::sprite_exists(s)) continue;
        double sw = gfx::sprite_width(s), sh = gfx::sprite_height(s);
        gfx::draw_sprite_general(s, 0, 0, 0, sw, sh, x - w * b / 2, y - h * b / 2, w * b / sw, h * b / sh, 0,
                                 gfx::Corners::vertical(cols[k][0], cols[k][1]), alpha);
    }
}

void draw_text_shaded(double x, double y, const std::string& text, double scale, int top, int bottom, double alpha,
                      int halign, int valign) {
    // Alignment is set on each call, so whatever an earlier text left behind has no effect.
    gfx::set_halign(static_cast<gfx::HAlign>(halign));
    gfx::set_valign(static_cast<gfx::VAlign>(valign));
    gfx::draw_text_transformed_colour(x, y, text, scale, scale, 0, gfx::Corners::vertical(top, bottom), alpha);
}

void draw_text_shadowed(double x, double y, const std::string& text, double scale, int top, int bottom, double alpha,
                        double d, int halign, int valign) {
    draw_text_shaded(x + d, y + d, text, scale, 0, 0, alpha * 0.5, halign, valign);
    draw_text_shaded(x, y, text, scale, top, bottom, alpha, halign, valign);
}

double dialog_presence(const oController& c) { return c.dialog != 0 ? hooks().story.blacksin() : 0.0; }

oHero* the_hero() { return rt::first<oHero>(); }

// With no hero present the answer is false, so callers cannot take it as proof of a living one.
bool hero_dead() {
    oHero* h = the_hero();
    return h && h->died != 0;
}

double frame_number() { return static_cast<double>(rt::runtime().frame_count()); }
