#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus.

#include "core/kinds.hpp"

#include <array>
#include <string>

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;

    // --- fields of the HUD ---
    // screen metrics (set_orientation writes them)
    double ww = 1080, hh = 1920, w = 540, h = 960;  // GUI size and its halves
    double uis = 1;                                 // GUI unit
    double fonts = 0.7;                             // text scale, 0.7 uis
    double enabled = 1;                             // the HUD is drawn (console "ui" clears it)
    double normalUi = 1;                            // no modal open; computed once per step
    // pages (the page machine writes them)
    double page = 7;
    std::array<double, 10> pagef{}, pagefc{};
    double buttonPage = 0, playLab = 0;
    double donatShop = 0, donatShopf = 0, donatShopfc = 0;
    std::array<double, 3> updateAvaliable{};
    double tutorialBlack = 0;
    std::array<double, 4> fancyButtonF{};
    std::array<double, 4> fancyButtonFc{1, 1, 1, 1};
    // top bar
    double playtime = 0;                 // seconds played in the run
    double deathCorns = 0, deathCornsF = 0;
    double cheesexf = 0, cheesexfc = 0;  // golden-corn counter shown after a change
    double cheesef = 1, cheesefc = 0, popcornf = 1, popcornfc = 0;  // counter bumps
    double deathMessageSnd = 0;          // the alert of the current revive offer has sounded
    std::string levelromanmain;          // "LVL" + the saved level in Roman numerals
    double cornsurf = -1;                // 64 x 64 spinning golden corn
    double hudInputFrame = -1;           // frame whose top bar took input (one call a frame does)
    // pause
    double pausef = 0, pausefc = 0, pauseblack = 0, pauseblacksin = 0;
    double pauseEnded = 0;               // End acted in this opening of the overlay
    double osPausedWas = 0;              // the system's pause as seen last frame
    // title card and roulette
    double leveltitleshow = 1;
    double leveltitlef = 0, leveltitlexs = 1;
    std::string leveltitle, leveltitleroman, levelroman;
    double surf = -1;                    // ww x floor(0.35 hh) trail surface
    double abilitiesRoulette = 0, abilitiesRouletteF = 0;
    std::array<double, 3> abilitiesRouletteFell{}, abilitiesRouletteScale{};
    double abilitiesRouletteButton = 0, abilitiesRouletteButtonScale = 1;
    // scores page
    double scores = 0, x2Button = 0, newHighscore = 0;
};
