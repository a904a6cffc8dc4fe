#pragma once
// The level director: world and level changes and the spawning.

#include "core/kinds.hpp"

struct oBonus;
struct oPot;

// The hit points of the boss instance, for the rules that must know whether it is dying.
// The bosses' owner installs it; while it is null no boss counts as dying.
using BossHpReader = double (*)(rt::Instance& boss);
BossHpReader& boss_hp_reader();

// Makes w the current world. Every per-world table is indexed by global.world.
void change_world(double w);
// Sets up level L as the current one: world, saved level, the level's budgets; saves.
// (Until the director lands: the world, the level and its budgets and the save only.)
void change_level(double L);
// Places a bonus of a kind (and for a mate bonus, which mate) near (x, y), sliding it
// towards the camera off any bonus it would overlap; adds the kind to bonuslist.
oBonus* spawn_bonus(double x, double y, double kind, double mate = 0);
// The body of the oPot family showing cast record `record` (the last one found), or null.
oPot* character_exists(double record);
