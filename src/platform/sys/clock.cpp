/*
 * Converts between calendar fields and a day-count real, and supplies the current date-time and a
 * microsecond timer, both of which can be fixed. Field readers check date_valid, then split the
 * count at the nearest second, and comparisons of valid dates use the same split so that they
 * agree with the fields. Building a date runs the other way, through date_valid_datetime and
 * days_from_civil. The fixed clock and timer share one mutex-guarded ClockState; real readings are
 * taken outside its lock.
 */
#include "platform/sys/clock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace sys {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // The year is taken to start in March, so the leap day comes last and the month lengths follow
    // one formula.
    y -= m <= 2;
    // Division truncates toward zero, so 399 is taken off a negative year to round down: year -1
    // gives era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Counts the days before the month with March as 0: April gives (153 * 1 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days so that the last day of an era stays in year 399: 146096 - 100 + 4 -
    // 1 = 145999, and 145999 / 365 is 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year, as the shifted year began in March.
    return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr std::int64_t EPOCH = days_from_civil(1899, 12, 30);  // day 0 of the day count

bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(std::int64_t y, int m) {
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : DAYS[m - 1];
}

// Also makes the later casts to integers well defined, since NaN, infinities and fractions are
// refused.
bool whole_in(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

constexpr double FIRST_VALID = double(days_from_civil(1, 1, 1) - EPOCH);
constexpr double END_VALID = double(days_from_civil(10000, 1, 1) - EPOCH);

struct Parts {
    Civil date;
    int hour, minute, second;
    std::int64_t day_number;
};

// Splits t at the nearest second: sums of seconds drift in the last bits of a day count,
// and a time built from whole seconds must read back as those seconds.
Parts split(double t) {
    // floor keeps the fraction non-negative below zero: -0.25 is day -1 at 0.75, or 18:00 on
    // 1899-12-29.
    double day = std::floor(t);
    auto secs = static_cast<std::int64_t>(std::llround((t - day) * 86400.0));
    auto days = static_cast<std::int64_t>(day);
    // Rounding can fill the whole day: 0.999999 is 86399.91 seconds, rounds to 86400 and becomes
    // 00:00:00 of day 1.
    if (secs >= 86400) {
        ++days;
        secs -= 86400;
    }
    Parts p{};
    p.day_number = days;
    p.date = civil_from_days(days + EPOCH);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

template <class F>
int field(double t, F get) {
    return date_valid(t) ? get(split(t)) : 0;
}

int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// The device clock and the timer, fixable by the scenario runner.
struct ClockState {
    std::mutex mutex;
    bool time_fixed = false;
    double fixed_time = 0;
    bool timer_fixed = false;
    std::int64_t fixed_micros = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

std::chrono::steady_clock::time_point launch() {
    static const auto t = std::chrono::steady_clock::now();
    return t;
}
// Taken during static initialisation, so "since launch" does not wait for the first call.
[[maybe_unused]] const auto LAUNCH_TAKEN = launch();

std::int64_t real_micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - launch()).count();
}

double real_now() {
    std::time_t now = std::time(nullptr);
    // The clock reads in whole seconds: within one second the local date is the same.
    thread_local std::time_t last_second = -1;
    thread_local double last_value = 0;
    if (now == last_second) return last_value;
    std::tm tm{};
    localtime_r(&now, &tm);
    // A leap second reads as 60, which date_valid_datetime refuses; without the clamp the result
    // would be never_time().
    last_value = date_create_datetime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                      tm.tm_sec > 59 ? 59 : tm.tm_sec);
    last_second = now;
    return last_value;
}

}  // namespace

// The month is checked before days_in_month uses it as an array index.
bool date_valid_datetime(double year, double month, double day, double hour, double minute, double second) {
    if (!whole_in(year, 1, 9999) || !whole_in(month, 1, 12)) return false;
    auto y = static_cast<std::int64_t>(year);
    return whole_in(day, 1, days_in_month(y, static_cast<int>(month))) && whole_in(hour, 0, 23) &&
           whole_in(minute, 0, 59) && std::isfinite(second) && second >= 0 && second < 60;
}

