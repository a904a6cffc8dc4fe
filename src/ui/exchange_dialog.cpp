/*
 * Prices, draws and answers an offer to swap golden corn for missing popcorn. The step moves one
 * open factor up or down according to pbm, and the draw derives rate, cost, zoom and opacity from
 * current state, so no price is stored. One placement object serves the pictures and the hit
 * tests, which keeps the tap areas with the buttons while the dialog grows. Taps are answered
 * after drawing, and a paid swap is handed on by raising triggerBuyButton.
 */
#include "ui/exchange_dialog.hpp"

#include "assets/names.hpp"
#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/colors.hpp"
#include "ui/badges.hpp"
#include "ui/hud_common.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int SOUND_CONFIRM = snd::sndConfirm;
constexpr int PLATE = spr::sSkyStrip, FRAME = spr::sCardFrame, BUTTON_FRAME = spr::sSmallButtonFrame;
// The dialog's full width in its own units. Dividing by it turns a pixel width into the scale:
// with ww 800 and hh 600 the smaller side gives 450 pixels, about 1.004 pixels per unit at zoom 1.
constexpr double WIDTH = 448;
constexpr double INLAY_SHADE = 0.6;
// Each is left, top, width and height in units from the centre, in step with the plates below.
// INLAY_NO covers 36 to 164 across and 40 to 112 down, the same corners that answer tests for No.
constexpr double INLAY_BAND[4] = {-224, -128, 448, 48}, INLAY_YES[4] = {-164, 40, 128, 72},
                 INLAY_NO[4] = {36, 40, 128, 72};

// Converts dialog units to pixels around the centre: with w 400 and s 0.5, unit -224 lands at 288.
struct Place {
    double w, h, s;  // the screen centre and the scale of one unit
    double x(double u) const { return w + u * s; }
    double y(double v) const { return h + v * s; }
    // Takes two opposite corners, unlike plate, which takes a corner and a size.
    bool tapped(const oController& c, double x1, double y1, double x2, double y2) const {
        return tap_in(c, x(x1), y(y1), x(x2), y(y2));
    }
};

// Stretches the whole sprite over w by h units from its top-left corner (x, y). The scale is the
// wanted pixels divided by the sprite's own, so a missing sprite has to leave before the division.
void plate(const Place& p, double x, double y, double w, double h, int top, int bottom, double a) {
    if (!gfx::sprite_exists(PLATE)) return;
    double sw = gfx::sprite_width(PLATE), sh = gfx::sprite_height(PLATE);
    gfx::draw_sprite_general(PLATE, 0, 0, 0, sw, sh, p.x(x), p.y(y), w * p.s / sw, h * p.s / sh, 0,
                             gfx::Corners::vertical(top, bottom), a);
}

struct Colours {
    int c1, c2, pale;
};

// The offer line "Buy <amount> <popcorn> for <cost> <corn> ?", centred on y = -20.
void draw_offer(const oUIState& ui, const Place& p, const Colours& k, double cost, double a) {
    const double s = p.s, ts = 0.6 * s, gap = 12 * s;
    // Entries 2 and 5 are pictures, not words; both loops pick them out by index, so the three
    // arrays and the loops must change together.
    const std::string words[7] = {global.TEXT[167], cost2kmb(ui.popcornBuyAmount), "", global.TEXT[169],
                                  cost2kmb(cost), "", "?"};
    const bool number[7] = {false, true, false, false, true, false, false};
    double widths[7];
    // Four has to equal the number of true entries in gap_after, or the line is no longer centred.
    double line = 4 * gap;  // the gaps between the two phrases' parts
    for (int i = 0; i < 7; ++i) {
        // A picture's slot is its drawn scale times a nominal size. The corn gets 0.5 * 58 = 29
        // units although it is drawn 32 wide, so it reaches 1.5 units past its slot on both sides.
        if (i == 2) widths[i] = 0.4 * s * 64;
        else if (i == 5) widths[i] = 0.5 * s * 58;
        else widths[i] = gfx::text_width(words[i]) * ts;
        line += widths[i];
    }
    // Gaps stand after "Buy", after the popcorn icon, after "for" and after the corn picture.
    const bool gap_after[7] = {true, false, true, true, false, true, false};
    double x = p.w - line / 2, y = p.y(-20);
    for (int i = 0; i < 7; ++i) {
        double mid = x + widths[i] / 2;
        if (i == 2) {
            gfx::draw_sprite_ext(sprite_named("sPopcorn"), 0, mid, y, 0.4 * s, 0.4 * s, 0, gfx::WHITE, a);
        } else if (i == 5) {
            // Without the surface the slot stays blank but keeps its width, so the words do not
            // move.
            int corn = static_cast<int>(ui.cornsurf);
            if (gfx::surface_exists(corn))
                gfx::draw_surface_ext(corn, mid - 32 * 0.5 * s, y - 32 * 0.5 * s, 0.5 * s, 0.5 * s, 0, gfx::WHITE, a);
        } else {
            draw_text_shadowed(mid, y + global.fontShift * ts, words[i], ts, number[i] ? gfx::WHITE : k.c1, k.pale, a,
                               2 * s);
        }
        x += widths[i] + (gap_after[i] ? gap : 0);
    }
}

