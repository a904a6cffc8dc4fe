// The menu object's layers and step items of the HUD: the title card and the roulette, the
// pause, the top bar with the revive offer, the golden-corn overlay and the popcorn
// exchange dialog, and the Scores page.

#include "ui/donat_shop.hpp"
#include "ui/exchange_dialog.hpp"
#include "ui/hud_pause.hpp"
#include "ui/hud_title.hpp"
#include "ui/hud_topbar.hpp"
#include "ui/oUI.hpp"
#include "ui/page_scores.hpp"

void oUI::step_title_and_roulette() { hud_title_step(*this); }

void oUI::step_pause_and_revive() {
    hud_pause_step(*this);
    hud_revive_step(*this);
}

void oUI::step_overlays() {
    exchange_dialog_step(*this);
    donat_shop_step(*this);
}

void oUI::step_gold_show_timer() { hud_gold_show_timer(*this); }

void oUI::layer_title_darkening() { draw_layer_title_dark(*this); }
void oUI::layer_level_title() { draw_layer_title_card(*this); }
void oUI::layer_roulette() { draw_layer_roulette(*this); }
void oUI::layer_pause_icon() { draw_layer_pause(*this); }
void oUI::layer_scores() { draw_page_scores(*this); }
void oUI::layer_exchange_dialog() { draw_exchange_dialog(*this); }

// The top bar, revive offer, golden-corn overlay and pause overlay (skipped by the draw end
// while the slow-motion look is drawn: frame compositing draws them then).
void oUI::layer_hud() { draw_adrenaline_ui(*this); }
