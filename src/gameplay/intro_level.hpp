#pragma once
// The first launch's demonstration level: a strong hero at level 33 in the third world,
// played behind the title before any menu; nothing of it is saved. Its start and end, and
// the controller's per-frame items that only act while global.introLevel is 1.

// Called once by the controller's creation while the intro level is due.
void start_intro_level();
// normal 1: the boss killed the hero or the player skipped (the progress goes back to a
// fresh start); 0: a cloud copy was adopted (the loaded progress stays). Nothing unless the
// intro level runs, so a second caller cannot reset real progress.
void end_intro_level(double normal);

// Step item: the first popcorn collected grants SHIELD and LASER.
void intro_level_grant_step();
// Step item: the analytics reports of the budget spent, in 5 % steps, each once.
void intro_level_reports_step();
// GUI draw: the entry look of the first second (the warp played backwards) and the clock.
void intro_level_clock_step();
