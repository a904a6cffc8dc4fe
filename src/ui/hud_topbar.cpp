/*
 * Draws the HUD over the game and takes the taps that belong to it: the golden-corn plus and the
 * revive offer's buttons. draw_adrenaline_ui is the entry point and passes one input flag down, so
 * a second draw in the same frame paints without acting. The counters slide by eased factors,
 * among them deathCornsF and cheesexfc, which the two step functions at the end advance and
 * hud_counter_factors combines. A revive is charged, saved and carried out inside the draw call,
 * so state can change halfway through a frame.
 */
#include "ui/hud_topbar.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/run_control.hpp"
#include "gameplay/effects.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/vhs.hpp"
#include "ui/donat_shop.hpp"
#include "ui/hud_common.hpp"
#include "ui/hud_pause.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int GOLD_TOP = 15007743, GOLD_BOTTOM = 54271;

double top_of() { return 60 + 60 * global.monobrov; }

void draw_menu_group(oUIState& ui, const oController& c) {
    // Either a starting run or the opening donatShop overlay takes the group away. The two can add
    // up to more than 1, so a negative result counts as hidden.
    double a = ui.pagefc[0] * (1 - c.playfc - ui.donatShopfc);
    if (a <= 0) return;
    double u = ui.uis, top = top_of();
    set_font(1);
    double dy = (global.fontShift + 15) * ui.fonts;
    draw_text_shadowed(20 * u, top * u + dy, ui.levelromanmain, ui.fonts, gfx::WHITE, gfx::WHITE, a, 3 * u, 0, 2);
    if (gfx::font_exists(global.fontVHS)) gfx::set_font(global.fontVHS);
    draw_text_shaded(20 * u, (top + 90) * u, vhs_text(), ui.fonts, gfx::WHITE, gfx::WHITE, a, 0, 2);
}

void draw_play_group(oUIState& ui, const oController& c) {
    double a = std::max(c.playfc - ui.abilitiesRouletteF, 0.0);
    if (c.dialog != 0) a *= 1 - dialog_presence(c);
    if (a <= 0) return;
    double u = ui.uis, mono = global.monobrov;
    // The group slides instead of fading: at a = 0.5 it stands half of ui.w to the left, and the
    // text on the other side subtracts x0 to move out to the right by the same distance.
    double x0 = (a - 1) * ui.w + 20 * mono * u, k = ui.fonts * (1 - 0.1 * mono);
    bool still = hero_dead() || c.pause != 0 || c.dialog != 0;
    gfx::draw_sprite_ext(sprite_named("sUiRec"), still ? 1 : 0, x0, ui.hh, u, u, 0, 255, 1);
    set_font(1);
    if (gfx::font_exists(global.fontVHS)) gfx::set_font(global.fontVHS);
    draw_text_shaded(x0 + 125 * u, ui.hh - 10 * u, vhs_play(ui.playtime), k, gfx::WHITE, gfx::WHITE, 1, 0, 2);
    set_font(1);
    draw_text_shadowed(ui.ww - (15 + 15 * mono) * u - x0, ui.hh + global.fontShift * k, c.bossPercentString, k,
                       gfx::WHITE, gfx::WHITE, 1, 3 * u, 2, 2);
}

}  // namespace

// Fills both outputs. During a run the golden corn stays in view while the roulette is in state 1
// or 2, since it can be spent in the offer.
void hud_counter_factors(const oUIState& ui, const oController& c, double& g, double& p) {
    p = (ui.buttonPage == 1 || ui.buttonPage == 3) ? 0 : 1 - ui.pagefc[0];
    if (c.play != 0 || c.playf > 0)
        g = (ui.abilitiesRoulette == 1 || ui.abilitiesRoulette == 2) ? 0 : c.playfc - ui.abilitiesRouletteF;
    else
        g = p;
    if (ui.page == 6) g = 1;
    // Comes last so that a change of the balance or a death pulls the golden counter in even
    // during a run or on page 6; popcorn isn't affected.
    g = std::max(g - ui.cheesexfc - ui.deathCornsF, 0.0);
}

