#pragma once
// The level director: the level and world set-up, the spawning of formations and single
// enemies by budget, the obstacle phases, the random bonuses, the boss call, and the scenery
// streams (palms, obstacles, dolphins) that run in the menus too.

#include "core/kinds.hpp"

#include <string>

struct oBonus;
struct oController;
struct oPot;

// The hit points of the boss instance, for the rules that must know whether it is dying.
// The bosses' owner installs it; while it is null no boss counts as dying.
using BossHpReader = double (*)(rt::Instance& boss);
BossHpReader& boss_hp_reader();

// Makes world w (0..5) the current one: the floor, the reminders, the obstacles and palms follow.
void change_world(double w);
// Sets up level L as the current one (L above 40 marks overMaxLvl and plays 40).
void change_level(double L);
// Launches a formation: an oSpawner that sends count enemies of kind along path, one every interval.
void spawn_stack(double kind, double count, double path, double side, double skyfall, double interval);
// A bonus of kind (and mate, for a mate bonus) at (x, y), slid toward the camera off any bonus
// or obstacle it would overlap; adds the kind to bonuslist. Returns the new bonus (null if none).
oBonus* spawn_bonus(double x, double y, double kind, double mate = 0);
// The HUD progress: never falls within a level.
void calc_percent();
// The body of the oPot family showing cast record `character` (the last one found), or null.
oPot* character_exists(double character);

// The director tables of the controller (costs, first levels, kind lists, bosses, obstacles,
// bonus looks), built at its creation.
void init_director_tables(oController& c);
// Loads the formation paths 0..6 from the asset "paths.json" into the runtime's paths. A
// missing or bad file logs a line and leaves the paths empty: enemies then fly straight.
void load_formation_paths();

// The director's part of the controller's step (normal play only) and the scenery streams.
void spawn_director_step();
// Developer keys: a spawn now whatever the pause and counts; the level's boss at once.
void dev_force_spawn();
void dev_call_boss();
void roadside_step();

// Every director spawn since launch, as a JSON list of {level, kind, single, count, path, side, sky}.
std::string spawn_history();
void clear_spawn_history();
