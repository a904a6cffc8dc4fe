#pragma once
// Globals of the game: game tables: pots, upgrades, mates, jet flames, worlds, level titles.
// Built once at start-up and never changed afterwards. Read them through the accessors of
// core/tables.hpp, which give the nearest valid row for an index out of range.

#include <array>
#include <string>
#include <vector>

// Columns of a row of `skins`.
enum SkinColumn : int {
    SKIN_MODEL = 0,     // model slot of the pot
    SKIN_TEXTURE,       // texture override, -1 in every row
    SKIN_NAME,          // TEXT index of the name
    SKIN_GUN,           // distance of each banana gun from the pot's centre
    SKIN_HAT,           // hat model slot, -1 none
    SKIN_PRICE,
    SKIN_CURRENCY,      // 0 popcorn, 1 golden corn
    SKIN_HP,            // hit points added while owned
    SKIN_TAG,           // 0 regular; else listed only when owned or equal to the season
    SKIN_PARAM,         // argument of the material script
    SKIN_JET,           // height of the jet flame under the pot
    SKIN_SOUND,         // sound when bought and at level start while worn, -1 none
    SKIN_UNLOCK,        // level from which the pot is offered
    SKIN_MATERIAL,      // PotMaterial
    SKIN_COLUMNS
};

// The material script run before a pot is drawn (column SKIN_MATERIAL).
enum PotMaterial : int { MATERIAL_NONE = -1, MATERIAL_CUBEMAP = 0, MATERIAL_NORMAL_OUTPUT = 1 };

constexpr int UPGRADE_LEVELS = 30;  // every upgrade row holds levels 1..30
constexpr int MATE_LEVELS = 20;

using SkinRow = std::array<double, SKIN_COLUMNS>;
using UpgradeRow = std::array<double, UPGRADE_LEVELS + 1>;  // [0] max level (values) or level-0 value (prices)
using MatePriceRow = std::array<double, MATE_LEVELS + 1>;   // [0] max level
using FlameRow = std::array<int, 2>;                        // upper and lower colour; -1, -2 rainbow

// One row of `matesArray`.
struct MateRow {
    double character = 0;       // 0: row of the cast table
    double field1 = 0;          // 1, 2: kept with the row, read by nothing
    double field2 = 0;
    double description = 0;     // 3: TEXT index
    double tier = 0;            // 4: level from which the mate is available
    const std::vector<double>* voice = nullptr;  // 5: the voice bank the mate says (the bank itself)
};

struct GlobalsTables {
    std::vector<SkinRow> skins;          // the pot table
    int skinsn = 0;
    std::vector<int> skinid;             // the shop order of the pots
    int skinsidsn = 0;

    std::vector<UpgradeRow> upgrades;    // [u][0] max level, [u][L] value at level L
    std::vector<UpgradeRow> upgradescost;  // [u][L] popcorn price of level L
    int upgradesn = 0;

    std::vector<MateRow> matesArray;
    std::vector<MatePriceRow> matePrice;  // [m][0] max level, [m][L] price of level L
    int matesAvaliable = 0;

    std::vector<FlameRow> jetFlameColors;
    int flamesCount = 0;

    int worldsn = 0;
    std::vector<int> worldid;            // map order of the worlds

    std::vector<std::string> levelnames;
    std::vector<std::string> levelsurnames;
};
