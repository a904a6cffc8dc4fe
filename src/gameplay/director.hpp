#pragma once
// The level director: world and level changes and the spawning.

struct oPot;

// Makes w the current world. Every per-world table is indexed by global.world.
void change_world(double w);
// The body of the oPot family showing cast record `record` (the last one found), or null.
oPot* character_exists(double record);
// Sets the current and the saved level (the saved one capped at 40). (The smallest body the
// dialogs need, until the director lands.)
void change_level(double level);
// A bonus of kind (and mate, for a mate bonus) at (x, y). Returns the new bonus's id.
// (Stand-in: a bare oBonus at (x, y), until the bonuses land.)
double spawn_bonus(double x, double y, double kind, double mate = 0);
