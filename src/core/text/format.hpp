#pragma once
// Numbers, times and dates as the game's short display texts; letter case; the camcorder
// glitch. All pure: no global state but the real-time clock of string_glitch.

#include <string>

// Roman numerals by greedy subtraction; 0 is "O", a negative number gets "-" in front.
// A fraction is taken to the nearest whole number. Numbers beyond +-ROMAN_LIMIT are given
// in digits, as number_text writes them.
constexpr double ROMAN_LIMIT = 3999999;
std::string roman(double n);
// global.VROMAN and global.RROMAN: the roman digits in ascending order, "O" for zero first.
void init_roman();
// 999 -> "999", 1500 -> "1.5K", 999999 -> "999.9K", 2000000 -> "2M": the decimal is cut, not
// rounded, and shown only when it is not 0. Below 1000 the plain number.
std::string cost2kmb(double x);
// Below 10 string_one_fract, else cost2kmb of x cut to two significant digits.
std::string kmb_advanced(double x);
// x cut down to tenths; the decimal only when it is not 0.
std::string string_one_fract(double x);
// "mm:ss", or "hh:mm:ss" from one hour on; a negative s counts as 0.
std::string time_string_from_seconds(double s);
// "JAN".."DEC" for months 1..12, "---" otherwise.
std::string vhs_month(double m);
// The camcorder stamp of a date-time (a day count): "MAR.15 2k19#AM 09:05".
std::string date_to_vhs(double t);

// The text with a few characters swapped for one symbol, changing with the real-time clock.
std::string string_glitch(const std::string& text);
// The same at glitch time t (global.GTA * 0.02 for string_glitch).
std::string string_glitch_at(const std::string& text, double t);

// Upper, lower and title case over Latin-1 and Cyrillic letters; every other character is
// copied. Title case starts a word only after a space.
std::string string_upper_super(const std::string& text);
std::string string_lower_super(const std::string& text);
std::string string_from_upper_super(const std::string& text);

// The platform's number text: whole numbers without a fraction, others with two decimals.
std::string number_text(double x);
