/*
 * Computes easing and wobble curves, random choices, geometry tests, rounding and log prefixes.
 * The curves, geometry and rounding depend on their arguments alone. Two random helpers use
 * global: random_but_not_last keeps its memory in RBNL, and frame_chance reads the step T, so the
 * frame clock must advance first. get_datetime_block reads the clocks and passes them to
 * datetime_block, which caches the formatted date per thread.
 */
#include "core/helpers.hpp"

#include "core/globals.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
constexpr double PI = std::numbers::pi;
}

// Both branches give 1.2 at a = 0.25, and k reaches 0 at a = 1, so the wobble ends on 1.
double func_bounce(double a) {
    if (a <= 0.25) return 1.2 * std::sin(2 * PI * a);
    double k = 1 - (a - 0.25) / 0.75;
    return 1 + 0.2 * std::cos(PI * (a - 0.25) / 0.3) * k * k;
}

double func_elastic(double a) { return 1 - 0.1 * std::sin(2 * PI * a) * (1.25 - a); }

double func_halfsin(double a) { return 0.5 + 0.5 * std::sin(PI * (a - 0.5)); }

double func_popdrop(double a) { return 1.4142 * std::sin(PI * (0.25 + 0.75 * a)); }

// 0.666 rather than 2/3: the rise ends a little short of the peak, as the game's recoil does.
double func_recoil(double x) { return x < 0.75 ? std::sin(0.666 * PI * x) : std::sin(2 * PI * (1 - x)); }

double func_for_timewarp(double x) { return 0.5 + 0.5 * std::sin(PI * (x - 3.5) / 2.5 - PI / 2); }

double random_time_x(double t) { return std::sin(t) * std::sin(1.1 * t) * std::sin(1.3 * t); }

double random_time_y(double t) { return std::sin(1.03 * t) * std::sin(1.13 * t) * std::sin(1.37 * t); }

double random_float(double x) {
    double f = std::floor(x);
    return f + (sys::random(1) < x - f ? 1 : 0);
}

// With n = 4 and last = 2, draws 2 and 3 both give 3. A list of one repeats index 0, since (0 + 1)
// % 1 is 0.
int not_last_index(int draw, int last, int n) { return draw == last ? (draw + 1) % n : draw; }

double random_but_not_last(const std::vector<double>& list) {
    int n = static_cast<int>(list.size());
    if (n == 0) return 0;
    int draw = static_cast<int>(sys::random_index(static_cast<std::uint64_t>(n)));
    // try_emplace keeps a stored index and writes -1, which no draw equals, only when the list is
    // new.
    auto [it, fresh] = global.RBNL.try_emplace(&list, -1);
    int i = not_last_index(draw, it->second, n);
    it->second = i;
    return list[static_cast<size_t>(i)];
}

bool frame_chance(double n) {
    // A zero step would divide by zero below; the negated test also catches NaN.
    if (!(global.T > 0)) return false;
    return sys::irandom(n / global.T) == 0;
}

double roundto(double x, double n) {
    if (!(x > 0)) return 0;
    // For x = 12345 and n = 2 the exponent is 4 - 2 + 1 = 3, so z = 1000 and the result is 12000.
    double z = std::pow(10.0, std::max(std::floor(std::log10(x)) - n + 1, 0.0));
    return std::trunc(x / z) * z;
}

int line_in_circle(double x1, double y1, double x2, double y2, double cx, double cy, double r) {
    double px = x1 - cx, py = y1 - cy;
    double dx = x2 - x1, dy = y2 - y1;
    // The squared distance to the centre minus r * r is a*t*t + b*t + c for t in 0..1 along the
    // segment, lowest at t = -b / (2 * a). A zero-length segment has a = b = 0 and reaches the
    // last test, which is then c < 0.
    double a = dx * dx + dy * dy;
    double b = 2 * (px * dx + py * dy);
    double c = px * px + py * py - r * r;
    if (-b < 0) return c < 0;                  // the closest approach lies before the start
    if (-b < 2 * a) return 4 * a * c - b * b < 0;  // within the segment
    return a + b + c < 0;                      // beyond the end: is the end inside?
}

int binary_search_list_less(const std::vector<double>& list, double v) {
    auto it = std::partition_point(list.begin(), list.end(), [v](double e) { return e > v; });
    return static_cast<int>(it - list.begin());
}

void normalize_vector(std::array<double, 3>& vec) {
    double len = std::sqrt(vec[0] * vec[0] + vec[1] * vec[1] + vec[2] * vec[2]);
    if (!(len > 0) || !std::isfinite(len)) return;
    for (double& c : vec) c /= len;
}

std::string datetime_block(double datetime, std::int64_t timer_micros, bool with_micros) {
    // The log asks for this at every line, mostly within one second: the date part is
    // formatted again only when the clock's value changes.
    struct Cached {
        bool set = false;
        double datetime = 0;
        char text[48];
        size_t size = 0;
    };
    thread_local Cached cached;
    if (!cached.set || !(cached.datetime == datetime)) {
        int n = std::snprintf(cached.text, sizeof cached.text, "[%02d.%02d.%d %02d:%02d:%02d", sys::date_get_day(datetime),
                              sys::date_get_month(datetime), sys::date_get_year(datetime), sys::date_get_hour(datetime),
                              sys::date_get_minute(datetime), sys::date_get_second(datetime));
        // snprintf returns the length it wanted, or a negative on error; the clamp keeps size
        // within text.
        cached.size = static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof cached.text) - 1));
        cached.datetime = datetime;
        cached.set = true;
    }
    std::string out;
    out.reserve(cached.size + 10);
    out.append(cached.text, cached.size);
    if (with_micros) {
        long long u = static_cast<long long>(timer_micros % 1000000);
        if (u < 0) u += 1000000;
        char digits[7] = {':'};
        // Filled from the right, so 42 becomes :000042.
        for (int i = 6; i >= 1; --i, u /= 10) digits[i] = static_cast<char>('0' + u % 10);
        out.append(digits, sizeof digits);
    }
    out += "] ";
    return out;
}

std::string get_datetime_block(double with_micros) {
    return datetime_block(sys::date_current_datetime(), sys::timer_micros(), with_micros != 0);
}