namespace {

void draw_golden_counter(oUIState& ui, const oController& c, double g, bool input) {
    if (g >= 1) return;
    double u = ui.uis, top = top_of(), k = ui.fonts * (1 + 0.3 * ui.cheesefc);
    // With monobrov 0 the row moves from 45 units below the top edge at g = 0 to 55 above it at g
    // = 1.
    double y0 = u * (top - (100 + 60 * global.monobrov) * g - 15), x = ui.ww - 195 * u;
    set_font(1);
    draw_text_shadowed(ui.ww - 220 * u, y0 + 15 * u + (global.fontShift + 15) * k, cost2kmb(global.SECURE_DONAT), k,
                       GOLD_TOP, GOLD_BOTTOM, 1, 3 * u, 2, 2);
    if (gfx::surface_exists(to_int(ui.cornsurf))) {
        int s = to_int(ui.cornsurf);
        gfx::draw_surface_ext(s, x - 32 * k + 3 * u, y0 - 32 * k + 3 * u, k, k, 0, gfx::BLACK, 0.5);
        gfx::draw_surface_ext(s, x - 32 * k, y0 - 32 * k, k, k, 0, gfx::WHITE, 1);
    }
    gfx::draw_sprite_ext(sprite_named("sUiGoldenPlus"), 0, x, y0, 0.5 * k, 0.5 * k, 0, gfx::WHITE, 1);
    // No modal gate here: the "+" opens the overlay even over the popcorn exchange dialog.
    if (input && tap_in(c, x - 60 * u, y0 - 60 * u, x + 60 * u, y0 + 60 * u)) ui.donatShop = 1;
}

void draw_popcorn_counter(oUIState& ui, const oController& c, double p) {
    if (p >= 1) return;
    double u = ui.uis, top = top_of(), k = ui.fonts * (1 + 0.3 * ui.popcornfc);
    double rise = c.dialog != 0 ? dialog_presence(c) * (40 + top) * u : 0;
    bool balance = c.play == 0 || ui.page == 3;
    set_font(1);
    draw_text_shadowed(ui.ww + (170 * p - 60) * u, top * u - rise + (global.fontShift + 15) * k,
                       cost2kmb(balance ? global.SECURE_MONEY : global.SECURE_SCORES), k, gfx::WHITE, gfx::WHITE, 1,
                       3 * u, 2, 2);
    gfx::draw_sprite_ext(sprite_named("sPopcorn"), 0, ui.ww + (170 * p - 35) * u, (top - 15) * u - rise, 0.7 * k, 0.7 * k, 0,
                         gfx::WHITE, 1);
}

// --- the revive offer ---

struct OfferGeometry {
    // s is the scale of the whole offer, d the distance of the outer buttons from the middle.
    double s, d;
};

OfferGeometry offer_geometry(const oUIState& ui, const oController& c) {
    double base = global.SCREEN_ORIENTATION == 1 ? ui.hh : ui.ww;
    double s = base * 0.00225 * (1 - 0.4 * ui.donatShopf);
    // With the video button there are three buttons, else two, and either way 40 * s stays free
    // between their 80 * s squares. A base of 1000 gives s = 2.25 and, with three buttons, d =
    // 270.
    return {s, (c.rewardedProposed == 0 ? 120 : 60) * s};
}

bool button_tap(const oUIState& ui, const oController& c, double bx, double s) {
    return tap_in(c, bx - 40 * s, ui.h, bx + 40 * s, ui.h + 80 * s);
}

void revive_input(oUIState& ui, oController& c, const OfferGeometry& g) {
    double w = ui.w, h = ui.h, s = g.s;
    if (ui.normalUi != 0 && (button_tap(ui, c, w - g.d, s) || pad_face(1))) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        // The price is read before cornContinue goes up, so the charge equals the price this frame
        // has drawn. The payment is saved before resurrect runs.
        double price = revive_price(c.cornContinue);
        if (global.SECURE_DONAT >= price) {
            c.cornContinue += 1;
            global.SECURE_DONAT -= price;
            save();
            resurrect();
            play_nice_sound(snd::sndGoldenCorn, 0, 0);
            play_nice_sound(snd::sndFanfare, 0, 0);
        } else {
            ui.donatShop = 1;
        }
        show_golden_corn_counter(ui);
    }
    // Checked again because a purchase above may have closed the offer; No must not end a run that
    // was just bought back.
    if (c.rewarded == 0) return;
    if (ui.normalUi != 0 && c.rewardedProposed == 0 && (button_tap(ui, c, w, s) || pad_face(3))) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        hooks().services.ads_rewarded(3);
        return;  // the video's loading overlay is up from now on
    }
    // No needs a clear screen as well: under a modal (a revive video playing, the golden-corn
    // overlay) it would end the run the video or the purchase is about to save.
    bool no = button_tap(ui, c, w + g.d, s) || tap_in(c, w + 170 * s, h - 90 * s, w + 210 * s, h - 50 * s) ||
              pad_face(2) || back_key();
    if (ui.normalUi != 0 && no) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        end_game();
    }
}

