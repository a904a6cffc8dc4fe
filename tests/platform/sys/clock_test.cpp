/*
 * Checks the clock functions, which hold a date and time as one double of days, by building values
 * with date_create_datetime and reading them back through the getters, the comparisons and the
 * spans. Table-driven cases cover calendar edges such as leap days, dates before day zero and
 * rejected fields. One test reads the machine's clock in local time. The fixed clock and timer are
 * state shared across calls, so the test that sets them releases them before it checks real time
 * again.
 */
#include "platform/sys/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace {

// A calendar moment with the day count and weekday it must give. Before day zero the fraction
// still runs forward in time: 1899-12-29 18:00 is a quarter day short of zero, so -0.25.
struct DateCase {
    int y, mo, d, h, mi, s;
    double day_count;
    int weekday;  // 0 Sunday
};

// Day counts from 1899-12-30 00:00; the fraction is the time of day.
const DateCase DATES[] = {
    {1899, 12, 30, 0, 0, 0, 0, 6},
    {1900, 1, 1, 0, 0, 0, 2, 1},
    {1990, 1, 1, 0, 0, 0, 32874, 1},
    {2000, 1, 1, 0, 0, 0, 36526, 6},
    {2024, 2, 29, 12, 0, 0, 45351.5, 4},
    {2019, 3, 15, 9, 5, 3, 43539 + (9 * 3600 + 5 * 60 + 3) / 86400.0, 5},
    {1899, 12, 29, 18, 0, 0, -0.25, 5},
};

// The getters read the computed t, not the table's count, so both directions are tested. The count
// may be off by 1e-9 day, about 0.09 ms, but the fields must match exactly even where a time such
// as 09:05:03 has no exact binary fraction.
TEST(Clock, DatesRoundTripThroughDayCounts) {
    for (const DateCase& c : DATES) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
        double t = sys::date_create_datetime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_NEAR(t, c.day_count, 1e-9);
        EXPECT_EQ(sys::date_get_year(t), c.y);
        EXPECT_EQ(sys::date_get_month(t), c.mo);
        EXPECT_EQ(sys::date_get_day(t), c.d);
        EXPECT_EQ(sys::date_get_hour(t), c.h);
        EXPECT_EQ(sys::date_get_minute(t), c.mi);
        EXPECT_EQ(sys::date_get_second(t), c.s);
        EXPECT_EQ(sys::date_get_weekday(t), c.weekday);
    }
}

// This value is itself a valid date, so date_valid cannot tell it from a real 1 January 1990.
TEST(Clock, NeverTimeIsTheFirstOf1990) {
    double n = sys::never_time();
    EXPECT_EQ(n, sys::date_create_datetime(1990, 1, 1, 0, 0, 0));
    EXPECT_TRUE(sys::date_valid(n));
}

