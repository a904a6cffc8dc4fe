#pragma once
// The Intro page's companions: the stand-by screen after the intro level, the date
// countdown that follows it, and the first start of level 1 by a press anywhere.

#include <string>

// The countdown's year at b seconds left of it, from the device's year Y: the current year
// while b >= 4, running back to 1337 BCE while b falls to 2 (fastest in the middle).
double bce_countdown_year(double b, double Y);
// A year as the countdown types it: "2k26 CE", "1999 CE", "0 CE", "1337 BCE".
std::string bce_year_text(double year);
// Both together: the typed text at b seconds left, in the device's year Y.
std::string bce_year(double b, double Y);
// "A few days ago"'s alpha at u seconds into the countdown: in over the first second,
// held for one, out over the third.
double bce_days_ago_alpha(double u);
// Characters of an e-character text shown once f (0..1) of its typing time has passed.
int bce_typed(double f, int e);
