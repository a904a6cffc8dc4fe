#pragma once
// What happens between a boss's defeat and the next level. (Stand-in: the boss payout and the
// daily-challenge rule, which the bosses need; the level advance is still to come.)

// The last golden corn of the level is gone. (Stand-in: nothing.)
void after_corn();

// The daily challenge of a world whose stamp (a day-count date-time) is given is due at now:
// from the first midnight after the stamp; never while now is not a trusted time (the
// never-time sentinel); a stamp that is the sentinel or no date at all counts as never paid.
bool challenge_due(double stamp, double now);
// The boss's payout of a won level: 5 golden corn, the "Challenge" event and, in a replay,
// the world's stamp, all in one save, so a second kill before the last pickup cannot pay again.
void pay_boss_corn();
