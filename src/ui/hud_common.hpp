#pragma once
// Small pieces shared by the HUD layers: the cycling menu colours, hit tests against the
// frame's taps, the counter bumps, plates with frames, and shaded texts.

#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"

#include <string>

struct oHero;

struct MenuColours {
    int c1, c2, c3, c4;
};
// The four colours that cycle with GTA; c4's saturation differs between screens.
MenuColours menu_colours(double c4_saturation = 200);

// The medium tap of the frame released with the first pointer inside the rectangle.
bool tap_in(const oController& c, double x1, double y1, double x2, double y2);
// The first pointer went down this frame inside the rectangle.
bool press_in(double x1, double y1, double x2, double y2);
bool back_key();                 // key code 8, Backspace or the phone's back button
bool pad_face(int button);       // gamepad face button 1..3 pressed this frame
double gui_pointer_y();

// A counter bump restarted without a jump: a rising clock stays, a falling one is mirrored.
void restart_bump(double& f);
// The golden-corn counter shown for a second and bumped after a change of the balance.
void show_golden_corn_counter(oUIState& ui);

// A hue at full saturation and value.
int make_hue(double hue);

// A number of a sprite by name (-1 unknown: drawing it does nothing).
int sprite_named(const char* name);
// A plate (sprite 13) of w x h units at scale b under its frame (sprite 99), centred.
void draw_plate(double x, double y, double w, double h, double b, int top, int bottom, int ftop, int fbottom,
                double alpha);
// Text centred on (x, y) (or left/right anchored by halign), shaded top to bottom.
void draw_text_shaded(double x, double y, const std::string& text, double scale, int top, int bottom, double alpha,
                      int halign = 1, int valign = 1);
// The same text over a black shadow at half alpha, off by (dx, dy).
void draw_text_shadowed(double x, double y, const std::string& text, double scale, int top, int bottom, double alpha,
                        double d, int halign = 1, int valign = 1);

// The eased presence of a running dialog (0 without one).
double dialog_presence(const oController& c);
oHero* the_hero();
bool hero_dead();
// The frame number, for layers that take input once per frame.
double frame_number();
