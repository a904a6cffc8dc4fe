/*
 * Exposes the static tables to the registry in three ways: the balance formulas and table builders
 * as callable scripts, single cells through readout scripts, and whole tables as global dumps. The
 * readouts go through the table accessors, so they show the values the accessors give, with the
 * same limits on row and level. Mates need extra handling because a row points to a voice bank,
 * and mate_dump turns such a row into a JSON list for both the readout and the dump.
 */
#include "core/formulas.hpp"
#include "core/script_args.hpp"
#include "core/globals.hpp"
#include "core/register.hpp"
#include "core/tables.hpp"

#include <iterator>

namespace {

using Args = std::vector<rt::Value>;

// A missing argument reads as 0, so the readouts need no length check of their own.
double arg(const Args& a, size_t i) { return i < a.size() ? rt::value_number(a[i]) : 0; }

// The pot table's columns by name, so that `skin 1 price` reads as well as `skin 1 5`.
constexpr const char* SKIN_COLUMN_NAMES[SKIN_COLUMNS] = {
    "model", "texture", "name", "gun", "hat", "price", "currency",
    "hp", "tag", "param", "jet", "sound", "unlock", "material"};

// Accepts the column as a name or a number. "price" is found at position 5, the same column that
// the number 5 selects.
double skin_column(const Args& a) {
    if (a.size() > 1 && std::holds_alternative<std::string>(a[1])) {
        const std::string& name = std::get<std::string>(a[1]);
        for (int c = 0; c < SKIN_COLUMNS; ++c)
            if (name == SKIN_COLUMN_NAMES[c]) return c;
    }
    // Numbers, and text that matches no column name, end up here; with no second argument the
    // result is column 0, the model.
    return arg(a, 1);
}

// The order of the fields is a contract: the `mate` script picks them by position and expects the
// voice bank at 5. A row without a bank gets an empty list, so the position still exists.
nlohmann::json mate_dump(const MateRow& m) {
    return {rt::json_number(m.character), rt::json_number(m.field1), rt::json_number(m.field2),
            rt::json_number(m.description), rt::json_number(m.tier), m.voice ? rt::to_dump(*m.voice) : nlohmann::json::array()};
}

void add_readouts(rt::Registry& reg) {
    // Rows of the tables as built (16 pots, 7 upgrades, 2 mates, 5 flames); a row past the
    // end of a table reads as 0.
    const rt::Param SKIN = arg::row(16), UPGRADE = arg::row(7), MATE = arg::row(2), FLAME = arg::row(5);
    // Reaches one level past the end of a row, where the accessors hold the level to the upgrade's
    // own maximum. Upgrade 3 stops at level 5, so asking for level 8 reads level 5.
    const rt::Param LEVEL = arg::whole(0, UPGRADE_LEVELS + 1);
    reg.add_script("skin", {SKIN, rt::either_arg().optional(0.0)}, [](const Args& a) -> rt::Value { return skin_value(arg(a, 0), skin_column(a)); });
    // The range is sized for the 16 pots, but the shop order has 8 places, so place 10 reads the
    // last one, pot 13.
    reg.add_script("shop_pot", {SKIN}, [](const Args& a) -> rt::Value { return double(skin_in_shop(arg(a, 0))); });
    // Values start at level 1 while prices have a level 0: for upgrade 2, level 0 gives the value
    // of level 1, 130, but `upgrade_cost 2 0` gives the opening price, 100.
    reg.add_script("upgrade", {UPGRADE, LEVEL}, [](const Args& a) -> rt::Value { return upgrade_value(arg(a, 0), arg(a, 1)); });
    reg.add_script("upgrade_cost", {UPGRADE, LEVEL}, [](const Args& a) -> rt::Value { return upgrade_cost(arg(a, 0), arg(a, 1)); });
    reg.add_script("upgrade_max", {UPGRADE}, [](const Args& a) -> rt::Value { return upgrade_max_level(arg(a, 0)); });
    reg.add_script("upgrade_start", {UPGRADE}, [](const Args& a) -> rt::Value { return double(upgrade_start_level(arg(a, 0))); });
    reg.add_script("mate_price", {MATE, LEVEL}, [](const Args& a) -> rt::Value { return mate_price(arg(a, 0), arg(a, 1)); });
    reg.add_script("mate_max", {MATE}, [](const Args& a) -> rt::Value { return mate_max_level(arg(a, 0)); });
    // `mate M F`: fields 0..4 as numbers, field 5 (the voice bank) as a JSON list.
    reg.add_script("mate", {MATE, arg::whole(0, 5).optional(0.0)}, [](const Args& a) -> rt::Value {
        nlohmann::json row = mate_dump(mate_row(arg(a, 0)));
        double f = arg(a, 1);
        // Brings the field into 0..5 before the cast: negative numbers and NaN give 0, 4.7 gives
        // 4, and 5 or more gives 5.
        size_t i = f > 0 ? (f < 5 ? static_cast<size_t>(f) : 5) : 0;
        // The bank is a JSON array, on which get<double>() would throw, so it leaves here as text.
        if (i == 5) return row[5].dump();
        return row[i].get<double>();
    });
    reg.add_script("flame", {FLAME, arg::whole(0, 1)}, [](const Args& a) -> rt::Value { return double(jet_flame_color(arg(a, 0), arg(a, 1))); });
    reg.add_script("level_title", {arg::level()}, [](const Args& a) -> rt::Value { return level_title(arg(a, 0)); });
}

}  // namespace

