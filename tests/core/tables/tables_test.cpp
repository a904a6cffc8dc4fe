/*
 * Checks the built tables and the functions that read them. The fixture resets the globals, fills
 * the voice banks and runs the six init functions, after which the tests compare stored rows and
 * read-outs with fixed numbers. The last two tests cover the edges: reads outside a built table
 * give the nearest row, and reads from tables that were never built give zero or an empty text.
 */
#include "core/globals.hpp"
#include "core/tables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Tables : public ::testing::Test {
protected:
    // The banks have different lengths, 9 and 5, and different first entries, so the mate test can
    // tell which one a row points to.
    void SetUp() override {
        reset_globals();
        global.dialogVoiceMale = {68, 69, 70, 71, 72, 73, 74, 75, 76};
        global.dialogVoiceAnime = {86, 87, 88, 89, 90};
        init_flames();
        init_skins();
        init_upgrades();
        init_mates();
        init_worlds();
        init_titles();
    }
};

// Several rows follow simple rules that help when a number changes. Upgrade 1 is three times
// upgrade 0 at the same prices: 21 and 63 at level 10. Upgrade 2 is 100 + 30 * level, upgrade 4 is
// 2 + 0.5 * level, and upgrade 6 is 4 + 0.3 * level, so 5.5 at level 5. Steps such as 0.3 have no
// exact double, hence the small tolerance on values, while prices are compared exactly.
TEST_F(Tables, UpgradeValuesAndPricesAtChosenLevels) {
    struct Case { int u, level; double value, price; };
    const Case cases[] = {
        {0, 1, 2, 400}, {0, 2, 3, 590}, {0, 5, 6, 1800}, {0, 10, 21, 13000}, {0, 19, 100, 430000},
        {0, 20, 120, 640000}, {0, 30, 1100, 31000000},
        {1, 1, 6, 400}, {1, 2, 9, 590}, {1, 5, 18, 1800}, {1, 10, 63, 13000}, {1, 20, 360, 640000},
        {1, 30, 3300, 31000000},
        {2, 1, 130, 200}, {2, 2, 160, 800}, {2, 5, 250, 30000}, {2, 10, 400, 15000000},
        {3, 1, 1, 2000}, {3, 2, 2, 34000}, {3, 5, 5, 150000000},
        {4, 1, 2.5, 1600}, {4, 2, 3, 2400}, {4, 5, 4.5, 10000}, {4, 10, 7, 110000}, {4, 20, 12, 15000000},
        {5, 1, 11, 7500}, {5, 2, 14, 11000}, {5, 5, 30, 37000}, {5, 10, 100, 280000}, {5, 20, 1100, 15000000},
        {6, 1, 4.3, 9400}, {6, 2, 4.6, 12000}, {6, 5, 5.5, 26000}, {6, 10, 7, 94000}, {6, 20, 10, 1200000},
        {6, 30, 13, 15000000},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(global.upgrades[c.u][c.level], c.value, 1e-9) << "upgrade " << c.u << " level " << c.level;
        EXPECT_EQ(global.upgradescost[c.u][c.level], c.price) << "upgrade " << c.u << " level " << c.level;
    }
}

// Index 0 of an upgrades row is not a level but the highest level of that upgrade, so values start
// at index 1. In the price table index 0 is 0, apart from row 2.
TEST_F(Tables, UpgradeLimitsAndLevelZero) {
    ASSERT_EQ(global.upgradesn, 7);
    const double max_level[7] = {30, 30, 10, 5, 20, 20, 30};
    const int start[7] = {1, 0, 0, 1, 1, 1, 0};
    const double level0[7] = {0, 0, 100, 0, 0, 0, 0};  // the magnet shows a force of 100 unbought
    for (int u = 0; u < 7; ++u) {
        EXPECT_EQ(global.upgrades[u][0], max_level[u]) << u;
        EXPECT_EQ(upgrade_start_level(u), start[u]) << u;
        EXPECT_EQ(global.upgradescost[u][0], level0[u]) << u;
    }
}

// The raw formula result is cut, not rounded: 179 becomes 170, 577 becomes 570 and 1163 becomes
// 1100. Values below 100 already have two digits or fewer and stay as they are.
TEST_F(Tables, StoredGunDamageKeepsTwoDigits) {
    const double stored[30] = {2,  3,  4,  5,  6,  8,  10, 12,  16,  21,  29,  45,  52,  59,  67,
                               75, 83, 93, 100, 120, 140, 170, 220, 280, 360, 450, 570, 720, 920, 1100};
    for (int l = 1; l <= 30; ++l) EXPECT_EQ(global.upgrades[0][l], stored[l - 1]) << "level " << l;
}

