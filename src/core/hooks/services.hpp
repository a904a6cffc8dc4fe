#pragma once
// What the platform services provide to the earlier subsystems.

#include "platform/runtime/async.hpp"
#include "platform/sys/clock.hpp"

#include <functional>

struct ServicesHooks {
    // Sets up rewarded adverts. Default: nothing.
    std::function<void()> ads_init = [] {};
    // The trusted current time (a day-count date); default: the never-time sentinel.
    std::function<double()> get_secure_time = [] { return sys::never_time(); };
    // Signs in to the game services. Default: nothing.
    std::function<void()> game_service_login = [] {};
    // True while the game services are signed in. Default: false.
    std::function<bool()> game_service_signed_in = [] { return false; };
    // Sends the time-server request. Default: nothing.
    std::function<void()> request_server_time = [] {};
    // The trusted-time tick of the controller's begin step. Default: nothing.
    std::function<void()> server_time_tick = [] {};
    // The player name after sign-in (controller step). Default: nothing.
    std::function<void()> player_name_step = [] {};
    // Reminder re-planning stages and the share reward (controller step). Default: nothing.
    std::function<void()> push_and_share_step = [] {};
    // A reply to a web request, delivered to the controller. Default: ignored.
    std::function<void(const rt::AsyncEvent&)> controller_http = [](const rt::AsyncEvent&) {};
};
