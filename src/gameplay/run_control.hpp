#pragma once
// Run control: starting, ending and continuing runs, death and revive.
//
// STAND-IN: these bodies do only the few field writes that the menus rely on; the run
// control's own issue replaces this file with the real operations.

// Ends the run: the Scores page with "Double!" offered, every revive flag cleared.
void end_game();
// The hero lives again with full hit points and the revive offer closes.
void resurrect();
// The hero's death (runs as the hero): it is dead and the revive offer is up.
void death();
// Recomputes the hero's hit points from the pot, upgrades and won abilities.
void calc_hp();
// Deals three ability ids to the roulette (a non-stackable id never twice) and opens it.
void choose_abilities();
// Leaves the Scores page: the best score is kept, a new run starts when asked, the run
// score is cleared last.
void continue_playing();
// Ends the intro level (normal 1: skipped or lost; 0: a cloud copy was adopted).
void end_intro_level(double normal);
