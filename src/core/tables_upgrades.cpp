#include "core/tables.hpp"

#include "core/formulas.hpp"
#include "core/helpers.hpp"
#include "core/tables_internal.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

using tables_detail::nearest;

namespace {

// 10^(a × 4.9), with the exponent evaluated as the prices always were: a × 49 / 10.
double decades(double a) { return std::pow(10.0, a * 49 / 10); }

// Most prices: 10^((L + OFFSET) / SPAN × 4.9), rounded up to a whole number, × SCALE × 2.
template <int OFFSET, int SPAN, int SCALE>
double whole_price(double l) {
    return roundto(std::ceil(decades((l + OFFSET) / SPAN)) * SCALE * 2, 2);
}

// The price of level l of a mate of tier t (the laser is priced as a tier-9 mate).
double mate_level_price(double t, double l) { return roundto(formula_mate_cost(t, l) * 100 * 2, 2); }
double gun_value(double l) { return roundto(formula_weapon_damage(l), 2); }
double gun_price(double l) { return roundto(decades((l - 1) / 29) * 200 * 2, 2); }

struct UpgradeDef {
    int max_level;
    int start_level;       // fresh start, progress reset, and the lower clamp of a loaded save
    double level0_price;   // the price row's level 0: what the lab shows before the first purchase
    double (*value)(double level);
    double (*price)(double level);
};

const UpgradeDef UPGRADES[] = {
    {30, 1, 0, gun_value, gun_price},                                           // REZUVAZOZAR: gun damage
    {30, 0, 0, [](double l) { return 3 * gun_value(l); }, gun_price},           // HOMING CORN: rocket damage
    {10, 0, 100, [](double l) { return 100 + 30 * l; }, whole_price<-1, 9, 100>},  // POPCORN MAGNET: force
    {5, 1, 0, [](double l) { return l; }, whole_price<-1, 4, 1000>},             // ADRENALINE: charges
    {20, 1, 0, [](double l) { return 2 + 0.5 * l; }, whole_price<3, 23, 100>},   // SHIELD: seconds
    // LASER: damage and price on the curves of a tier-9 mate
    {20, 1, 0, [](double l) { return roundto(formula_mate_damage(9, l), 2); },
     [](double l) { return mate_level_price(9, l); }},
    {30, 0, 0, [](double l) { return 4 + 0.3 * l; }, whole_price<14, 44, 100>},  // BRAINFORM: seconds
};
constexpr size_t UPGRADE_COUNT = std::size(UPGRADES);

struct MateDef {
    double character, field1, field2, description, tier;
};

size_t upgrade_index(double u) { return nearest(u, 0, UPGRADE_COUNT - 1); }

}  // namespace

void init_upgrades() {
    global.upgrades.assign(UPGRADE_COUNT, UpgradeRow{});
    global.upgradescost.assign(UPGRADE_COUNT, UpgradeRow{});
    for (size_t u = 0; u < UPGRADE_COUNT; ++u) {
        const UpgradeDef& d = UPGRADES[u];
        global.upgrades[u][0] = d.max_level;
        global.upgradescost[u][0] = d.level0_price;
        // Levels above the maximum are filled too; no reader goes there.
        for (int l = 1; l <= UPGRADE_LEVELS; ++l) {
            global.upgrades[u][l] = d.value(l);
            global.upgradescost[u][l] = d.price(l);
        }
    }
    global.upgradesn = static_cast<int>(UPGRADE_COUNT);
}

int upgrade_start_level(double upgrade) { return UPGRADES[upgrade_index(upgrade)].start_level; }

double upgrade_max_level(double upgrade) {
    if (global.upgrades.empty()) return 0;
    return global.upgrades[nearest(upgrade, 0, global.upgrades.size() - 1)][0];
}

double upgrade_value(double upgrade, double level) {
    if (global.upgrades.empty()) return 0;
    const UpgradeRow& row = global.upgrades[nearest(upgrade, 0, global.upgrades.size() - 1)];
    return row[nearest(level, 1, nearest(row[0], 1, UPGRADE_LEVELS))];
}

double upgrade_cost(double upgrade, double level) {
    if (global.upgradescost.empty() || global.upgrades.empty()) return 0;
    size_t u = nearest(upgrade, 0, std::min(global.upgrades.size(), global.upgradescost.size()) - 1);
    return global.upgradescost[u][nearest(level, 0, nearest(global.upgrades[u][0], 1, UPGRADE_LEVELS))];
}

// --- mates --------------------------------------------------------------------------------

void init_mates() {
    static constexpr MateDef MATES[] = {
        {1, 6, 1, 86, 9},    // BETARD
        {10, 8, 1, 87, 21},  // 2D CHAN
    };
    // The rows refer to the banks themselves, so a pick's no-repeat memory is the bank's own.
    const std::vector<double>* voices[] = {&global.dialogVoiceMale, &global.dialogVoiceAnime};
    global.matesArray.clear();
    global.matePrice.clear();
    for (size_t m = 0; m < std::size(MATES); ++m) {
        const MateDef& d = MATES[m];
        global.matesArray.push_back({d.character, d.field1, d.field2, d.description, d.tier, voices[m]});
        MatePriceRow price{};
        price[0] = MATE_LEVELS;
        for (int l = 1; l <= MATE_LEVELS; ++l) price[l] = mate_level_price(d.tier, l);
        global.matePrice.push_back(price);
    }
    global.matesAvaliable = static_cast<int>(global.matesArray.size());
}

const MateRow& mate_row(double mate) {
    static const MateRow EMPTY;
    const auto& t = global.matesArray;
    return t.empty() ? EMPTY : t[nearest(mate, 0, t.size() - 1)];
}

double mate_max_level(double mate) {
    const auto& t = global.matePrice;
    return t.empty() ? 0 : t[nearest(mate, 0, t.size() - 1)][0];
}

double mate_price(double mate, double level) {
    const auto& t = global.matePrice;
    if (t.empty()) return 0;
    const MatePriceRow& row = t[nearest(mate, 0, t.size() - 1)];
    return row[nearest(level, 1, nearest(row[0], 1, MATE_LEVELS))];
}
