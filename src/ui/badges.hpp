#pragma once
// Input tests shared by the menus and the lab scene, and the badges
// of the bottom bar.

// 1 when the first pointer went down this frame strictly closer than r to (x, y).
double button_circle(double x, double y, double r);
// 1 when the first pointer went down this frame inside the rectangle (x, y, w, h) of the
// plane z = 0 of the current world transform, as the current camera shows it on the screen.
double button_pressed_3d(double x, double y, double w, double h);

// True when a world last rewarded at stamp has its daily reward due at the trusted time now:
// now's calendar date is later than the stamp's. Never due while now is not a real date.
bool daily_reward_due(double now, double stamp);

// Recounts the badges of oUI from zero (pots to buy, worlds with their reward due, lab
// entries to buy) and, outside the Lab page, centres the lab carousels on the last
// affordable upgrade and mate. Nothing while there is no oUI.
void update_menu_avaliable();
