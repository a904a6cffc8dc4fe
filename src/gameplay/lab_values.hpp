#pragma once
// The lab monitor's picture: what each screen shows for the centred upgrade or mate, and the
// controller's draw-begin step that redraws the picture while the Lab page is current.

#include <string>

struct oController;
struct oUIState;

// Which picture the monitor shows.
enum class LabScreenKind { start, values, locked };

// The eight inputs of the upgrade and mate screen (kind values), or the start or lock screen.
struct LabScreen {
    LabScreenKind kind = LabScreenKind::start;
    std::string title, description, stat;
    double value = 0, gain = 0, maxLevel = 0, level = 0, price = 0;
};

// The values of upgrade u at its saved level: the title with " MARK " and the level's
// numeral once bought, the level-0 price row as the value before the first purchase.
LabScreen lab_upgrade_screen(int u);
// The values of mate m at its saved level; below its unlock level the name is hidden as "?".
LabScreen lab_mate_screen(int m, double level);
// The screen for the controller's spage and the menus' centred entries.
LabScreen lab_screen(const oController& c, const oUIState& ui);

// Draw begin: while the Lab page is current, makes the 512 x 256 picture when missing and
// draws the screen of spage into it.
void lab_monitor(oController& c);
constexpr int LABSCREEN_W = 512, LABSCREEN_H = 256;
