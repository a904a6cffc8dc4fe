/*
 * Checks the small maths, text and random helpers, mostly with tables of inputs and expected
 * results. Plain functions use TEST; the random ones use the CoreTest fixture, since they draw
 * from the shared generator and frame_chance() reads global.T. Those tests set a seed first, so
 * their counts and means repeat from run to run.
 */
#include "core/numbers.hpp"
#include <climits>
#include <cmath>
#include "core/helpers.hpp"
#include "fixture.hpp"
#include "platform/sys/random.hpp"

#include <cmath>
#include <functional>
#include <set>

namespace {

struct CurveCase {
    const char* name;
    std::function<double(double)> f;
    double x, expected;
};

// The tolerance of 2e-4 leaves room for rounded constants such as 0.333 and 1.4142. The bounce dip
// works out as 1 - 0.072 = 0.928.
TEST(Helpers, EasingCurvesAtTheirKeyPoints) {
    const CurveCase cases[] = {
        {"bounce start", func_bounce, 0, 0},
        {"bounce peak", func_bounce, 0.25, 1.2},
        {"bounce end", func_bounce, 1, 1},
        // past the peak the wobble dips below 1: cos(pi * 0.3 / 0.3) = -1
        {"bounce dip", func_bounce, 0.55, 1 - 0.2 * 0.6 * 0.6},
        {"elastic start", func_elastic, 0, 1},
        {"elastic quarter", func_elastic, 0.25, 0.9},
        {"halfsin start", func_halfsin, 0, 0},
        {"halfsin middle", func_halfsin, 0.5, 0.5},
        {"halfsin end", func_halfsin, 1, 1},
        {"popdrop start", func_popdrop, 0, 1},
        {"popdrop peak", func_popdrop, 1.0 / 3, 1.4142},
        {"popdrop end", func_popdrop, 1, 0},
        {"recoil start", func_recoil, 0, 0},
        {"recoil half", func_recoil, 0.5, std::sin(0.333 * M_PI)},
        {"recoil turn", func_recoil, 0.75, 1},
        {"recoil end", func_recoil, 1, 0},
        {"timewarp start", func_for_timewarp, 3.5, 0},
        {"timewarp end", func_for_timewarp, 6, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.f(c.x), c.expected, 2e-4) << c.name;
}

TEST(Helpers, ShakeCurvesStayWithinOneAndStartAtRest) {
    EXPECT_EQ(random_time_x(0), 0);
    EXPECT_EQ(random_time_y(0), 0);
    for (double t = 0; t < 50; t += 0.37) {
        EXPECT_LE(std::fabs(random_time_x(t)), 1);
        EXPECT_LE(std::fabs(random_time_y(t)), 1);
    }
}

// Digits are cut, not rounded: 987 to two digits is 980, not 990. Decimals are dropped even when
// digits are left over, so 7.9 to two digits is 7.
TEST(Helpers, RoundtoKeepsSignificantDigitsNeverBelowUnits) {
    struct { double x, n, expected; } cases[] = {{987, 2, 980}, {345, 1, 300}, {7.9, 2, 7}, {123456, 3, 123000}};
    for (const auto& c : cases) EXPECT_EQ(roundto(c.x, c.n), c.expected) << c.x << " " << c.n;
}

// The circle has its centre at 0, 0 and radius 10. The segment counts, not the endless line
// through it: from -11 to -30 the line would cross the circle, but the segment does not. A segment
// of zero length is treated as a point.
TEST(Helpers, LineInCircle) {
    struct {
        const char* name;
        double x1, y1, x2, y2;
        int expected;
    } cases[] = {
        {"passes through, both ends outside", -20, 0, 20, 0, 1},
        {"ends just before the circle", -20, 0, -10.01, 0, 0},
        {"starts inside", 0, 5, 50, 50, 1},
        {"ends inside", 50, 50, 0, 5, 1},
        {"misses beside", -20, 11, 20, 11, 0},
        {"points away from the circle", -11, 0, -30, 0, 0},
        {"zero length inside", 3, 3, 3, 3, 1},
        {"zero length outside", 30, 3, 30, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(line_in_circle(c.x1, c.y1, c.x2, c.y2, 0, 0, 10), c.expected) << c.name;
}

// The list runs from high to low, and the result is the first index whose value is not above v.
// For 700 that is 1, since 900 is above it and 500 is not; 50 is below all four and gives the
// size, 4.
TEST(Helpers, BinarySearchListLessFindsTheInsertPlaceAheadOfEquals) {
    const std::vector<double> list{900, 500, 500, 100};
    struct { double v; int expected; } cases[] = {{500, 1}, {50, 4}, {1000, 0}, {100, 3}, {700, 1}};
    for (const auto& c : cases) EXPECT_EQ(binary_search_list_less(list, c.v), c.expected) << c.v;
    EXPECT_EQ(binary_search_list_less({}, 5), 0);
}

TEST(Helpers, NormalizeVector) {
    std::array<double, 3> v{3, 0, 4};
    normalize_vector(v);
    EXPECT_NEAR(v[0], 0.6, 1e-12);
    EXPECT_NEAR(v[2], 0.8, 1e-12);
    std::array<double, 3> zero{0, 0, 0};
    normalize_vector(zero);
    // A zero vector has no direction and must come back unchanged; dividing by its length would
    // fill it with NaN.
    EXPECT_EQ(zero, (std::array<double, 3>{0, 0, 0}));
}

// Only the part of the timer below one second is printed, as six digits: 1234567 gives 234567 and
// 3000000 gives 000000.
TEST(Helpers, DatetimeBlockPadsEveryField) {
    double t = sys::date_create_datetime(2024, 3, 7, 9, 5, 3);
    EXPECT_EQ(datetime_block(t, 1234567, true), "[07.03.2024 09:05:03:234567] ");
    EXPECT_EQ(datetime_block(t, 42, true), "[07.03.2024 09:05:03:000042] ");
    EXPECT_EQ(datetime_block(t, 42, false), "[07.03.2024 09:05:03] ");
    double late = sys::date_create_datetime(2031, 12, 31, 23, 59, 58);
    EXPECT_EQ(datetime_block(late, 3000000, true), "[31.12.2031 23:59:58:000000] ");
}

TEST(Helpers, GetDatetimeBlockReadsTheDeviceClock) {
    sys::set_fixed_time(sys::date_create_datetime(2024, 3, 7, 9, 5, 3));
    sys::set_fixed_timer(5000123);
    std::string block = get_datetime_block(1);
    sys::release_fixed_time();
    EXPECT_EQ(block, "[07.03.2024 09:05:03:000123] ");
}

// A draw equal to the last index moves on by one and wraps at n, so 2 after 2 of 3 gives 0. A last
// of -1 matches no draw, and with n = 1 the repeat cannot be avoided.
TEST(Helpers, NotLastIndexMovesOnFromARepeat) {
    struct { int draw, last, n, expected; } cases[] = {{0, -1, 3, 0}, {1, 1, 3, 2}, {2, 2, 3, 0}, {0, 0, 1, 0}, {1, 0, 2, 1}};
    for (const auto& c : cases) EXPECT_EQ(not_last_index(c.draw, c.last, c.n), c.expected);
}

class RandomHelpers : public CoreTest {};

TEST_F(RandomHelpers, RandomButNotLastNeverRepeatsForOneList) {
    sys::random_set_seed(11);
    const std::vector<double> one{7};
    // A list of one value has to repeat, and must do so without searching forever for another.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(random_but_not_last(one), 7);

    const std::vector<double> two{1, 2};
    double prev = random_but_not_last(two);
    // With two values the rule forces strict alternation, so a single repeat in these draws fails.
    for (int i = 0; i < 20; ++i) {
        double next = random_but_not_last(two);
        EXPECT_NE(next, prev);
        prev = next;
    }
    // Each list has its own memory: another list's draws do not reset it.
    const std::vector<double> five{1, 2, 3, 4, 5};
    std::set<double> seen;
    prev = random_but_not_last(five);
    for (int i = 0; i < 200; ++i) {
        double next = random_but_not_last(five);
        // This draw falls between two draws from five; if the memory were shared, it would
        // overwrite the last value and let five repeat.
        random_but_not_last(two);
        EXPECT_NE(next, prev);
        seen.insert(next);
        prev = next;
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random_but_not_last({}), 0);
}

// 2.25 becomes 3 about a quarter of the time and 2 otherwise, which keeps the mean. Over 20000
// draws the mean's standard error is near 0.003, so 0.02 is a wide margin.
TEST_F(RandomHelpers, RandomFloatRoundsStochasticallyWithTheMeanKept) {
    sys::random_set_seed(3);
    double sum = 0;
    const int N = 20000;
    for (int i = 0; i < N; ++i) {
        double v = random_float(2.25);
        ASSERT_TRUE(v == 2 || v == 3) << v;
        sum += v;
    }
    EXPECT_NEAR(sum / N, 2.25, 0.02);
    EXPECT_EQ(random_float(4), 4);
}

TEST_F(RandomHelpers, FrameChanceScalesWithTheGameStep) {
    sys::random_set_seed(5);
    global.T = 0;  // the clock stands: nothing fires
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(frame_chance(0));
    // 1 in (N / T + 1): with N = 9 at T = 1 about one frame in ten, at T = 0.001 about one in 9001.
    auto hits = [](double T, int frames) {
        global.T = T;
        int n = 0;
        for (int i = 0; i < frames; ++i) n += frame_chance(9);
        return n;
    };
    // One in ten of 20000 frames is 2000, with a spread of about 42. At T = 0.001 about 20000 /
    // 9001 = 2.2 hits are expected, so fewer than 15 is a loose bound.
    EXPECT_NEAR(hits(1, 20000), 2000, 200);
    EXPECT_LT(hits(0.001, 20000), 15);
}

// A game number as an integer: toward zero like a cast, the nearest end beyond the type's
// range, NaN as 0.
TEST(Helpers, NumbersBecomeIntegersWithoutUndefinedConversions) {
    // Each row gives one number and its result in three types, as the ends differ: 2147483647.5 is
    // held at INT_MAX for int, simply cut for long long and held at 255 for unsigned char.
    struct Case { double v; int i; long long ll; unsigned char u8; };
    const Case cases[] = {
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, 0},
        {1e300, INT_MAX, LLONG_MAX, 255},
        {-1e300, INT_MIN, LLONG_MIN, 0},
        {HUGE_VAL, INT_MAX, LLONG_MAX, 255},
        {2147483647.5, INT_MAX, 2147483647, 255},
        {-2147483648.5, INT_MIN, -2147483648LL, 0},
        {std::nan(""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_int(c.v), c.i) << c.v;
        EXPECT_EQ(to_int<long long>(c.v), c.ll) << c.v;
        EXPECT_EQ(to_int<unsigned char>(c.v), c.u8) << c.v;
    }
    // Rounds down where to_int() would cut toward zero and give 0.
    EXPECT_EQ(floor_int(-0.5), -1);
    EXPECT_EQ(to_int(5000000000LL), INT_MAX);  // an integer of a wider type is taken the same way
    // A negative number stops at 0 instead of wrapping round to a huge unsigned value.
    EXPECT_EQ(to_int<unsigned>(-1), 0u);
}

}  // namespace
