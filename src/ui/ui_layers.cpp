// The draw end: the layers in their fixed order, and the full-screen layers of the menu object.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "ui/oUI.hpp"
#include "ui/dev_overlay.hpp"
#include "ui/page_info.hpp"
#include "ui/page_pots.hpp"
#include "ui/page_settings.hpp"
#include "ui/page_worlds.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Layer {
    const char* name;
    void (oUI::*draw)();
};

// Bottom to top: later layers cover earlier ones. Taps are not consumed, so each layer's own
// gating (page, open factors, normalUi) decides which one answers.
constexpr Layer LAYERS[] = {
    {"level-1 start caption", &oUI::layer_level1_start},
    {"cloud search caption", &oUI::layer_cloud_caption},
    {"play icon", &oUI::layer_play_icon},
    {"hint veil and overlay", &oUI::layer_tutorial},
    {"title card darkening", &oUI::layer_title_darkening},
    {"level title card", &oUI::layer_level_title},
    {"ability roulette", &oUI::layer_roulette},
    {"pause icon", &oUI::layer_pause_icon},
    {"bottom bar", &oUI::layer_bottom_bar},
    {"Pots page", &oUI::layer_pots},
    {"Worlds page", &oUI::layer_worlds},
    {"Lab carousels", &oUI::layer_lab_carousels},
    {"Settings and Info pages", &oUI::layer_settings_info},
    {"tap to play", &oUI::layer_tap_to_play},
    {"share-reward offer", &oUI::layer_share_offer},
    {"Scores page", &oUI::layer_scores},
    {"Share page", &oUI::layer_share_page},
    {"modal dim", &oUI::layer_modal_dim},
    {"exchange dialog", &oUI::layer_exchange_dialog},
    {"HUD", &oUI::layer_hud},
    {"back button", &oUI::layer_back_button},
    {"dialog SKIP", &oUI::layer_dialog_skip},
    {"stand-by screen", &oUI::layer_standby},
    {"date countdown", &oUI::layer_countdown},
    {"loading overlay", &oUI::layer_loading},
    {"developer overlay", &oUI::layer_developer_overlay},
};
static_assert(std::size(LAYERS) == 26);

double eased(double f) { return std::sin(f * std::numbers::pi / 2); }

void full_screen_black(const oUI& u, double alpha) {
    gfx::set_texture_filter(false);
    gfx::draw_rectangle_colour(0, 0, u.ww, u.hh, gfx::Corners::all(gfx::BLACK), false, alpha);
    gfx::set_texture_filter(true);
}

}  // namespace

void oUI::draw_end() {
    gfx::mark_pass("hud");
    // Every hit test of the layers reads this one position with this frame's gestures.
    ptr = gui_pointer();
    gfx::reset_state();
    gfx::set_ortho(0, 0, ww, hh);
    const oController* c = rt::first<oController>();
    for (const Layer& layer : LAYERS) {
        // Over the slow-motion look, frame compositing draws the HUD after the look instead.
        if (layer.draw == &oUI::layer_hud && c && c->adrenalineDraw != 0) continue;
        (this->*layer.draw)();
        note_page();
    }
}

void oUI::layer_modal_dim() {
    const oController* c = rt::first<oController>();
    double f = 0;
    if (c && c->rewarded != 0) f = 0;  // the revive offer brings its own darkening
    else if (pbm != 0) f = pbmf;
    else if (donatShop != 0) f = 1;
    else f = donatShopf;               // fades out with a closing golden-corn overlay
    double a = 0.8 * eased(f);
    if (a > 0) full_screen_black(*this, a);
}

void oUI::layer_loading() {
    double TA = global.TA;
    if (loading != 1) {
        loadingF = std::max(loadingF - 0.05 * TA, 0.0);
        return;
    }
    loadingF = std::min(loadingF + 0.05 * TA, 1.0);
    double e = eased(loadingF);
    full_screen_black(*this, 0.75 * e);
    loadingFrame += 0.5 * TA;
    double s = uis * (0.4 + 0.6 * loadingF);
    gfx::draw_sprite_ext(gfx::sprite_find("sUiSettings"), loadingFrame, w, h, s, s, 0, gfx::WHITE, e);
}

// The hints are the story's: the veil and the hint under every later layer.
void oUI::layer_tutorial() { hooks().story.draw_tutorial(); }

// The cloud search caption is the cloud sync's, the SKIP button the dialog's.
void oUI::layer_cloud_caption() { hooks().services.draw_cloud_caption(); }
void oUI::layer_dialog_skip() { hooks().story.draw_dialog_skip(); }

void oUI::layer_pots() { draw_page_pots(*this); }

void oUI::layer_settings_info() {
    if (page != PAGE_SETTINGS && page != PAGE_INFO) page8was = 0;
    settings_darkening(*this);
    if (pagef[PAGE_SETTINGS] > 0) draw_ui_settings(*this);
    settings_console_entry(*this);
    if (pagef[PAGE_INFO] > 0) draw_ui_info(*this);
}

void oUI::layer_developer_overlay() { draw_developer_overlay(*this); }

void oUI::layer_worlds() { draw_page_worlds(*this); }
