#pragma once
// What the platform services provide to the earlier subsystems.

#include "platform/sys/clock.hpp"

#include <functional>

struct ServicesHooks {
    // Sets up rewarded adverts. Default: nothing.
    std::function<void()> ads_init = [] {};
    // The trusted current time (a day-count date); default: the never-time sentinel.
    std::function<double()> get_secure_time = [] { return sys::never_time(); };
    // oPersistent.cloudLoading: a cloud copy is being searched. Default: false.
    std::function<bool()> cloud_loading = [] { return false; };
};
