#pragma once
// The argument ranges that registered scripts share. A script that a call from outside
// reaches (the runner, the fuzzer) declares each argument where it is registered:
//     reg.add_script("create_popcorn", &popcorn_script, {arg::count(MAX_POPCORN_BURST), arg::x(), arg::y(), arg::z()});
// Counts stay within what the game can hold, indices within their table, and every other
// number within a span that the game's arithmetic stays finite and exact in.

#include "platform/runtime/registry.hpp"

namespace arg {

using rt::Param;

// A whole number from lo to hi, a count from 0 to hi, a truth value (0 or 1).
inline Param whole(double lo, double hi) { return rt::whole_arg(lo, hi); }
inline Param count(double hi) { return rt::whole_arg(0, hi); }
inline Param truth() { return rt::whole_arg(0, 1); }
// A number from lo to hi.
inline Param number(double lo, double hi) { return rt::number_in(lo, hi); }

// A plain game number (an amount, a formula's input, a time in seconds): large enough for
// any balance the game shows, small enough that sums and products stay exact.
inline constexpr double SPAN = 1e15;
inline Param amount() { return rt::number_in(-SPAN, SPAN); }
// A place in the world (x across the road, y the depth, z the height), with room for
// everything the game places far off the road.
inline constexpr double WORLD_REACH = 1e6;
inline Param coordinate() { return rt::number_in(-WORLD_REACH, WORLD_REACH); }
// A day-count date-time, up to the end of year 9999.
inline Param date_time() { return rt::number_in(-SPAN, 2958466); }
// A 24-bit colour.
inline Param colour() { return rt::whole_arg(0, 0xFFFFFF); }
// A sound asset number, -1 for none.
inline constexpr double SOUND_NUMBERS = 4096;
inline Param sound() { return rt::whole_arg(-1, SOUND_NUMBERS - 1); }
// A saved or played level (1..40, the sky level 50 beyond), a world (0..5).
inline Param level() { return rt::whole_arg(0, 50); }
inline Param world() { return rt::whole_arg(0, 5); }
// A row of a game table of n rows.
inline Param row(double n) { return rt::whole_arg(0, n - 1); }

}  // namespace arg
