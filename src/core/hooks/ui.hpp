#pragma once
// What the menus and HUD provide to the earlier subsystems.

#include <functional>

#include <string>

struct UiHooks {
    // Creates a floating damage number at (x, y) with height z. Default: nothing.
    std::function<void(double x, double y, double z, const std::string& text, double colour_top,
                       double colour_bottom, double size)>
        create_damage_text = [](double, double, double, const std::string&, double, double, double) {};
};
