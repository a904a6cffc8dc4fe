#pragma once
// The one random generator of the game (Mersenne twister). Every draw of a run follows
// from its seed, identically on every platform: the number routines are our own rather
// than the standard library's distributions, whose results differ between libraries.
// Game thread only.

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace sys {

// A real in [0, n) (in (n, 0] for a negative n).
double random(double n);
// A whole number from 0 to floor(n) inclusive (from ceil(n) to 0 for a negative n).
double irandom(double n);
// A real in [min(a, b), max(a, b)).
double random_range(double a, double b);
// A whole number from floor(min(a, b)) to floor(max(a, b)) inclusive.
double irandom_range(double a, double b);
// One of the arguments, each as likely; 0 for none.
double choose(std::initializer_list<double> values);
// A uniform whole number from 0 to count - 1 (0 when count is 0): an index into a list.
std::uint64_t random_index(std::uint64_t count);

void random_set_seed(std::uint32_t seed);
std::uint32_t random_get_seed();
// Seeds from the clock; returns the seed.
std::uint32_t randomize();
// Makes randomize() use this seed instead of the clock (the scenario runner and tests,
// whose runs must repeat); nullopt goes back to the clock.
void pin_randomize_seed(std::optional<std::uint32_t> seed);

}  // namespace sys
