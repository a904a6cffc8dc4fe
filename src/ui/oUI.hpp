#pragma once
// The menu object: the page machine and the interface timers in its step, and in its draw
// end every menu page, the HUD and the overlays, in one fixed order of layers, each layer
// answering its own input where it is drawn. Other objects drive it by writing its fields
// (core/ui_state.hpp).

#include "core/ui_state.hpp"
#include "ui/pointer.hpp"

#include <array>
#include <string>
#include <vector>

struct oUI : oUIState {
    // --- fields of the menus alone ---
    std::array<int, 5> buttonSprite = {76, 78, 77, 79, 80};  // POT, MAP, LAB, TOP, SET
    // Pots page
    double buyButtonF = 0;        // the buy button's and the hit-point bubble's open factor
    double buySnd = 0;            // 1 once the cue for a pot not owned has sounded
    std::string buyPrice;         // price text of the last centred pot not owned
    double buyHpBonus = 0;        // hit points of that pot
    double justBoughtAnim = 0;    // 1 from a purchase until a pot not owned is centred again
    double potCentredWas = -1;    // the pot centred last frame: a change drops a pending repeat
    // Worlds page
    double lockedLocationF = 0;   // the lock display's factor
    double lockedSnd = 0;         // 1 once the lock sound played in this stay on a locked world
    double levelUnlockNeeded = 11;  // level that unlocks the last locked world centred
    // Settings page
    std::array<double, 2> settingGraphicsSwitchp{};       // each switch's state before its slide
    std::array<double, 2> settingGraphicsSwitchf{1, 1};   // each switch's slide 0..1
    double settingSoundsPressed = 0, settingMusicPressed = 0;  // a volume slider is held
    double settingLangChoosing = 0;  // the language list is open
    double settingLangf = 0, settingLangfc = 0;  // its open factor and the eased value
    double settingLangh = 1;         // the flash after a choice
    // Info page: the credits, a colour and a content per line (a heading's content is its
    // text number).
    struct Credit {
        int colour;
        std::string content;
    };
    std::vector<Credit> creditsList;
    double donatShopAtStep = 0;   // donatShop as this frame's step left it (the back button reads it)
    double pageSeen = PAGE_INTRO; // page when last looked at: a change clears triggerBuyButton
    double spageSeen = 0, upgradeSeen = 0, mateSeen = 0;  // likewise the monitor screen and centred entries
    double barFrame = 0;          // frame of the bottom-bar icons
    double loadingFrame = 0;      // frame of the loading gear
    GuiPointer ptr;               // the first pointer, read once at the top of the draw end

    void create() override;    // screen metrics, carousels, badges, shader handles
    void step() override;      // the interface timers and the page machine, in a fixed order
    void draw_end() override;  // the layers, bottom to top

    // A change of page, monitor screen or centred upgrade or mate since the last look drops a
    // pending repeat of an interrupted purchase.
    void note_page();

    // --- layers of the draw end (ui_layers.cpp and the files of the pages and overlays) ---
    void layer_level1_start();
    void layer_cloud_caption();
    void layer_play_icon();
    void layer_tutorial();
    void layer_title_darkening();
    void layer_level_title();
    void layer_roulette();
    void layer_pause_icon();
    void layer_bottom_bar();
    void layer_pots();
    void layer_worlds();
    void layer_lab_carousels();
    void layer_settings_info();
    void layer_tap_to_play();
    void layer_share_offer();
    void layer_scores();
    void layer_share_page();
    void layer_modal_dim();
    void layer_exchange_dialog();
    void layer_hud();
    void layer_back_button();
    void layer_dialog_skip();
    void layer_standby();
    void layer_countdown();
    void layer_loading();
    void layer_developer_overlay();

    // --- step items of the pages and overlays that own them (ui_hud_layers.cpp, ui_intro.cpp) ---
    void step_title_and_roulette();  // 8
    void step_pause_and_revive();    // 9
    void step_overlays();            // 10
    void step_gold_show_timer();     // 12, second half
    void step_level1_start();        // 14

private:
    void bottom_bar_tap(int i, double bx, double by);
    void back_action();
};

// The menu object, or null before the run controller has made it.
oUI* ui();

// --- the page machine and timers, one frame each (ui_step.cpp) ---
void ui_page_machine(oUIState& u, double TA);
void ui_press_animations(oUIState& u, double TA);
void ui_lab_factors(oUIState& u, double T, double spage);

// A sound of the menus through the slow-motion emitter, at the sound gain.
void ui_sound(int sound);
