#pragma once
// Stand-ins for run-control calls whose owners in this folder are still being built: the
// loadout, the ability roulette, the intro level, the level director, the level progression,
// the developer tools and the effects. Each does the least the run control needs, and goes
// when its owner's file defines the real one.

struct oHero;

void calc_hp();                   // loadout: the hero's hit points (stand-in: nothing)
void choose_abilities();          // roulette: deals the abilities (stand-in: none, no roulette)
void update_progress_percent();   // director: the boss percentage (stand-in: nothing)
void brainform_gauge_rebuild();   // asks the transparent pass to rebuild the brainform ring
void count_unlocked_mates();      // loadout: oController.matesUnlocked (stand-in: nothing)
void start_intro_level();         // intro level (stand-in: nothing)
void hero_death_effects(oHero& hero);  // effects: puff, sounds, engine silenced

// Step items of the controller owned elsewhere in gameplay; each stand-in does nothing.
void spawn_director_step();
void roadside_step();
void adrenaline_look_step();
void warp_step();
void intro_level_grant_step();
void screenshot_mode_step();
void intro_level_reports_step();
void developer_keys_step();
void slow_motion_draw_begin();
void intro_level_clock_step();
void developer_console_reply();

// effects: a sound at the sound gain, quieter with depth, pitch following the slow motion
// (stand-in: plays it at the sound gain, random pitch when asked; -1 when silent)
double play_nice_sound_slomo(double snd, double randpitch, double y);
