#pragma once
// The hero's loadout. A stand-in until the loadout lands.

// The hero wears the pot (skin and hat from the pot table); with save 1 it is also the
// saved pot and the game saves.
void change_skin(double pot, double save_it);

struct oPot;
// Runs as the body being dressed: a character of the cast table; a mate's damage goes to
// *damage when the caller keeps one. STAND-IN until the loadout lands: nothing.
void setup_homie(oPot& self, double character, double* damage = nullptr);
