#pragma once
// Game numbers are doubles; a table index, a count, a sound or a kind number is an
// integer. to_int turns one into the other the way a cast does (toward zero) but is
// defined for every double: beyond the type's range it gives the nearest end, and NaN
// gives 0. Use it wherever a number that a save, a script or a formula produced becomes
// an integer.

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

template <class T = int>
constexpr T to_int(double v) noexcept {
    static_assert(std::numeric_limits<T>::is_integer);
    if (v != v) return T{0};
    // Both ends are exact doubles for every type up to 64 bits: min is -2^k or 0, and
    // max + 1 is 2^k.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double above = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (v <= lo) return std::numeric_limits<T>::min();
    if (v >= above) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// An integer of another type, taken to T's range the same way.
template <class T = int, class V>
    requires std::is_integral_v<V>
constexpr T to_int(V v) noexcept {
    using W = std::conditional_t<std::is_signed_v<V>, long long, unsigned long long>;
    const W w = static_cast<W>(v);
    if (std::cmp_less(w, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(w, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(w);
}

// The same, first rounded down (floor), for a number that picks a slot.
template <class T = int>
T floor_int(double v) noexcept {
    return to_int<T>(std::floor(v));
}
