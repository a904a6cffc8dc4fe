#pragma once
// The lab monitor's screens (drawn into the current target, the 512 x 256 monitor picture)
// and the pieces of their layout that the runner and the tests read.

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

// Colours of the monitor.
constexpr int LAB_MAGENTA = 14242303, LAB_YELLOW = 61183, LAB_SKY = 16768256, LAB_CYAN = 16777062;

void labscreen_mainmenu();
void labscreen_upgrades(const std::string& title, const std::string& description, const std::string& unit,
                        double value, double gain, double maxLevel, double level, double price);
void labscreen_locked();

// The model slot of the first mate's body, -1 without one.
double lab_first_mate_model();
// The first mate's unlock level lies above the controller's level.
bool lab_first_mate_locked();

// The start screen's three captions, left to right.
struct LabCaptions {
    std::array<std::string, 3> text;
};
LabCaptions lab_captions();

// "+" and the gain below the max level, else empty.
std::string lab_gain_text(double gain, double level, double maxLevel);
// "BUY" or "UPGRADE", a line break and the price with two trailing spaces; "MAX" at the top.
std::string lab_button_text(double level, double maxLevel, double price);
// Steady sky blue while the price is above the balance, else a pulse toward light cyan.
int lab_price_colour(double price, double balance, double GT);

// One block of the level bar: its left edge and width on the picture, and its colour.
struct LabMark {
    double x, w;
    int colour;
};
// Magenta marks for the levels reached and, below the max level, the next one in the price
// colour; none when the max level is 0.
std::vector<LabMark> lab_level_marks(double maxLevel, double level, int nextColour);

// The texts of the screen now shown: "screen", and title, description, stat, value, gain,
// button where they apply; the three captions of the start screen always.
nlohmann::json labscreen_texts();
