#pragma once
// What the platform services provide to the earlier subsystems.

#include "platform/kits/adverts.hpp"
#include "platform/sys/clock.hpp"

#include <functional>

struct ServicesHooks {
    // Sets up rewarded adverts. Default: nothing.
    std::function<void()> ads_init = [] {};
    // The trusted current time (a day-count date); default: the never-time sentinel.
    std::function<double()> get_secure_time = [] { return sys::never_time(); };
    // Starts a rewarded video of a kind (1 double, 3 revive, 4 abilities); 1 when it starts.
    // Default: asks the desktop advert stand-in, which has no video unless told otherwise.
    std::function<double(double kind)> ads_rewarded = [](double kind) {
        return kits::adverts::show(static_cast<int>(kind)) ? 1.0 : 0.0;
    };
    // 1 while a rewarded video is on screen. Default: the desktop advert stand-in's answer.
    std::function<double()> ads_playing = [] { return kits::adverts::playing() ? 1.0 : 0.0; };
};
