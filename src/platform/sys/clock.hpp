#pragma once
// Dates, the device clock and the running timer.
//
// A date-time is a day-count real: whole days since 1899-12-30 00:00, the fraction being
// the time of day (0.5 = noon). Dates are local time; no time zone is stored. A count
// below 0 still means floor(t) days and a fraction after that day's midnight.

#include <cstdint>

namespace sys {

// --- dates ---
// The date-time of the fields, or never_time() when they form no valid date and time.
double date_create_datetime(double year, double month, double day, double hour, double minute, double second);
// True when the fields form a date of the years 1 to 9999 and a time of day (whole
// year, month, day, hour and minute; seconds from 0 to below 60).
bool date_valid_datetime(double year, double month, double day, double hour, double minute, double second);
// True when t is finite and lies within the years 1 to 9999.
bool date_valid(double t);
// The fixed date long past that stands for "never": 1990-01-01 00:00:00.
double never_time();

// Fields of t, taken to the nearest second (23:59:59.6 reads as the next day's 00:00:00);
// 0 for a t that is not date_valid.
int date_get_year(double t);
int date_get_month(double t);    // 1..12
int date_get_day(double t);      // 1..31
int date_get_hour(double t);     // 0..23
int date_get_minute(double t);   // 0..59
int date_get_second(double t);   // 0..59, whole seconds
int date_get_weekday(double t);  // 0 Sunday .. 6 Saturday

double date_inc_second(double t, double seconds);
double date_inc_day(double t, double days);
// -1, 0 or 1 as a comes before, on or after b: by calendar date only, or by date and time
// to the second.
int date_compare_date(double a, double b);
int date_compare_datetime(double a, double b);
// Seconds from a to b (negative when b comes first).
double date_second_span(double a, double b);

// --- the device clock ---
// The current local date-time, whole seconds.
double date_current_datetime();
// Fixes the device clock (the scenario runner): from then on it moves only through
// advance_fixed_time. The running timer is fixed with it, at its current value.
void set_fixed_time(double datetime);
// Moves the fixed clock and the fixed timer on; nothing when they are not fixed.
void advance_fixed_time(double seconds);
// Back to the real clock and timer.
void release_fixed_time();
bool time_fixed();

// --- the running timer ---
// Microseconds since launch.
std::int64_t timer_micros();
// Fixes the running timer at a value (advance_fixed_time moves it on).
void set_fixed_timer(std::int64_t micros);

}  // namespace sys