void draw_revive_offer(oUIState& ui, oController& c, bool input) {
    OfferGeometry g = offer_geometry(ui, c);
    double s = g.s, A = 1 - ui.donatShopf, w = ui.w, h = ui.h;
    gfx::draw_sprite_ext(sprite_named("sUiDeathMessage"), 0, w, h, s, s, 0, gfx::WHITE, A);
    set_font(0);
    draw_text_shaded(w - 190 * s + s, h - 70 * s + s, global.TEXT[51], 0.4 * s, 0, 0, A, 0, 0);
    draw_text_shaded(w - 190 * s, h - 70 * s, global.TEXT[51], 0.4 * s, gfx::WHITE, gfx::WHITE, A, 0, 0);
    draw_text_shaded(w - 135 * s, h - 35 * s, global.TEXT[52], 0.3 * s, 0, 0, A, 0, 0);
    struct Button {
        double x;
        int frame, caption;
        bool shown;
    };
    const Button buttons[3] = {{w - g.d, 0, 53, true}, {w, 1, 54, c.rewardedProposed == 0}, {w + g.d, 0, 100, true}};
    for (const Button& b : buttons) {
        if (!b.shown) continue;
        gfx::draw_sprite_ext(sprite_named("sUiDeathButton"), b.frame, b.x, h + 40 * s - 40 * s, s, s, 0, gfx::WHITE, A);
        if (b.caption == 100)
            draw_text_shaded(b.x, h + 40 * s, global.TEXT[100], 0.3 * s, 0, 0, A, 1, 1);
        else
            draw_text_shaded(b.x, h + 11 * s, global.TEXT[b.caption], 0.3 * s, 0, 0, A, 1, 0);
    }
    draw_text_shaded(w - g.d - 10 * s, h + 45 * s, cost2kmb(revive_price(c.cornContinue)), 0.5 * s, GOLD_TOP,
                     GOLD_BOTTOM, A, 1, 0);
    if (gfx::surface_exists(to_int(ui.cornsurf)))
        gfx::draw_surface_ext(to_int(ui.cornsurf), w - g.d + 10 * s, h + 45 * s, s / 2, s / 2, 0,
                              gfx::WHITE, A);
    if (input) revive_input(ui, c, g);
    // Sounds once per offer; draw_adrenaline_ui clears the flag when no offer is up.
    if (c.rewarded != 0 && ui.deathMessageSnd == 0) {
        play_nice_sound(snd::sndAlert, 0, 0);
        ui.deathMessageSnd = 1;
    }
}

}  // namespace

// The first revive costs 2, the next 4, then 8. Both the drawn price and the charge come from
// here.
double revive_price(double corn_continue) { return std::pow(2.0, corn_continue + 1); }

void draw_adrenaline_ui(oUIState& ui) {
    oController* c = rt::first<oController>();
    if (!c) return;
    // Compared before the frame number is stored; the other way round no call would count as the
    // first.
    bool input = ui.hudInputFrame != frame_number();
    ui.hudInputFrame = frame_number();
    if (ui.enabled != 0 && c->moveIntro != 0) {
        draw_menu_group(ui, *c);
        draw_play_group(ui, *c);
        double g = 1, p = 1;
        hud_counter_factors(ui, *c, g, p);
        draw_golden_counter(ui, *c, g, input);
        draw_popcorn_counter(ui, *c, p);
        if (c->rewarded != 0) draw_revive_offer(ui, *c, input);
        else ui.deathMessageSnd = 0;
        if (ui.donatShopf > 0) draw_donat_shop(ui, input);
    }
    // Stands outside the enabled test, so the pause menu draws even with the rest of the HUD off.
    if (ui.pauseblack > 0) draw_pause_menu(ui, input);
    // With the HUD off the offer is neither drawn nor answered, so the run ends instead of hanging
    // on it.
    if (ui.enabled == 0 && c->rewarded != 0) end_game();
}

void hud_revive_step(oUIState& ui) {
    const oController* c = rt::first<oController>();
    bool run = c && c->play != 0;
    // Reaches 1 after 20 units of TA and returns equally fast; without a controller it returns.
    ui.deathCorns = std::clamp(ui.deathCorns + (run && hero_dead() ? 0.05 : -0.05) * global.TA, 0.0, 1.0);
    ui.deathCornsF = std::sin(ui.deathCorns * PI / 2);
}

void hud_gold_show_timer(oUIState& ui) {
    if (ui.cheesexf > 0) {
        ui.cheesexf += global.FTA;
        if (ui.cheesexf >= 2) ui.cheesexf = 0;
    }
    // Rises over the first 0.5, holds at 1 until 1.5 and falls to 0 at 2. At 0.25 the inner value
    // is 0.5 and the result 0.71.
    ui.cheesexfc = ui.cheesexf > 0 ? std::sin(std::min((1 - std::fabs(ui.cheesexf - 1)) * 2, 1.0) * PI / 2) : 0;
}
