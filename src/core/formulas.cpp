#include "core/formulas.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The gun's upper levels and every mate lie on one exponential that reaches 1162.69 at x = 49.
double damage_curve(double x) { return 1.15603 * std::exp(0.13827 * (x + 1)); }

}  // namespace

double formula_level_weight(double level) {
    double w = 10 + 1.6 * (level - 1) - 6 * std::trunc((level - 1) / 10);
    return w * 10;
}

double formula_money_for_level(double level) {
    double difficulty = std::min(level - 1, 18.0) / 9 + 2;
    return 72.8025 * std::exp(0.230259 * level) * 4 / difficulty;
}

double formula_enemy_hp_multiplier(double level) {
    return std::pow(4.0, (level - 1) / 10) * 2 / MEAT * (1 + std::min((level - 1) * 0.1, 1.0));
}

double formula_weapon_damage(double level) {
    // Hand-tuned levels where the polynomial would jump unevenly.
    struct Fixed { double level, damage; };
    static constexpr Fixed FIXED[] = {{6, 8}, {7, 10}, {8, 12}, {9, 16}, {10, 21}, {11, 29}, {19, 107}, {20, 122}};
    if (level > 20) return std::round(damage_curve(49 * (level - 1) / 29));
    for (const Fixed& f : FIXED)
        if (level == f.level) return f.damage;
    if (level > 5) return std::round(level * level / 400 * 92 + level);
    return level + 1;
}

double formula_mate_damage(double tier, double level) {
    double x = (level - 1 + tier) / (19 + tier);
    return damage_curve(49 * x);
}

double formula_mate_cost(double tier, double level) {
    return std::pow(10.0, 4.9 * (level - 1 + tier) / (19 + tier));
}

double formula_replay_reward(double played_world, double current_world) {
    // The curve is a quarter circle over 0..30 worlds back; outside it the root turns
    // imaginary. A world ahead of the saved one (developer keys only) pays in full.
    double d = std::clamp(current_world - played_world, 0.0, 30.0);
    double a = d / 15 - 1;
    return 0.1 + 0.9 * (1 - std::sqrt(1 - a * a));
}
