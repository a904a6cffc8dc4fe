#pragma once
// Stand-ins for run-control calls whose owners in this folder are still being built: the
// loadout, the intro level, the level director, the developer tools and the effects. Each does the least the run control needs, and goes
// when its owner's file defines the real one.

struct oHero;

void calc_hp();                   // loadout: the hero's hit points (stand-in: nothing)
void update_progress_percent();   // director: the boss percentage (stand-in: nothing)
void brainform_gauge_rebuild();   // asks the transparent pass to rebuild the brainform ring
void count_unlocked_mates();      // loadout: oController.matesUnlocked (stand-in: nothing)
void start_intro_level();         // intro level (stand-in: nothing)
void hero_death_effects(oHero& hero);  // effects: puff, sounds, engine silenced

// Step items of the controller owned elsewhere in gameplay; each stand-in does nothing.
void spawn_director_step();
void roadside_step();
void intro_level_grant_step();
void screenshot_mode_step();
void intro_level_reports_step();
void developer_keys_step();
void intro_level_clock_step();
void developer_console_reply();
