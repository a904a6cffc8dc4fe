/*
 * Turns the raw output of one seeded Mersenne twister into reals, whole numbers and picks. The
 * single Generator behind gen() is shared by all the draws, so each draw moves the sequence on for
 * later callers. Reals come from unit(), whole numbers from random_index(), and the range
 * functions shift those results. Seeding restarts the sequence, and randomize() takes the pinned
 * seed before it looks at the clocks.
 */
#include "platform/sys/random.hpp"

#include <optional>

#include <chrono>
#include <cmath>
#include <random>

namespace sys {

namespace {

struct Generator {
    std::uint32_t seed = 1;
    std::mt19937 engine{1};
};

Generator& gen() {
    static Generator g;
    return g;
}

// A real in [0, 1) with 53 random bits.
double unit() {
    // 27 high bits and 26 high bits join as a * 2^26 + b over 2^53, so the largest result is just
    // below 1.
    std::mt19937& e = gen().engine;
    std::uint64_t a = e() >> 5, b = e() >> 6;
    return (double(a) * 67108864.0 + double(b)) / 9007199254740992.0;
}

}  // namespace

std::uint64_t random_index(std::uint64_t count) {
    if (count == 0) return 0;
    std::mt19937& e = gen().engine;
    // Rejection keeps every index equally likely.
    const std::uint64_t span = std::uint64_t(1) << 32;
    if (count <= span) {
        // For count 10 the limit is 4294967290; the six values above it are drawn again, since
        // they would favour indices 0 to 5.
        const std::uint64_t limit = span - span % count;
        for (;;) {
            std::uint64_t v = e();
            if (v < limit) return v % count;
        }
    }
    for (;;) {
        std::uint64_t v = (std::uint64_t(e()) << 32) | e();
        if (v < UINT64_MAX - UINT64_MAX % count) return v % count;
    }
}

double random(double n) {
    if (!std::isfinite(n)) return 0;
    return unit() * n;
}

double irandom(double n) {
    // Below 9.0e15 a double still holds whole numbers exactly, so floor(n) + 1 is exact.
    if (!std::isfinite(n) || std::fabs(n) >= 9.0e15) return 0;
    // Subtracting from 0.0 rather than negating keeps a zero draw from becoming -0.
    if (n < 0) return 0.0 - irandom(-n);
    return double(random_index(static_cast<std::uint64_t>(std::floor(n)) + 1));
}

double random_range(double a, double b) {
    double lo = std::fmin(a, b), hi = std::fmax(a, b);
    return lo + random(hi - lo);
}

double irandom_range(double a, double b) {
    double lo = std::floor(std::fmin(a, b)), hi = std::floor(std::fmax(a, b));
    return lo + irandom(hi - lo);
}

double choose(std::initializer_list<double> values) {
    if (values.size() == 0) return 0;
    return values.begin()[random_index(values.size())];
}

void random_set_seed(std::uint32_t seed) {
    gen().seed = seed;
    gen().engine.seed(seed);
}

std::uint32_t random_get_seed() { return gen().seed; }

namespace {
std::optional<std::uint32_t> g_pinned_seed;
}

void pin_randomize_seed(std::optional<std::uint32_t> seed) { g_pinned_seed = seed; }

std::uint32_t randomize() {
    if (g_pinned_seed) {
        random_set_seed(*g_pinned_seed);
        return *g_pinned_seed;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    auto seed = static_cast<std::uint32_t>(std::uint64_t(now) ^ (std::uint64_t(tick) << 17) ^ (std::uint64_t(now) >> 32));
    random_set_seed(seed);
    return seed;
}

}  // namespace sys
