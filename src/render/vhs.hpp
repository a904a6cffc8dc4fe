#pragma once
// The camcorder texts of the top bar: the play counter and the date stamp of the device clock.

#include <string>

// Minutes, seconds and hundredths (hundredths capped at 99), each at least two digits,
// joined by ":"; minutes above 99 take as many digits as they need.
std::string vhs_play(double seconds);
// The date stamp of a local date and time in two rows joined by "#": "AM 09:05#JAN.07 2k26".
// The hour is on the 12-hour clock (0 and 12 read 12); "AM " for hours 0 to 11.
std::string vhs_text_at(int year, int month, int day, int hour, int minute);
// The same for the device clock now.
std::string vhs_text();
