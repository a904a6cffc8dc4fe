#include "render/vhs.hpp"

#include "core/text/format.hpp"
#include "platform/sys/clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
std::string two(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}
}  // namespace

std::string vhs_play(double seconds) {
    seconds = std::max(seconds, 0.0);
    int whole = static_cast<int>(std::floor(seconds));
    int hundredths = std::min(static_cast<int>(std::floor((seconds - whole) * 100)), 99);
    return two(whole / 60) + ":" + two(whole % 60) + ":" + two(hundredths);
}

std::string vhs_text() {
    double t = sys::date_current_datetime();
    int hour = sys::date_get_hour(t);
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::string year = std::to_string(sys::date_get_year(t));
    if (year.size() > 1 && year[1] == '0') year[1] = 'k';
    return std::string(hour >= 1 && hour <= 12 ? "AM " : "PM ") + two(h12) + ":" + two(sys::date_get_minute(t)) + "#" +
           vhs_month(sys::date_get_month(t)) + "." + two(sys::date_get_day(t)) + " " + year;
}
