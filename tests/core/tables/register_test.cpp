/*
 * Checks what register_tables exposes by name: scripts that build and read the tables, scripts for
 * the formulas, and getters for the dump. The tables are built through the registered init scripts
 * themselves, so a missing name already shows up in the set-up. Values then come back as rt::Value
 * and are compared as numbers or as text.
 */
#include "core/globals.hpp"
#include "core/register.hpp"
#include "core/tables.hpp"

#include <gtest/gtest.h>

namespace {

// What the scenario runner reaches by name: the formulas, the table read-outs and the dump.
class TablesRegistry : public ::testing::Test {
protected:
    rt::Registry reg;
    void SetUp() override {
        // The voice bank is filled after the reset, which would wipe it, and before init_mates
        // runs. The mate read-out further down prints these five numbers.
        reset_globals();
        global.dialogVoiceAnime = {86, 87, 88, 89, 90};
        register_tables(rt::runtime(), reg);
        for (const char* init : {"init_flames", "init_skins", "init_upgrades", "init_mates", "init_worlds", "init_titles"})
            call(init, {});
    }
    rt::Value call(const std::string& name, const std::vector<rt::Value>& args) {
        const rt::Script* s = reg.script(name);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. The check in the return line then keeps an unknown name from being
        // called through a null pointer: the test fails and goes on with 0.
        EXPECT_NE(s, nullptr) << name;
        return s ? (*s)(args) : rt::Value(0.0);
    }
    double number(const std::string& name, const std::vector<rt::Value>& args) { return rt::value_number(call(name, args)); }
};

// Arguments keep the order of the C++ functions, so mate formulas take tier, then level. A
// tolerance of 0 asks for the exact number.
TEST_F(TablesRegistry, FormulasByName) {
    struct Case { const char* name; std::vector<rt::Value> args; double expected, tolerance; };
    const Case cases[] = {
        {"formula_level_weight", {40.0}, 544, 1e-9},
        {"formula_money_for_level", {40.0}, 728039.29, 0.006},
        {"formula_enemy_hp_multiplier", {40.0}, 445.7219, 6e-5},
        {"formula_weapon_damage", {19.0}, 107, 0},
        {"formula_mate_damage", {21.0, 1.0}, 46.5375, 6e-5},
        {"formula_mate_cost", {9.0, 1.0}, 37.58, 0.006},
        {"formula_replay_reward", {0.0, 1.0}, 0.6769, 6e-5},
    };
    for (const Case& c : cases) EXPECT_NEAR(number(c.name, c.args), c.expected, c.tolerance) << c.name;
}

// A skin column may be given by name or by number, as "price" and 7.0 show. The upgrade read-out
// gives the stored 100 for gun level 19, where the formula of the same level gives 107.
TEST_F(TablesRegistry, TableReadouts) {
    struct Case { const char* name; std::vector<rt::Value> args; double expected; };
    const Case cases[] = {
        {"skin", {1.0, std::string("price")}, 500},
        {"skin", {7.0, std::string("hat")}, 80},
        {"skin", {0.0, 7.0}, 5},
        {"shop_pot", {2.0}, 7},
        {"upgrade", {0.0, 19.0}, 100},
        {"upgrade_cost", {0.0, 19.0}, 430000},
        {"upgrade_max", {3.0}, 5},
        {"upgrade_start", {6.0}, 0},
        {"mate", {1.0, 4.0}, 21},
        {"mate_price", {0.0, 20.0}, 15000000},
        {"mate_max", {1.0}, 20},
        {"flame", {3.0, 0.0}, 12976383},
    };
    for (const Case& c : cases) EXPECT_EQ(number(c.name, c.args), c.expected) << c.name;
    EXPECT_EQ(rt::value_text(call("level_title", {13.0})), "POWER CORE");
    EXPECT_EQ(rt::value_text(call("mate", {1.0, 5.0})), "[86,87,88,89,90]");
}

TEST_F(TablesRegistry, TablesInTheDump) {
    // Each entry is a getter, so the second pair of parentheses fetches the value when it is
    // called. Rows have the same layout as in the tables: column 0 of matePrice is the highest
    // level, 20, and index 16 is the last of the 17 level names.
    const auto& g = reg.globals();
    EXPECT_EQ(g.at("upgradesn")(), 7);
    EXPECT_EQ(g.at("skins")()[3][SKIN_PRICE], 2000000);
    EXPECT_EQ(g.at("upgradescost")()[3][5], 150000000);
    EXPECT_EQ(g.at("matesArray")()[0][4], 9);
    EXPECT_EQ(g.at("matePrice")()[1][0], 20);
    EXPECT_EQ(g.at("levelnames")()[16], "UNICORN");
    EXPECT_EQ(g.at("jetFlameColors")()[1][1], -2);
}

}  // namespace
