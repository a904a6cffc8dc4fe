#pragma once
// What the platform services provide to the earlier subsystems.

#include "platform/sys/clock.hpp"

#include <functional>

struct ServicesHooks {
    // Sets up rewarded adverts. Default: nothing.
    std::function<void()> ads_init = [] {};
    // The trusted current time (a day-count date); default: the never-time sentinel.
    std::function<double()> get_secure_time = [] { return sys::never_time(); };
    // Asks the time server for the trusted time again. Default: nothing.
    std::function<void()> request_server_time = [] {};
    // 1 while a player is signed in to the game services. Default: 0.
    std::function<double()> game_service_signed_in = [] { return 0.0; };
    // Starts the game-services sign-in. Default: nothing.
    std::function<void()> game_service_login = [] {};
    // Shows the game services' leaderboards. Default: nothing.
    std::function<void()> game_service_show_leaderboards = [] {};
    // oPersistent.cloudConflict, 1 while the conflict chooser waits for a choice. Default: 0.
    std::function<double()> cloud_conflict = [] { return 0.0; };
    // oPersistent.cloudTimer, seconds left of the start-up cloud wait. Default: 0.
    std::function<double()> cloud_timer = [] { return 0.0; };
    // Menu layer: the cloud search caption and its progress bar. Default: draws nothing.
    std::function<void()> draw_cloud_caption = [] {};
    // Menu layer: the daily share-reward offer. Default: draws nothing.
    std::function<void()> draw_share_offer = [] {};
};
