#pragma once
// The Settings page (page 5): the quality and camcorder switches, the two volume sliders, the
// language list, the player-name button (sign-in) and CREDITS, all reacting to the press of
// the first pointer; under it the page's darkening and, on the desktop, the hidden target
// at the bottom centre that switches developer mode on and opens the console prompt.

struct oUI;

// The gain a held slider reads at GUI x on a screen of centre w and unit uis: unrounded, 0..1.
double settings_slider_gain(double x, double w, double uis);
// The row of the open language list at GUI y (0..6) on a screen of centre h and unit uis.
int settings_language_row(double y, double h, double uis);

// The page's frame, while pagef[5] > 0 (oUI's draw end).
void draw_ui_settings(oUI& u);
// The darkening under the Settings page and an Info page entered from it.
void settings_darkening(oUI& u);
// The desktop console entry, after the page.
void settings_console_entry(oUI& u);
