#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus.

#include "core/globals.hpp"
#include "core/kinds.hpp"

#include <algorithm>

#include <array>

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;

    // --- fields read by run control (start values of the menu object's creation) ---
    int page = 7;                                            // current page; 7 the Intro page
    std::array<double, 10> pagef{0, 0, 0, 0, 0, 0, 0, 1, 0, 0};   // open factor per page
    std::array<double, 10> pagefc{0, 0, 0, 0, 0, 0, 0, 1, 0, 0};  // eased open factor per page
    double leveltitlef = 0;          // level title card clock, 0 = none
    double leveltitleshow = 1;       // the card is still due at the first run of a launch
    double abilitiesRoulette = 0;    // roulette stage, 0 closed
    double abilitiesRouletteF = 0;   // roulette fade
    double pauseblack = 0;           // pause darkening
    double playtime = 0;             // seconds played in the run
    double newHighscore = 0;
    double x2Button = 0;             // the Scores page offers "Double!"
    double enabled = 1;              // HUD drawn; 0 makes a death end the run at once
    double noiseScreen = 0;
    double worldroll = 0;            // Worlds carousel position (fractional world)
    double ww = 0, hh = 0, w = 0, h = 0;  // GUI size and halves
    double uis = 0, fonts = 0;       // GUI unit and text scale
    double ssd = 1;                  // Pots scroller scale
    double potsListSize = 1;
    std::array<double, 2> settingGraphicsSwitch{0, 0};  // quality and camcorder switches
    std::array<double, 5> updateAvaliable{0, 0, 0, 0, 0};

    // --- fields read by the bodies and the hero ---
    double page8was = 0;             // the Info page was entered from Settings
    double skinroll = 0;             // the pots carousel position

    // The start values that depend on the screen and the settings.
    void create() override {
        take_size(global.w, global.h);
        settingGraphicsSwitch[0] = global.QUALITY > 0;
        settingGraphicsSwitch[1] = global.vhs;
    }

    // Sizes from the GUI size of the moment (the menu object's creation and set_orientation).
    void take_size(double gw, double gh) {
        ww = gw;
        hh = gh;
        w = gw / 2;
        h = gh / 2;
        uis = std::min(0.0018 * ww, 0.001 * hh);
        fonts = 0.7 * uis;
    }
};
