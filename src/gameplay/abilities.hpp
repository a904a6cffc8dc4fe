#pragma once
// The abilities won at the roulette for one level, as the rest of the game asks for them.

// Copies of ability id in oController.abilitiesList; 0 when not held or without a controller.
double has_ability(double id);
// Runs as the hero: raises its shield for shieldur seconds with its start sound and loop.
void start_shield();
