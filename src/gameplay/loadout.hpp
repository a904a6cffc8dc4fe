#pragma once
// The five operations that turn the saved progress into the numbers and looks of the
// characters on the road. They keep no state of their own.

#include <vector>

struct oPot;

// The seven upgrade levels into the hero's weapon and gadget values and the adrenaline level.
void update_player_upgrades();
// The owned pots' hit points (scaled by HP boost) into the hero's maximum.
void calc_hp();
// The number of mates the saved level has opened, into oController.matesUnlocked.
void calc_mates_unlocked();
// Dresses the hero in pot `pot`; with save 1 the pot becomes the selected one and the game is saved.
void change_skin(double pot, double save);
// Runs as the body being dressed: a character of the cast table. A mate's damage goes to
// *damage when the caller keeps one.
void setup_homie(oPot& self, double character, double* damage = nullptr);
