#pragma once
// What happens between a boss's defeat and the next level: the level advance, the Scores
// page between levels, the six-second warp between worlds, replays with their daily
// challenge, and the to-be-continued hold after the final level.

constexpr double FINAL_LEVEL = 40;

// The last golden corn of the level is gone: the reward's end, the level advance or the
// after-level dialog. Nothing while no run is in progress.
void after_corn();
// The level advance of after_corn, also run by the after-level dialog's end: the next level
// (through change_level inside a world, directly after a world's last level), a save, the
// Scores page, the best-score mark, the level no longer won.
void after_level_advance();
// Leaving the Scores page: the next level of the world, the warp, or a new run.
void continue_playing();
// The controller's step item: the world warp and the to-be-continued hold.
void warp_step();

// The daily challenge of a world whose stamp (a day-count date-time) is given is due at now:
// from the first midnight after the stamp; never while now is not a trusted time (the
// never-time sentinel); a stamp that is the sentinel or no date at all counts as never paid.
bool challenge_due(double stamp, double now);
// The midnight that starts the day after the stamp, from which its challenge is due; the
// never-time sentinel for a stamp that is the sentinel or no date (due at once).
double challenge_due_time(double stamp);
// The boss's payout of a won level: 5 golden corn, the "Challenge" event and, in a replay,
// the world's stamp, all in one save, so a second kill before the last pickup cannot pay again.
void pay_boss_corn();
