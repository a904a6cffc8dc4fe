/*
 * Checks that the random functions repeat for a given seed and stay within their ranges. The
 * generator is shared state, so every draw moves it on and the order of draws matters; each test
 * sets a seed before it compares or measures. Ranges are judged by drawing thousands of values and
 * looking at which ones appear.
 */
#include "platform/sys/random.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Braces evaluate their items left to right, so the draws happen in a fixed order and two runs can
// be compared item by item.
std::vector<double> draws() {
    return {sys::random(1),        sys::irandom(100),      sys::random_range(-5, 5), sys::irandom_range(3, 9),
            sys::choose({1, 2, 3}), double(sys::random_index(1000)), sys::random(1e6)};
}

TEST(Random, ASeedGivesTheSameSequence) {
    sys::random_set_seed(42);
    EXPECT_EQ(sys::random_get_seed(), 42u);
    auto first = draws();
    sys::random_set_seed(43);
    auto other = draws();
    sys::random_set_seed(42);
    EXPECT_EQ(draws(), first);
    EXPECT_NE(other, first);

    // The seed randomize picked is returned and stored, so a random run can be replayed from it.
    std::uint32_t seed = sys::randomize();
    EXPECT_EQ(sys::random_get_seed(), seed);
    auto after = draws();
    sys::random_set_seed(seed);
    EXPECT_EQ(draws(), after);
}

// Each draw stays in its range and, over many draws, reaches every whole value of it.
TEST(Random, RangesAreKeptAndCovered) {
    sys::random_set_seed(7);
    struct Case {
        const char* what;
        std::function<double()> draw;
        std::set<double> whole_values;  // empty: a real draw
        double lo, hi;                  // real draws: lo <= v < hi
    };
    // Whole draws include both ends and drop fractions, so 2.9 acts as 2. Negative and reversed
    // limits still work. The bound of 1e-300 for random(-4) lets a draw be exactly 0.
    const Case cases[] = {
        {"irandom(3)", [] { return sys::irandom(3); }, {0, 1, 2, 3}, 0, 0},
        {"irandom(2.9)", [] { return sys::irandom(2.9); }, {0, 1, 2}, 0, 0},
        {"irandom(-2)", [] { return sys::irandom(-2); }, {-2, -1, 0}, 0, 0},
        {"irandom(0)", [] { return sys::irandom(0); }, {0}, 0, 0},
        {"irandom_range(2,-2)", [] { return sys::irandom_range(2, -2); }, {-2, -1, 0, 1, 2}, 0, 0},
        {"choose", [] { return sys::choose({7, 8, 9}); }, {7, 8, 9}, 0, 0},
        {"random_index(3)", [] { return double(sys::random_index(3)); }, {0, 1, 2}, 0, 0},
        {"random(10)", [] { return sys::random(10); }, {}, 0, 10},
        {"random(-4)", [] { return sys::random(-4); }, {}, -4, 1e-300},
        {"random_range(5,3)", [] { return sys::random_range(5, 3); }, {}, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<double> seen;
        double low = 1e300, high = -1e300;
        // With 5000 draws, the chance of an even spread missing a given hundredth of the range is
        // about 1e-22.
        for (int i = 0; i < 5000; ++i) {
            double v = c.draw();
            if (c.whole_values.empty()) {
                ASSERT_GE(v, c.lo);
                ASSERT_LT(v, c.hi);
                low = std::min(low, v);
                high = std::max(high, v);
            } else {
                seen.insert(v);
            }
        }
        if (c.whole_values.empty()) {
            // Spread over the range, not stuck in one part of it.
            EXPECT_LT(low, c.lo + (c.hi - c.lo) * 0.01);
            EXPECT_GT(high, c.hi - (c.hi - c.lo) * 0.01 - 1e-300);
        } else {
            // Equal sets mean no value is missing and none lies outside.
            EXPECT_EQ(seen, c.whole_values);
        }
    }
    // Empty input gives 0, and index 0 is no valid position in an empty list, so callers must
    // check the size themselves.
    EXPECT_EQ(sys::choose({}), 0);
    EXPECT_EQ(sys::random_index(0), 0u);
}

}  // namespace
