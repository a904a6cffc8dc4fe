#pragma once
// The level director: world and level changes and the spawning.

// Makes w the current world. Every per-world table is indexed by global.world.
void change_world(double w);
