#pragma once
// The economy: difficulty and price curves of levels, upgrades and mates. Pure functions of
// their arguments, in doubles throughout: prices derived from them reach about 6.6e38.

// The run controller's `meat`: the hit-point multiplier divides by it, so that the multiplier
// of level 1 is exactly 1.
constexpr double MEAT = 2;

// Spawn budget of level L: grows by 16 a level; each new world starts 60 lower.
double formula_level_weight(double level);
// Popcorn budget of level L.
double formula_money_for_level(double level);
// Enemy hit-point multiplier of level L.
double formula_enemy_hp_multiplier(double level);
// Damage of one shot of the hero's gun at upgrade level L (not yet rounded to 2 digits).
double formula_weapon_damage(double level);
// Damage of a mate's (or the laser's) shot: tier t, upgrade level L.
double formula_mate_damage(double tier, double level);
// Bare price curve of a mate or of the laser, before the tables scale it.
double formula_mate_cost(double tier, double level);
// Factor 0.1..1 for playing world pw while the saved level is in world cw.
double formula_replay_reward(double played_world, double current_world);