// The tolerance is relative to the price, because neighbouring doubles near 6.6e38 are about
// 7.6e22 apart and a small fixed tolerance would mean nothing there.
TEST_F(Tables, PricesBeyondMaximumStayFiniteDoubles) {
    // Adrenaline's row runs on to level 30, far past its maximum of 5: 6.6e38 would overflow
    // every integer type and even a float.
    EXPECT_NEAR(global.upgradescost[3][30], 6.6e38, 6.6e38 * 1e-12);
    for (int u = 0; u < 7; ++u)
        for (int l = 1; l <= 30; ++l) EXPECT_TRUE(std::isfinite(global.upgradescost[u][l])) << u << "/" << l;
}

// The prices fit 200 times formula_mate_cost, cut to two digits: tier 9 at level 1 gives 37.58 *
// 200 = 7516, stored as 7500, and level 20 gives 15886564, stored as 15000000. Both mates end at
// the same price because the two tiers meet at level 20.
TEST_F(Tables, MatesPricesAndRows) {
    struct Case { int m, level; double price; };
    const Case cases[] = {
        {0, 1, 7500}, {0, 2, 11000}, {0, 3, 16000}, {0, 5, 37000}, {0, 10, 280000}, {0, 15, 2100000}, {0, 20, 15000000},
        {1, 1, 74000}, {1, 2, 99000}, {1, 3, 130000}, {1, 5, 230000}, {1, 10, 940000}, {1, 15, 3800000}, {1, 20, 15000000},
    };
    for (const Case& c : cases) EXPECT_EQ(global.matePrice[c.m][c.level], c.price) << c.m << "/" << c.level;

    ASSERT_EQ(global.matesAvaliable, 2);
    struct Row { double character, description, tier; size_t voices; double first_voice; };
    const Row rows[2] = {{1, 86, 9, 9, 68}, {10, 87, 21, 5, 86}};
    for (int m = 0; m < 2; ++m) {
        const MateRow& r = global.matesArray[m];
        // As with the upgrades, index 0 holds the highest level and the prices start at index 1.
        EXPECT_EQ(global.matePrice[m][0], 20) << m;
        EXPECT_EQ(r.character, rows[m].character) << m;
        EXPECT_EQ(r.description, rows[m].description) << m;
        EXPECT_EQ(r.tier, rows[m].tier) << m;
        // ASSERT ends the test here, since the next lines read through the pointer and would crash
        // on null. The size is asserted for the same reason before the first entry is read.
        ASSERT_NE(r.voice, nullptr) << m;
        ASSERT_EQ(r.voice->size(), rows[m].voices) << m;
        EXPECT_EQ((*r.voice)[0], rows[m].first_voice) << m;
    }
}

// The shop shows 8 of the 16 pots, in an order of its own: place 2 holds pot 7. Unlock levels rise
// along the shop up to pot 3 at 51, but pot 13 comes last with unlock 1, so the order cannot be
// worked out by sorting on that column.
TEST_F(Tables, ShopPots) {
    ASSERT_EQ(global.skinsn, 16);
    const int order[8] = {0, 2, 7, 11, 1, 10, 3, 13};
    ASSERT_EQ(global.skinsidsn, 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(global.skinid[k], order[k]) << k;

    struct Case { int pot; double name, price, currency, hp, tag, unlock; };
    const Case cases[] = {
        {0, 110, 0, 0, 5, 0, 1},        {2, 112, 1600, 0, 2, 0, 2},    {7, 114, 200, 1, 3, 0, 11},
        {11, 116, 20000, 0, 2, 0, 21},  {1, 111, 500, 1, 3, 0, 31},    {10, 115, 200000, 0, 2, 0, 41},
        {3, 113, 2000000, 0, 2, 0, 51}, {13, 117, 100000, 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skin_value(c.pot, SKIN_NAME), c.name) << c.pot;
        EXPECT_EQ(skin_value(c.pot, SKIN_PRICE), c.price) << c.pot;
        EXPECT_EQ(skin_value(c.pot, SKIN_CURRENCY), c.currency) << c.pot;
        EXPECT_EQ(skin_value(c.pot, SKIN_HP), c.hp) << c.pot;
        EXPECT_EQ(skin_value(c.pot, SKIN_TAG), c.tag) << c.pot;
        EXPECT_EQ(skin_value(c.pot, SKIN_UNLOCK), c.unlock) << c.pot;
    }
}

TEST_F(Tables, PotLooks) {
    struct Case { int pot, column; double expected; };
    const Case cases[] = {
        {0, SKIN_MODEL, 70},  {0, SKIN_GUN, 20.5},   {0, SKIN_JET, -22},  {0, SKIN_MATERIAL, MATERIAL_NONE},
        {1, SKIN_SOUND, 102}, {1, SKIN_PARAM, 0.2},  {1, SKIN_MATERIAL, MATERIAL_CUBEMAP},
        {5, SKIN_MODEL, 76},  {7, SKIN_HAT, 80},     {11, SKIN_HAT, 69},  {9, SKIN_MODEL, 49},
        {13, SKIN_GUN, -20},  {13, SKIN_MATERIAL, MATERIAL_NORMAL_OUTPUT}, {14, SKIN_MODEL, 88},
        {12, SKIN_PARAM, 0.5}, {8, SKIN_JET, -16},
    };
    for (const Case& c : cases) EXPECT_EQ(skin_value(c.pot, c.column), c.expected) << c.pot << "/" << c.column;
    // Pot 1 is the only one with a sound of its own; -1 fills the column for the other pots, and
    // the texture column for all 16.
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(skin_value(p, SKIN_TEXTURE), -1) << p;
        EXPECT_EQ(skin_value(p, SKIN_SOUND), p == 1 ? 102 : -1) << p;
    }
}

