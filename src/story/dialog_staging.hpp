#pragma once
// The visible side of the dialog player: where the speakers stand, where the close-up
// camera looks and the dialog box.

#include "story/oDialog.hpp"

// The close-up camera's aim for the current speaker, before the sway.
struct DialogShot {
    double x = 0, y = 300, z = 0;
    double fov = 60;
};
DialogShot dialog_shot(const oDialog& d);

// Height of a whole dialog text at scale 1 in the current font: 42 a line, wrapped at 826
// ("#" breaks a line except in Japanese, which wraps by character).
double dialog_text_height(const std::string& text);

// The box's top-left corner for a screen, the open easing and the text height.
struct DialogBoxPlace {
    double x = 0, y = 0, s = 1;
};
DialogBoxPlace dialog_box_place(double ww, double hh, double ys, double th);

// The first n characters of a text.
std::string first_characters(const std::string& text, double n);
