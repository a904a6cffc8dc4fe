#pragma once
// Small shared helpers: easing and shake curves, random helpers, geometry, rounding, the
// date-and-time prefix of log lines. They run many times per frame: no allocation (except
// random_but_not_last's one entry per list) and no logging.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// --- easing curves (a runs 0..1) ---
double func_bounce(double a);        // rises to 1.2 at a = 0.25, then a damped wobble ending at 1
double func_elastic(double a);
double func_halfsin(double a);       // ease in and out from 0 to 1
double func_popdrop(double a);       // 1 at 0, peak 1.4142 at 1/3, 0 at 1
double func_recoil(double x);        // slow rise, fast return to 0 at x = 1
double func_for_timewarp(double x);  // seconds of the warp: 0 at 3.5, 1 at 6

// --- shake curves: smooth wobbles in -1..1 of a time ---
double random_time_x(double t);
double random_time_y(double t);

// --- random helpers (the game's one generator) ---
// floor(x) + 1 with probability frac(x), else floor(x): the mean is x.
double random_float(double x);
// An element drawn uniformly, never the same index twice in a row for the same list (the
// list is known by its address). 0 for an empty list.
double random_but_not_last(const std::vector<double>& list);
// The index rule of random_but_not_last: draw is uniform in 0..n-1, last the index returned
// before (-1 none). The index to return.
int not_last_index(int draw, int last, int n);
// A per-frame chance of 1 in (n / global.T + 1): its rate per second of game time does not
// depend on the frame rate and slows with slow motion. Never fires while the clock stands.
bool frame_chance(double n);

// --- geometry and rounding ---
// x truncated to n significant digits, never below units.
double roundto(double x, double n);
// 1 when the segment (x1, y1)-(x2, y2) comes closer than r to (cx, cy), else 0.
int line_in_circle(double x1, double y1, double x2, double y2, double cx, double cy, double r);
// In a list sorted in descending order: the first index whose element is <= v (the list's
// size when none is), the place to insert v ahead of equal elements.
int binary_search_list_less(const std::vector<double>& list, double v);
// Scales the vector to length 1; a vector of length 0 is left as it is.
void normalize_vector(std::array<double, 3>& vec);

// --- log prefix ---
// "[DD.MM.YYYY HH:MM:SS] " from the device's local clock, or with with_micros
// "[DD.MM.YYYY HH:MM:SS:UUUUUU] " where UUUUUU is the running timer's microseconds modulo
// 1000000.
std::string get_datetime_block(double with_micros);
// The same from a given day-count date and timer value.
std::string datetime_block(double datetime, std::int64_t timer_micros, bool with_micros);