void draw_dialog(const oUIState& ui, const Place& p, double cost, double rate, double a) {
    const double G = global.GTA, s = p.s;
    const Colours k{make_color_hsv_old(-G, 127, 255), make_color_hsv_old(-G - 35, 200, 225),
                    make_color_hsv_old(-G - 35, 100, 225)};
    const int band_top = make_color_hsv_old(G + 24, 220, 255), band_bottom = make_color_hsv_old(G + 14, 130, 127);
    plate(p, -224, -80, 448, 208, make_color_hsv_old(1.3 * G, 190, 127), make_color_hsv_old(G, 230, 63), a);
    plate(p, -224, -128, 448, 48, band_top, band_bottom, a);
    plate(p, -164, 40, 128, 72, band_top, band_bottom, a);
    plate(p, 36, 40, 128, 72, band_top, band_bottom, a);
    // The bright header band and buttons are shaded down where their captions stand, so the
    // pale captions read whatever the hue cycle has reached.
    for (const double* r : {INLAY_BAND, INLAY_YES, INLAY_NO})
        plate(p, r[0], r[1], r[2], r[3], gfx::BLACK, gfx::BLACK, INLAY_SHADE * a);
    // The card frame lies on its side: turned a quarter, its top-left corner is bottom left.
    if (gfx::sprite_exists(FRAME))
        gfx::draw_sprite_general(FRAME, 0, 0, 0, 256, 448, p.x(-224), p.y(128), s, s, 90,
                                 gfx::Corners::vertical(k.c1, k.c2), a);
    // The cross is 50 units wide, centred on (205, -102.5). Its tap area in answer has the same
    // width and reaches 2.5 units further up and down.
    gfx::draw_sprite_general(sprite_named("sUiCloseWindow"), 0, 0, 0, 64, 64, p.x(205 - 25), p.y(-102.5 - 25), 50 * s / 64,
                             50 * s / 64, 0, gfx::Corners::vertical(k.c1, k.c2), a);
    for (double bx : {-100.0, 100.0})
        if (gfx::sprite_exists(BUTTON_FRAME))
            gfx::draw_sprite_general(BUTTON_FRAME, 0, 0, 0, 128, 72, p.x(bx - 64), p.y(40), s, s, 0,
                                     gfx::Corners::vertical(k.c1, k.c2), a);

    // The font must be chosen before text is measured: both the header's fit and the layout in
    // draw_offer depend on it.
    set_font(1);
    const std::string& header = global.TEXT[104];
    double hw = gfx::text_width(header);
    // Shrinks a long header to 345 units: one measuring 690 gets 0.5 instead of 0.6. An empty
    // width falls back to 0.6 rather than dividing by zero.
    double hs = std::min(0.6, hw > 0 ? 345 / hw : 0.6) * s;
    // Anchored at its left edge, so at most 345 units from -206 end at 139, clear of the cross
    // that begins at 180.
    draw_text_shadowed(p.x(-206), p.y(-101) + global.fontShift * hs, header, hs, k.c1, k.c2, a, 2 * s, 0, 1);
    draw_offer(ui, p, k, cost, a);
    const double cs = 0.75 * s;
    // The x values are the button centres: -100 is midway between -164 and -36.
    const struct {
        double x;
        int text;
    } captions[2] = {{-100, 199}, {100, 100}};
    for (const auto& cap : captions) {
        draw_text_shaded(p.x(cap.x) + 2 * s, p.y(76) + 2 * s + global.fontShift * cs, global.TEXT[cap.text], cs, 0, 0,
                         0.3 * a);
        draw_text_shaded(p.x(cap.x), p.y(76) + global.fontShift * cs, global.TEXT[cap.text], cs, gfx::WHITE, k.c1, a);
    }
    if (global.DEVMODE != 0)
        draw_text_shaded(p.x(0), p.y(200), number_text(rate), 0.5 * s, gfx::WHITE, gfx::WHITE, a);
}

