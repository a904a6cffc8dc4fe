#pragma once
// What the menus and HUD provide to the earlier subsystems.

#include <functional>

struct UiHooks {
    // Recounts the menu badges of oUI. Default: nothing.
    std::function<void()> update_menu_avaliable = [] {};
    // 1 when the first pointer went down this frame inside the rectangle (x, y, w, h) of the
    // plane z = 0 of the current world transform, as seen on the screen. Default: 0.
    std::function<double(double x, double y, double w, double h)> button_pressed_3d =
        [](double, double, double, double) { return 0.0; };
    // 1 when developer mode is on and the key went down this frame. Default: 0.
    std::function<double(double key)> devbutt = [](double) { return 0.0; };
};
