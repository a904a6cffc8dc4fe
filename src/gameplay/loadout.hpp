#pragma once
// The hero's loadout. A stand-in until the loadout lands.

// The hero wears the pot (skin and hat from the pot table); with save 1 it is also the
// saved pot and the game saves.
void change_skin(double pot, double save_it);