TEST(Clock, ValidityOfFields) {
    // Fields are doubles so that NaN and fractions can be passed: second 59.5 is accepted, year
    // 2024.5 is not.
    struct Case {
        double y, mo, d, h, mi, s;
        bool valid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, true},     {2023, 2, 29, 0, 0, 0, false},  {1900, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},     {2024, 4, 31, 0, 0, 0, false},  {2024, 13, 1, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, false},     {2024, 1, 0, 0, 0, 0, false},   {2024, 1, 1, 24, 0, 0, false},
        {2024, 1, 1, 23, 60, 0, false},   {2024, 1, 1, 23, 59, 59.5, true}, {2024, 1, 1, 0, 0, 60, false},
        {2024, 1, 1, 0, 0, -1, false},    {2024.5, 1, 1, 0, 0, 0, false}, {0, 1, 1, 0, 0, 0, false},
        {nan, 1, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d) + " " +
                     std::to_string(c.h) + ":" + std::to_string(c.mi) + ":" + std::to_string(c.s));
        EXPECT_EQ(sys::date_valid_datetime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.valid);
        // Rejected fields produce the never time instead of an error or a date carried into the
        // next month.
        if (!c.valid) {
            EXPECT_EQ(sys::date_create_datetime(c.y, c.mo, c.d, c.h, c.mi, c.s), sys::never_time());
        }
    }
    EXPECT_FALSE(sys::date_valid(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(sys::date_valid(std::numeric_limits<double>::infinity()));
    // A billion days is over two million years, outside the accepted range, and the year getter
    // answers 0 for it.
    EXPECT_FALSE(sys::date_valid(1e9));
    EXPECT_EQ(sys::date_get_year(1e9), 0);
}

TEST(Clock, SecondsCarryIntoMinutesDaysMonthsAndYears) {
    struct Case {
        int y, mo, d;
        int ny, nmo, nd;
    };
    // Each case starts at 23:59:59 on the first date and must land on midnight of the second.
    // February 28 leads to the 29th in 2024 but to March 1 in 2023.
    const Case cases[] = {{2023, 12, 31, 2024, 1, 1}, {2024, 2, 28, 2024, 2, 29}, {2023, 2, 28, 2023, 3, 1}};
    for (const Case& c : cases) {
        double t = sys::date_inc_second(sys::date_create_datetime(c.y, c.mo, c.d, 23, 59, 59), 1);
        EXPECT_EQ(sys::date_get_year(t), c.ny);
        EXPECT_EQ(sys::date_get_month(t), c.nmo);
        EXPECT_EQ(sys::date_get_day(t), c.nd);
        EXPECT_EQ(sys::date_get_hour(t) + sys::date_get_minute(t) + sys::date_get_second(t), 0);
    }
}

// A clock ticked one second at a time for a day reads exactly one day later.
TEST(Clock, ADayOfSingleSecondsDoesNotDrift) {
    double t = sys::date_create_datetime(2019, 3, 15, 9, 5, 3);
    // One second is 1/86400 of a day, which binary cannot hold exactly, so plain repeated addition
    // would gather error over these 86400 steps.
    for (int i = 0; i < 86400; ++i) t = sys::date_inc_second(t, 1);
    EXPECT_EQ(sys::date_get_day(t), 16);
    EXPECT_EQ(sys::date_get_hour(t), 9);
    EXPECT_EQ(sys::date_get_minute(t), 5);
    EXPECT_EQ(sys::date_get_second(t), 3);
    EXPECT_EQ(sys::date_compare_datetime(t, sys::date_create_datetime(2019, 3, 16, 9, 5, 3)), 0);
}

TEST(Clock, CompareAndSpan) {
    double late = sys::date_create_datetime(2024, 5, 1, 23, 59, 0);
    double early_next = sys::date_create_datetime(2024, 5, 2, 0, 1, 0);
    double morning = sys::date_create_datetime(2024, 5, 1, 0, 1, 0);
    EXPECT_EQ(sys::date_compare_date(late, early_next), -1);
    EXPECT_EQ(sys::date_compare_date(early_next, late), 1);
    // Comparing dates ignores the time of day: 23:59 and 00:01 on May 1 are equal here, while the
    // datetime comparison below orders them.
    EXPECT_EQ(sys::date_compare_date(late, morning), 0);
    EXPECT_EQ(sys::date_compare_datetime(late, morning), 1);
    EXPECT_EQ(sys::date_compare_datetime(morning, late), -1);
    EXPECT_EQ(sys::date_inc_day(late, 1), sys::date_create_datetime(2024, 5, 2, 23, 59, 0));
    // Doubles of this size are about 0.6 microseconds apart when read as days, so the span needs a
    // tolerance.
    EXPECT_NEAR(sys::date_second_span(late, early_next), 120, 1e-6);
    EXPECT_NEAR(sys::date_second_span(sys::never_time(), sys::date_create_datetime(1990, 1, 2, 0, 0, 1)), 86401,
                1e-6);
}

TEST(Clock, CurrentTimeIsTheLocalClock) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0. A leap second can give tm_sec 60, which
    // date_create_datetime would turn into the never time, hence the cap at 59.
    double expected = sys::date_create_datetime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                                tm.tm_sec > 59 ? 59 : tm.tm_sec);
    // The clock is read twice, so a second may tick over in between.
    EXPECT_NEAR(sys::date_second_span(expected, sys::date_current_datetime()), 0, 2);
}

TEST(Clock, FixedClockAndTimerMoveOnlyWhenAdvanced) {
    double t = sys::date_create_datetime(2020, 6, 1, 12, 0, 0);
    sys::set_fixed_time(t);
    sys::set_fixed_timer(5'000'000);
    EXPECT_TRUE(sys::time_fixed());
    EXPECT_EQ(sys::date_current_datetime(), t);
    EXPECT_EQ(sys::timer_micros(), 5'000'000);
    // One call moves both clocks: 12:00:00 becomes 12:01:30, and the timer gains 90,250,000
    // microseconds.
    sys::advance_fixed_time(90.25);
    EXPECT_EQ(sys::date_get_minute(sys::date_current_datetime()), 1);
    EXPECT_EQ(sys::date_get_second(sys::date_current_datetime()), 30);
    EXPECT_EQ(sys::timer_micros(), 95'250'000);
    sys::release_fixed_time();
    EXPECT_FALSE(sys::time_fixed());
    EXPECT_NE(sys::date_get_year(sys::date_current_datetime()), 2020);
    std::int64_t a = sys::timer_micros(), b = sys::timer_micros();
    // Two reads may fall in the same microsecond, so equality is allowed.
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
}

}  // namespace
