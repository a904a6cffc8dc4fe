#pragma once
// The upgrade lab's room and monitor (draw_lab is declared with the backdrop's parts), and
// the pieces of it that stand alone: the arm's joints, the glass's rows and a purchase.

#include "core/ui_state.hpp"

#include <string>

// The screen's half sizes and its button rectangles, in the screen frame's units. A picture
// pixel (px, py) of the 512 x 256 picture lies at (px * 47 / 256 - 47, py * 23.5 / 128 - 23.5).
constexpr double LAB_HALF_W = 47, LAB_HALF_H = 23.5, LAB_LINK = 90;
constexpr double LAB_BUY_X = 11.75, LAB_BUY_Y = -1.75, LAB_BACK_Y = 10, LAB_BUTTON_W = 32, LAB_BUTTON_H = 10;

// The joint angles (degrees) at page factor f and game time GT, and the ends of both links.
struct LabArm {
    double a1 = 0, a2 = 0, a3 = 0;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};
LabArm lab_arm(double f, double GT);

// The glass's first row and the sub-row shift (in screen units) for the screen's tilt a3,
// over a glass sprite of the given height of which 64 rows show.
struct LabGlass {
    int row = 0;
    double offset = 0;
};
LabGlass lab_glass(double a3, int height);

// A purchase of the next level of upgrade u (or of mate u) at the given price: the counter's
// bump, the log line with the balance before paying, analytics, the sound, the level and the
// payment, then the save, the badges and, for an upgrade, the hero's weapons.
void lab_purchase(oUIState& ui, bool upgrade, int u, double price);

// "x,y": the GUI position of picture pixel (px, py) on the monitor as it was last drawn;
// empty before the lab was drawn.
std::string lab_monitor_point(double px, double py);
