#pragma once
// What the world bosses and the story bosses share at their end: the hero's state, the five
// golden corn that fly out, the world's daily-challenge stamp, the hit-point picture freed and
// the fight's close; and the plain boss's voice.

struct DialogFields;
struct oController;

// The bonus kind a boss leaves where it ends: a heal.
constexpr double BOSS_HEAL_BONUS = 3;
// Golden corn a won level pays.
constexpr double BOSS_GOLDEN_CORN = 5;

// The hero exists and has not died.
bool hero_is_alive();
// Five golden-corn pickups leave (x, y) at height 50, thrown up, about and along the road.
void throw_golden_corn(double x, double y);
// The world's last paid daily challenge (the never-time sentinel when none is stored).
double world_stamp(double world);

// Frees a boss's hit-point picture, if it has one, and forgets it.
void free_boss_hp_surface(double& surfhp);
// The fight is over: the run controller's boss flag and clock clear, and the game saves.
void close_boss_fight(oController* c);
// A boss that speaks as "BOSS": the male voice lowered, on a green box.
void speak_as_boss(DialogFields& d);