double date_create_datetime(double year, double month, double day, double hour, double minute, double second) {
    if (!date_valid_datetime(year, month, day, hour, minute, second)) return never_time();
    std::int64_t days = days_from_civil(static_cast<std::int64_t>(year), static_cast<int>(month), static_cast<int>(day));
    // 1899-12-31 06:00 gives 1 + 21600 / 86400 = 1.25.
    return double(days - EPOCH) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

bool date_valid(double t) { return std::isfinite(t) && t >= FIRST_VALID && t < END_VALID; }

double never_time() {
    static const double NEVER = double(days_from_civil(1990, 1, 1) - EPOCH);
    return NEVER;
}

int date_get_year(double t) { return field(t, [](const Parts& p) { return static_cast<int>(p.date.year); }); }
int date_get_month(double t) { return field(t, [](const Parts& p) { return p.date.month; }); }
int date_get_day(double t) { return field(t, [](const Parts& p) { return p.date.day; }); }
int date_get_hour(double t) { return field(t, [](const Parts& p) { return p.hour; }); }
int date_get_minute(double t) { return field(t, [](const Parts& p) { return p.minute; }); }
int date_get_second(double t) { return field(t, [](const Parts& p) { return p.second; }); }
// The second + 7 lifts the negative remainders of early dates: day -10 gives -4, then 3, a
// Wednesday.
int date_get_weekday(double t) {
    // Day 0 (1899-12-30) was a Saturday.
    return field(t, [](const Parts& p) { return static_cast<int>(((p.day_number + 6) % 7 + 7) % 7); });
}

double date_inc_second(double t, double seconds) { return t + seconds / 86400.0; }
double date_inc_day(double t, double days) { return t + days; }

int date_compare_date(double a, double b) {
    if (!date_valid(a) || !date_valid(b)) return sign(std::floor(a) - std::floor(b));
    return sign(double(split(a).day_number) - double(split(b).day_number));
}

int date_compare_datetime(double a, double b) {
    // At the second, as the fields read: a clock ticked by seconds drifts in the last bits.
    if (!date_valid(a) || !date_valid(b)) return sign(a - b);
    // Whole seconds over this range are exact in a double, so equal times compare equal.
    auto seconds = [](double t) {
        Parts p = split(t);
        return double(p.day_number) * 86400.0 + p.hour * 3600 + p.minute * 60 + p.second;
    };
    return sign(seconds(a) - seconds(b));
}

double date_second_span(double a, double b) { return (b - a) * 86400.0; }

double date_current_datetime() {
    ClockState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.time_fixed) return s.fixed_time;
    }
    return real_now();
}

void set_fixed_time(double datetime) {
    // Read before locking: timer_micros takes the same mutex, and locking it twice on one thread
    // would deadlock.
    std::int64_t micros = timer_micros();
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.time_fixed = true;
    s.fixed_time = datetime;
    // A timer that is already fixed keeps its value.
    if (!s.timer_fixed) {
        s.timer_fixed = true;
        s.fixed_micros = micros;
    }
}

void advance_fixed_time(double seconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A NaN or infinity would spoil the fixed time for good and has no microsecond count.
    if (!std::isfinite(seconds)) return;
    if (s.time_fixed) s.fixed_time = date_inc_second(s.fixed_time, seconds);
    // Clock and timer move independently, so a timer fixed alone still advances: 0.25 seconds adds
    // 250000.
    if (s.timer_fixed) s.fixed_micros += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

void release_fixed_time() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Also frees a timer fixed through set_fixed_timer alone.
    s.time_fixed = s.timer_fixed = false;
}

bool time_fixed() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.time_fixed;
}

std::int64_t timer_micros() {
    ClockState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.timer_fixed) return s.fixed_micros;
    }
    return real_micros();
}

// Leaves the date clock as it is, so date_current_datetime may still be real.
void set_fixed_timer(std::int64_t micros) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.timer_fixed = true;
    s.fixed_micros = micros;
}

}  // namespace sys
