#pragma once
// What the menus and HUD provide to the earlier subsystems.

#include "platform/runtime/instance.hpp"

#include <functional>
#include <string>

struct UiHooks {
    // Starts the level title card (runs in oUI's scope). Default: nothing.
    std::function<void()> show_level_title = [] {};
    // Redraws an ally's ring picture (hero 1 adds the fire-rate and adrenaline rings; bonus
    // extra white segments). Default: nothing.
    std::function<void(rt::Instance& ally, double hero, double bonus)> redraw_hp = [](rt::Instance&, double, double) {};
    // Redraws the boss's ring picture. Default: nothing.
    std::function<void(rt::Instance& boss)> redraw_boss_hp = [](rt::Instance&) {};
    // Renders the spinning golden corn into its surface. Default: nothing.
    std::function<void()> redraw_corn = [] {};
    // One floating damage or heal number. Default: nothing.
    std::function<void(double x, double y, double z, const std::string& text, double colour_up, double colour_down,
                       double size)>
        create_damage_text = [](double, double, double, const std::string&, double, double, double) {};
    // One formation reward marker. Default: nothing.
    std::function<void(double model, double x, double y, double z)> create_vtext = [](double, double, double, double) {};
    // The brainform halo over a character's head, inside a 3D pass. Default: nothing.
    std::function<void(rt::Instance& body, double charge, double scale)> draw_brainform_loading =
        [](rt::Instance&, double, double) {};
    // The top bar with its overlays, drawn by compositing over the slow-motion look. Default: nothing.
    std::function<void()> draw_adrenaline_ui = [] {};
};
