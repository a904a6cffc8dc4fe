#pragma once
// The game's static tables (pots, upgrades, mates, jet flames, worlds, level titles): their
// builders, run once by init, and the accessors every reader goes through. An accessor given
// an index outside its table reads the nearest valid row, and an unbuilt table reads as 0,
// so a hostile save or a developer key can never index past the end.

#include "core/globals.hpp"

#include <string>

void init_flames();
void init_skins();
void init_upgrades();
void init_mates();  // reads the voice banks: run after init_dialogs
void init_worlds();
void init_titles();

// Pot p, column c (SkinColumn).
double skin_value(double pot, double column);
// Pot at place k of the shop order.
int skin_in_shop(double place);

// Upgrade u: its maximum level, its value at level L (1..max) and the price of level L
// (0..max; the price row's level 0 holds the value shown before the first purchase).
double upgrade_max_level(double upgrade);
int upgrade_start_level(double upgrade);  // a fresh start's level, and a loaded save's lower clamp
double upgrade_value(double upgrade, double level);
double upgrade_cost(double upgrade, double level);

// Mate m: its row, its maximum level and the price of its level L (1..max).
const MateRow& mate_row(double mate);
double mate_max_level(double mate);
double mate_price(double mate, double level);

// Jet flame f, colour i (0 upper, 1 lower).
int jet_flame_color(double flame, double i);

// The generated title of level L, e.g. "PERFECT DREAM" for level 1.
std::string level_title(double level);
