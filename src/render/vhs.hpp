#pragma once
// The camcorder texts of the top bar.
//
// STAND-IN until scene rendering lands its camcorder texts; the same names and rules.

#include <string>

// Minutes, seconds and hundredths (capped at 99), two digits each, joined by ":".
std::string vhs_play(double seconds);
// The device clock's date stamp in two rows: "AM 09:05#MAR.15 2k19".
std::string vhs_text();
