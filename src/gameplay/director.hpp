#pragma once
// Level director. (The operations the story needs, with the smallest bodies, until the
// director lands.)

#include "gameplay/actors/oPot.hpp"

// The body of the oPot family showing cast record `record` (the last one found), or null.
oPot* character_exists(double record);
// Starts the ability roulette: abilitiesRoulette of oUI := 1.
void choose_abilities();
// Sets the current and the saved level (the saved one capped at 40).
void change_level(double level);
