#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus. The values here are the start values where
// they do not depend on the screen; the create handler sets the rest.

#include "core/kinds.hpp"
#include "platform/sys/clock.hpp"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <vector>

constexpr int UI_PAGES = 10;

// Page numbers.
constexpr int PAGE_MAIN = 0;   // in a run: the HUD page
constexpr int PAGE_POTS = 1;
constexpr int PAGE_WORLDS = 2;
constexpr int PAGE_LAB = 3;
constexpr int PAGE_TOP = 4;    // never shown
constexpr int PAGE_SETTINGS = 5;
constexpr int PAGE_SCORES = 6;
constexpr int PAGE_INTRO = 7;
constexpr int PAGE_INFO = 8;
constexpr int PAGE_SHARE = 9;

// One carousel's kinetic scroller (advanced by scroll_framework in src/ui/scroller.hpp).
struct ScrollRecord {
    double x = 0, y = 0;              // position along each axis; 0 is the first item
    double xf = 0, yf = 0;            // position to display (half the overshoot past an end)
    double xp = 0, yp = 0;            // pointer position at the drag's last frame
    double xs = 0, ys = 0;            // velocity, GUI pixels per frame
    double xlength = 0, ylength = 0;  // range of each axis; negative counts as 0
    double round = 0;                 // snap pitch; 0 means no snapping
    double scroll = 0;                // 1 while a drag is going on
};

using PageValues = std::array<double, UI_PAGES>;

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;

    // --- screen and scale ---
    double ww = 0, hh = 0;   // GUI width and height
    double w = 0, h = 0;     // screen centre
    double uis = 0;          // GUI unit
    double fonts = 0;        // text scale

    // Sizes from the GUI size of the moment (the menu object's creation and set_orientation).
    void take_size(double gw, double gh) {
        ww = gw;
        hh = gh;
        w = gw / 2;
        h = gh / 2;
        uis = std::min(0.0018 * ww, 0.001 * hh);
        fonts = 0.7 * uis;
    }

    // --- page machine ---
    double page = PAGE_INTRO;
    PageValues pagef = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    PageValues pagefc = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    PageValues pageBackSpeed = {0.1, 0.1, 0.1, 0.05, 0.1, 0.05, 0.1, 0.1, 0.1, 0.1};
    PageValues pageBack = {0, 0, 0, 0, 0, 0, 0, 0, 5, 6};
    std::array<std::string, UI_PAGES> pageName = {"Main menu", "Pots", "Worlds", "Lab", "Top",
                                                  "Settings", "Scores", "Intro", "Info", "Share"};
    double buttonPage = 2;   // last page opened by the bottom bar or the Scores page's buttons
    double playLab = 0;      // 1 while the Lab page was opened from the Scores page
    double page8was = 0;     // 1 while the Info page was entered from the Settings page

    // --- gating and modals ---
    double normalUi = 1;     // 1 while no modal is up; recomputed every step
    double loading = 0, loadingF = 0;
    double enabled = 1;      // HUD drawn
    double blockNotLab = 0;  // the upgrade hint is up: only LAB answers
    double tutorialBlack = 0;
    double pbm = 0, pbmf = 0, pbmfc = 0;  // popcorn exchange dialog
    double popcornBuyAmount = 1;
    double triggerBuyButton = 0;
    double donatShop = 0, donatShopf = 0, donatShopfc = 0;  // golden-corn overlay
    double donatCornsSnd = -1;
    double elasticButton = -1, elasticButtonF = 0;

    // --- HUD and counters ---
    double playtime = 0;
    double popcornf = 0, cheesef = 0;
    double popcornfc = 0, cheesefc = 0;
    double cheesexf = 0, cheesexfc = 0;
    double deathCorns = 0, deathCornsF = 0, deathMessageSnd = 0;
    double bossf = 0;
    std::string levelroman, levelromanmain;
    double pausef = 0, pausefc = 0, pauseblack = 0, pauseblacksin = 0;
    double cornsurf = -1;
    double newHighscore = 0, x2Button = 0;

    // --- level start ---
    std::string leveltitle = "LEVEL", leveltitleroman = "I";
    double leveltitlexs = 1;
    double leveltitlef = 0;
    double leveltitleshow = 1;
    double abilitiesRoulette = 0, abilitiesRouletteF = 0;
    std::array<double, 3> abilitiesRouletteFell{}, abilitiesRouletteScale{};
    double abilitiesRouletteButton = 0, abilitiesRouletteButtonScale = 0;
    double surf = -1;

    // --- pages with carousels and badges ---
    double worldroll = 0, wsd = 0, wsad = 15, fogf = 1;
    ScrollRecord worldscroll;
    double skinroll = 0, ssd = 0;
    ScrollRecord skinscroll;
    double skinPrevious = 0;
    std::vector<double> potsList;  // the pots of the carousel, built by build_skins_list
    double potsListSize = 0;
    double lastskin = 0;
    double upgraderoll = 0;
    ScrollRecord upgradescroll;
    double upgradeSelected = 0;
    double matesroll = 0;
    ScrollRecord matescroll;
    double mateSelected = 0;
    double m2 = 0;
    double surfupg = -1;
    double upgradesf = 0, matesf = 0, upgradesfc = 0, matesfc = 0;
    double labf = 0, labfc = 0;
    std::array<double, 5> updateAvaliable{};     // badges of POT, MAP, LAB, TOP, SET
    std::array<double, 5> updateAvaliableLab{};  // [0] an upgrade, [1] a mate affordable; 2..4 stay 0
    std::array<double, 4> fancyButtonF{};
    std::array<double, 4> fancyButtonFc = {1, 1, 1, 1};

    // --- intro, share, settings, cloud ---
    double noiseScreen = 0, bce1337 = 0, firstPlayA = -1;
    double surfNear = -1, surfMiddle = -1, surfFar = -1;
    double shareFlash = 0, shared = 0, scores = 0;
    std::array<double, 3> shareIconColor = {16777215, 11334143, 14849256};  // the Share page's button icons
    std::array<double, 2> settingGraphicsSwitch{};
    double cloudSaveAlpha = 0;
    double cloudOrLocal = -1;

    // --- shader uniform handles, looked up once by the create handler (-1 missing) ---
    int u_brain_camera_pos = -1, u_brain_allcol = -1;
    int u_glossy_texture_camera_pos = -1, u_glossy_texture_reflection = -1, u_glossy_texture_gloss = -1;
    int u_glossy_texture_fog_start = -1, u_glossy_texture_fog_rcp_range = -1, u_glossy_texture_fog_colour = -1,
        u_glossy_texture_fog_enabled = -1;
    int u_glossy_normal_camera_pos = -1, u_glossy_normal_reflection = -1, u_glossy_normal_gloss = -1,
        u_glossy_normal_rcolor = -1, u_glossy_normal_refmap = -1;
    int u_radial_blur_start_pos = -1;

    // --- fields of the HUD ---
    double hudInputFrame = -1;  // frame whose top bar took input (one call a frame does)
    double pauseEnded = 0;      // End acted in this opening of the pause overlay
    double osPausedWas = 0;     // the system's pause as seen last frame

    // --- fields of the stand-by screen and the date countdown ---
    double noiseSnd = -1;                           // the playing noise voice, -1 none
    std::string standByText = "PLEASE STAND BY";    // replaced by the caption text as the noise starts
    double bceLastCentury = std::floor(sys::date_get_year(sys::date_current_datetime()) / 100.0);
    double bceMusic = 0;                            // 1 once the countdown started the menu music
};