void register_tables(rt::Runtime& r, rt::Registry& reg) {
    // The formulas take any level a table or a developer asks about, and a mate's tier.
    const rt::Param LEVELS = arg::number(-1000, 1000), TIER = arg::number(-100, 100);
    reg.add_script("formula_level_weight", &formula_level_weight, {LEVELS});
    reg.add_script("formula_money_for_level", &formula_money_for_level, {LEVELS});
    reg.add_script("formula_enemy_hp_multiplier", &formula_enemy_hp_multiplier, {LEVELS});
    reg.add_script("formula_weapon_damage", &formula_weapon_damage, {LEVELS});
    reg.add_script("formula_mate_damage", &formula_mate_damage, {TIER, LEVELS});
    reg.add_script("formula_mate_cost", &formula_mate_cost, {TIER, LEVELS});
    reg.add_script("formula_replay_reward", &formula_replay_reward, {arg::world(), arg::world()});

    // Each builder replaces the contents of its tables instead of adding to them, so running one
    // again leaves no duplicate rows.
    reg.add_script("init_flames", &init_flames);
    reg.add_script("init_skins", &init_skins);
    reg.add_script("init_upgrades", &init_upgrades);
    reg.add_script("init_mates", &init_mates);
    reg.add_script("init_worlds", &init_worlds);
    reg.add_script("init_titles", &init_titles);
    add_readouts(reg);

    RT_GLOBAL(reg, skins);
    RT_GLOBAL(reg, skinsn);
    RT_GLOBAL(reg, skinid);
    RT_GLOBAL(reg, skinsidsn);
    RT_GLOBAL(reg, upgrades);
    RT_GLOBAL(reg, upgradescost);
    RT_GLOBAL(reg, upgradesn);
    // Built by hand because a mate row holds only a pointer to its bank; mate_dump follows it and
    // writes out the bank's contents.
    reg.add_global("matesArray", [] {
        nlohmann::json a = nlohmann::json::array();
        for (const MateRow& m : global.matesArray) a.push_back(mate_dump(m));
        return a;
    });
    RT_GLOBAL(reg, matePrice);
    RT_GLOBAL(reg, matesAvaliable);
    RT_GLOBAL(reg, jetFlameColors);
    RT_GLOBAL(reg, flamesCount);
    RT_GLOBAL(reg, worldsn);
    RT_GLOBAL(reg, worldid);
    RT_GLOBAL(reg, levelnames);
    RT_GLOBAL(reg, levelsurnames);
}
