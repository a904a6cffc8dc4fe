#pragma once
// The run-control operations (start and end of a run, death and revival) and the per-step
// rules of the run state: the play ramp, the autosave, the automatic graphics level and
// the normal-play flag.

struct oController;

void play_button();
void end_game();
void death();      // as the hero, when its hit points reach 0
void resurrect();
// After the Scores page: the next level, the world transition or the menu (progression.cpp).
void continue_playing();

// playf moves 0.05 per tick of game time towards play; playfc eases it.
void playf_ramp(oController& c);
// Saves every 3 game seconds in a run.
void autosave(oController& c);
// Lowers the graphics on a slow device, or fixes the settings on a fast one. fps is the
// count of whole frames in the last second.
void auto_quality(oController& c, double fps);
// 1 when a level is played with nothing in front of it.
double normal_play_now(const oController& c);
// While no run is in progress, the hero's shield loop is stopped.
void stop_shield_sound(const oController& c);
// The emitter of game sounds that follow the slow motion, made anew (ends every sound on it).
void renew_slomo_emitter();
