/*
 * Builds the camcorder overlay's counter and date stamp as text, with the clock reading kept apart
 * from the formatting so that a given date can be formatted too.
 */
#include "render/vhs.hpp"

#include "core/text/format.hpp"
#include "platform/sys/clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
std::string two(long long v) {
    char b[32];
    std::snprintf(b, sizeof b, "%02lld", v);
    return b;
}
}  // namespace

std::string vhs_play(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    // The upper limit keeps the cast to a whole number in range; 75.5 seconds then reads 01:15:50.
    seconds = std::clamp(seconds, 0.0, 1e12);
    double whole = std::floor(seconds);
    auto w = static_cast<long long>(whole);
    // Halves round away from zero; 99.5 and above would read 100, so the field stops at 99.
    long long hundredths = std::min(std::llround((seconds - whole) * 100), 99LL);
    return two(w / 60) + ":" + two(w % 60) + ":" + two(hundredths);
}

std::string vhs_text_at(int year, int month, int day, int hour, int minute) {
    std::string y = std::to_string(year);
    // Replaces a zero in the second place: 2026 becomes 2k26, while 2126 stays.
    if (y.size() > 1 && y[1] == '0') y[1] = 'k';
    // Hour 0 gives 23 % 12 + 1 = 12, and hour 13 gives 36 % 12 + 1 = 1.
    int h12 = ((hour + 23) % 12) + 1;
    return std::string(hour >= 0 && hour <= 11 ? "AM " : "PM ") + two(h12) + ":" + two(minute) + "#" +
           vhs_month(month) + "." + two(day) + " " + y;
}

std::string vhs_text() {
    double t = sys::date_current_datetime();
    return vhs_text_at(sys::date_get_year(t), sys::date_get_month(t), sys::date_get_day(t), sys::date_get_hour(t),
                       sys::date_get_minute(t));
}