// Works only on a fully open dialog with no overlay above it. The exact test against 1 relies on
// exchange_dialog_step snapping the factor.
void answer(oUIState& ui, oController& c, const Place& p, double cost) {
    if (ui.donatShop != 0 || ui.pbmf != 1 || c.mediumtap == 0) return;
    if (p.tapped(c, -164, 40, -36, 112)) {
        if (global.SECURE_DONAT < cost) {
            // Short of golden corn as well: the golden-corn overlay takes the dialog's place.
            ui.donatShop = 1;
            ui.pbm = 0;
            return;
        }
        // The balance was compared with the cost above, so this cannot take it below zero.
        global.SECURE_DONAT -= cost;
        global.SECURE_MONEY += ui.popcornBuyAmount;
        // The page is clamped because it is used as an index into pageName.
        anal_event_ext("Corn to popcorn", ui.pageName[std::clamp(static_cast<int>(ui.page), 0, UI_PAGES - 1)],
                       exchange_label(ui), cost);
        show_golden_corn_counter(ui);
        update_menu_avaliable();
        // The next step then lowers pbmf below 1, and the guard at the top turns further taps away
        // while the dialog fades.
        ui.pbm = 0;
        ui.triggerBuyButton = 1;
        play_nice_sound(SOUND_CONFIRM, 0, 0);
    } else if (p.tapped(c, 36, 40, 164, 112) || p.tapped(c, 180, -130, 230, -75)) {
        play_nice_sound(SOUND_CONFIRM, 0, 0);
        ui.pbm = 0;
    }
}

}  // namespace

// Six times the level's money divided by 173: a formula value of 1730 gives a rate of 60.
double exchange_rate(double level) { return formula_money_for_level(level) / 173 * 3 * 2; }

double exchange_cost(double missing, double rate) {
    // Written as a negation so that a NaN rate is caught together with zero and negative ones.
    if (!(rate > 0)) return 1;
    // Rounds up so the corn covers the whole shortfall: 100 missing at a rate of 60 costs 2.
    return std::max(1.0, std::ceil(missing / rate));
}

// Without a controller the Lab page falls to the mate label, and without a hero the pot is
// reported as 0.
std::string exchange_label(const oUIState& ui) {
    const oController* c = rt::first<oController>();
    if (ui.page == PAGE_LAB) {
        if (c && c->spage == 1) return "U" + number_text(ui.upgradeSelected);
        return "M" + number_text(ui.mateSelected);
    }
    const oHero* hero = rt::first<oHero>();
    return number_text(hero ? hero->skin : 0);
}

// Opening takes about 20 steps at TA 1 and closing about 10.
void exchange_dialog_step(oUIState& ui) {
    double TA = global.TA;
    if (ui.pbm == 1) {
        ui.pbmf = std::min(ui.pbmf + 0.05 * TA, 1.0);
        // Repeated additions of 0.05 may stop a hair short of 1, and answer compares for equality.
        if (ui.pbmf > 1 - 1e-9) ui.pbmf = 1;
    } else {
        ui.pbmf = std::max(ui.pbmf - 0.1 * TA, 0.0);
        if (ui.pbmf < 1e-9) ui.pbmf = 0;
    }
    ui.pbmfc = std::sin(ui.pbmf * PI / 2);
}

void draw_exchange_dialog(oUIState& ui) {
    oController* c = rt::first<oController>();
    if (ui.pbmf <= 0) return;
    double rate = exchange_rate(global.SECURE_LEVEL);
    double cost = exchange_cost(ui.popcornBuyAmount, rate);
    // Opening follows the bounce curve, closing shrinks evenly from full to half size: a factor of
    // 0.5 gives a zoom of 0.75.
    double z = ui.pbm == 1 ? func_bounce(ui.pbmf) : 0.5 + 0.5 * ui.pbmf;
    // The bounce also drives opacity while opening, so it is capped at 1 in case the curve goes
    // higher.
    double a = ui.pbm == 1 ? std::min(z, 1.0) : ui.pbmf;
    Place p{ui.w, ui.h, std::min(0.75 * ui.ww, 0.75 * ui.hh) * z / WIDTH};
    draw_dialog(ui, p, cost, rate, a);
    // Uses the same placement and cost that were just drawn, so the player pays the price on
    // screen.
    if (c) answer(ui, *c, p, cost);
}