// The negative pair of flame 1 must come through unchanged, so the range limits may apply to the
// index and not to the stored number.
TEST_F(Tables, FlamesWorldsTitles) {
    const int flames[5][2] = {{6356736, 16736256}, {-1, -2}, {41727, 16711920}, {12976383, 255}, {32511, 15615}};
    ASSERT_EQ(global.flamesCount, 5);
    for (int f = 0; f < 5; ++f)
        for (int i = 0; i < 2; ++i) EXPECT_EQ(jet_flame_color(f, i), flames[f][i]) << f << "/" << i;

    ASSERT_EQ(global.worldsn, 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(global.worldid[k], k);

    EXPECT_EQ(global.levelsurnames.size(), 13u);
    EXPECT_EQ(global.levelnames.size(), 17u);
    // The titles fit two lists walked at different lengths, the first word at level modulo 13 and
    // the second at level modulo 17. Levels 1 and 40 both leave 1 after dividing by 13 and share
    // "PERFECT", while 50 leaves 16 after dividing by 17 and ends in "UNICORN", the last name.
    // Changing the length of either list shifts the titles of later levels.
    struct Case { double level; const char* title; };
    const Case cases[] = {{1, "PERFECT DREAM"}, {2, "LUSTRANE GLIMPSE"}, {13, "POWER CORE"}, {17, "SUPER VISION"},
                          {40, "PERFECT SPACE"}, {50, "NEVERENDING UNICORN"}};
    for (const Case& c : cases) EXPECT_EQ(level_title(c.level), c.title) << c.level;
}

// Row and column are each limited on their own: upgrade 9 reads as upgrade 6, and level 31 as
// level 30. The lowest level depends on the function: upgrade_value and mate_price start at 1,
// while upgrade_cost also accepts 0, which gives the 100 of row 2. NaN counts as the lowest level.
// A level of 1e300 has to be limited before it is turned into an int, because that conversion is
// undefined for values out of range.
TEST_F(Tables, ReadsOutsideATableGiveTheNearestRow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* what; double got, expected; };
    const Case cases[] = {
        {"gun above its top level", upgrade_value(0, 31), 1100},
        {"adrenaline above its maximum", upgrade_value(3, 6), 5},
        {"adrenaline at level 0", upgrade_value(3, 0), 1},
        {"upgrade past the last", upgrade_value(9, 1), 4.3},
        {"negative upgrade", upgrade_value(-1, 1), 2},
        {"NaN level", upgrade_value(0, nan), 2},
        {"huge level", upgrade_value(0, 1e300), 1100},
        {"magnet price at level 0", upgrade_cost(2, 0), 100},
        {"adrenaline price above its maximum", upgrade_cost(3, 99), 150000000},
        {"shield price below 0", upgrade_cost(4, -3), 0},
        {"max level of a missing upgrade", upgrade_max_level(7), 30},
        {"mate past the last, above its maximum", mate_price(5, 25), 15000000},
        {"mate price at level 0", mate_price(0, 0), 7500},
        {"mate max level", mate_max_level(-2), 20},
        {"mate row past the last", mate_row(3).tier, 21},
        {"pot past the last", skin_value(16, SKIN_MODEL), 68},
        {"negative pot", skin_value(-5, SKIN_HP), 5},
        {"column past the last", skin_value(1, 99), MATERIAL_CUBEMAP},
        {"shop place past the last", double(skin_in_shop(8)), 13},
        {"flame past the last", double(jet_flame_color(7, 3)), 15615},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// This test stays outside the fixture because the fixture builds the tables. The nearest-row rule
// needs at least one row, so the read-outs have to handle an empty table separately; limiting the
// index alone would still read past the end.
TEST(TablesUnbuilt, ReadAsZero) {
    reset_globals();
    EXPECT_EQ(skin_value(0, SKIN_HP), 0);
    EXPECT_EQ(upgrade_value(0, 1), 0);
    EXPECT_EQ(upgrade_cost(0, 1), 0);
    EXPECT_EQ(mate_price(0, 1), 0);
    EXPECT_EQ(mate_row(0).tier, 0);
    EXPECT_EQ(jet_flame_color(0, 0), 0);
    EXPECT_EQ(level_title(1), "");
}

}  // namespace
