/*
 * Checks the balance curves at chosen levels against fixed numbers. The formulas are called
 * directly with no tables or runtime, so a failure here points at the curve itself and not at the
 * rounding or lookup built on it.
 */
#include "core/formulas.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance is absolute and follows the digits written in the expected value: 0.006 for two
// decimals and 6e-5 for four, just over half of the last digit.
struct Case1 { double level, expected, tolerance; };

void expect_curve(double (*f)(double), std::initializer_list<Case1> cases) {
    for (const Case1& c : cases) EXPECT_NEAR(f(c.level), c.expected, c.tolerance) << "level " << c.level;
}

// Inside a world of ten levels the budget grows by 16 a level, and each new world starts 100 above
// the start of the last: level 10 has 100 + 9 * 16 = 244, level 11 drops to 200.
TEST(Formulas, SpawnBudgetDropsAtEachNewWorld) {
    expect_curve(formula_level_weight, {{1, 100, 1e-9}, {10, 244, 1e-9}, {11, 200, 1e-9}, {20, 344, 1e-9},
                                        {21, 300, 1e-9}, {30, 444, 1e-9}, {31, 400, 1e-9}, {40, 544, 1e-9}});
}

TEST(Formulas, PopcornBudget) {
    expect_curve(formula_money_for_level, {{1, 183.31, 0.006}, {10, 970.70, 0.006}, {11, 1178.40, 0.006},
                                           {20, 7280.32, 0.006}, {30, 72803.57, 0.006}, {40, 728039.29, 0.006}});
}

// From level 11 on, ten levels multiply the result by 4: 8 becomes 32, and 27.8576 becomes
// 111.4305, then 445.7219.
TEST(Formulas, EnemyHitPointMultiplier) {
    expect_curve(formula_enemy_hp_multiplier, {{1, 1, 1e-12}, {10, 6.6162, 6e-5}, {11, 8, 1e-12}, {20, 27.8576, 6e-5},
                                               {21, 32, 1e-9}, {30, 111.4305, 6e-5}, {40, 445.7219, 6e-5}});
}

// These are the raw values, compared exactly. The upgrade table stores them cut to two digits, so
// level 19 is 107 here and 100 there.
TEST(Formulas, GunDamageAtEveryLevel) {
    const double raw[30] = {2,  3,  4,  5,  6,  8,  10, 12,  16,  21,  29,  45,  52,  59,  67,
                            75, 83, 93, 107, 122, 142, 179, 227, 286, 362, 457, 577, 729, 920, 1163};
    for (int l = 1; l <= 30; ++l) EXPECT_EQ(formula_weapon_damage(l), raw[l - 1]) << "level " << l;
}

// The tier sets where a mate starts, not where it ends: tiers 9 and 21 differ at level 1 and meet
// at level 20 in both damage and cost.
TEST(Formulas, MateDamageAndPriceCurves) {
    struct Case { double tier, level, damage, cost; };
    const Case cases[] = {
        {9, 1, 11.7167, 37.58}, {21, 1, 46.5375, 373.68}, {9, 20, 1162.6902, 79432.82}, {21, 20, 1162.6902, 79432.82},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(formula_mate_damage(c.tier, c.level), c.damage, 6e-5) << c.tier << "/" << c.level;
        EXPECT_NEAR(formula_mate_cost(c.tier, c.level), c.cost, 0.006) << c.tier << "/" << c.level;
    }
}

TEST(Formulas, ReplayFactorByWorldsBack) {
    struct Case { double played, current, expected; };
    const Case cases[] = {{3, 3, 1}, {0, 0, 1}, {0, 1, 0.6769}, {1, 3, 0.5510},
                          {0, 3, 0.4600}, {0, 4, 0.3881}, {0, 5, 0.3292}};
    for (const Case& c : cases)
        EXPECT_NEAR(formula_replay_reward(c.played, c.current), c.expected, 6e-5) << c.played << " in " << c.current;
    EXPECT_EQ(formula_replay_reward(2, 2), 1.0);  // a first play is never scaled
}

// The factor falls with the distance between worlds and has reached 0.1 at 15 back. For 40 back
// only the range is checked, and NaN would fail too, because comparisons with NaN are false.
TEST(Formulas, ReplayFactorStaysDefinedOutsideItsCurve) {
    // A world ahead of the saved one (developer keys) pays in full instead of NaN.
    EXPECT_EQ(formula_replay_reward(5, 1), 1.0);
    EXPECT_NEAR(formula_replay_reward(0, 15), 0.1, 1e-12);
    double far = formula_replay_reward(0, 40);
    EXPECT_TRUE(far >= 0.1 && far <= 1) << far;
}

}  // namespace
