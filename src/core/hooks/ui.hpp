#pragma once
// What the menus and HUD provide to the earlier subsystems. Until the menus register, each
// hook does the least its callers need.

#include "platform/runtime/instance.hpp"

#include <functional>
#include <string>

struct UiHooks {
    // Starts the 3-second level title card. Default: nothing (no card, so play is not held).
    std::function<void()> show_level_title = [] {};
    // Recounts the menu badges. Default: nothing.
    std::function<void()> update_menu_avaliable = [] {};
    // Rebuilds the Pots page's list. Default: nothing.
    std::function<void()> build_skins_list = [] {};
    // Re-renders a friendly body's health ring. Default: nothing.
    std::function<void(rt::Instance& body, double isHero, double bonus)> redraw_hp = [](rt::Instance&, double, double) {};
    // Redraws a boss's ring. Default: nothing.
    std::function<void(rt::Instance& boss)> redraw_boss_hp = [](rt::Instance&) {};
    // Renders the spinning golden corn picture. Default: nothing.
    std::function<void()> redraw_corn = [] {};
    // Draws the brainform charge ring above the hero. Default: nothing.
    std::function<void(rt::Instance& hero, double fill, double scale)> draw_brainform_loading =
        [](rt::Instance&, double, double) {};
    // The lab monitor's screens, into the current target. Default: nothing drawn.
    std::function<void()> labscreen_mainmenu = [] {};
    // The upgrade screen while the brainform is still locked. Default: nothing drawn.
    std::function<void()> labscreen_locked = [] {};
    std::function<void(const std::string& title, const std::string& description, const std::string& unit,
                       double value, double gain, double maxLevel, double level, double price)>
        labscreen_upgrades = [](const std::string&, const std::string&, const std::string&, double, double, double,
                                double, double) {};
    // 1 when touch 0 went down inside the projected rectangle. Default: 0.
    std::function<double(double x, double y, double w, double h)> button_pressed_3d = [](double, double, double,
                                                                                         double) { return 0.0; };
    // Draws the HUD, the revive offer and the overlays. Default: nothing.
    std::function<void()> draw_adrenaline_ui = [] {};
};
