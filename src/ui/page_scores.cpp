/*
 * Draws the end-of-run page and answers its buttons in the same pass. draw_page_scores walks the
 * ROWS table once a frame: each row that is shown gets its size from control_scale, is painted by
 * draw_control, and only then is tested by pressed, whose hit leads to act. Because the test uses
 * the size just drawn, the touch band follows the plate. What a row looks like and does depends
 * mostly on c.play: non-zero means the run can go on, zero means it is over, which brings in Exit
 * and turns Continue into Replay.
 */
#include "ui/page_scores.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/run_control.hpp"
#include "gameplay/effects.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/random.hpp"
#include "render/colors.hpp"
#include "ui/hud_common.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int GOLD_TOP = 15007743, GOLD_BOTTOM = 54271;

enum class Control { double_score, share, go_on, exit, upgrades };

struct Row {
    // y is multiplied by uis when drawn, while the bands are multiplied by the control's own scale
    // b. The two line up once b equals uis, which is where an unpressed control settles at fc = 1.
    Control control;
    double y, band0, band1;  // plate centre and touch band, from h in units of b
    int caption;
};

// Drawing and testing order.
const Row ROWS[] = {
    {Control::double_score, 0, -50, 50, 166}, {Control::share, 110, 70, 150, 165},
    {Control::go_on, 210, 170, 250, 106},     {Control::exit, 413, 370, 450, 144},
    {Control::upgrades, 310, 270, 350, 82},
};

// Unpressed plates grow from 0.7 to full size as the page opens. A pressed Double! or Share
// wobbles elastically in place, while a pressed Continue or Upgrades swells from 1 to 1.4 as fc
// falls back to 0, so the chosen button stands out against the shrinking others.
double control_scale(const oUIState& ui, Control k, double fc) {
    double u = ui.uis;
    switch (k) {
        case Control::double_score:
        case Control::share: {
            int i = k == Control::share ? 1 : 0;
            return ui.fancyButtonF[i] > 0 ? u * func_elastic(1 - ui.fancyButtonFc[i]) : u * (0.7 + 0.3 * fc);
        }
        case Control::go_on:
        case Control::upgrades: {
            int i = k == Control::go_on ? 2 : 3;
            return ui.fancyButtonF[i] > 0 ? u * (1.4 - 0.4 * fc) : u * (0.7 + 0.3 * fc);
        }
        case Control::exit: return u * (0.5 + 0.5 * fc);
    }
    // Reached by no enumerator, since each case above returns; it only gives the function a value
    // on the remaining path.
    return u;
}

// A hidden control is skipped before pressed is called, so its pad button is dead too: pad face 2
// does nothing here while the run can still go on.
bool shown(const oUIState& ui, const oController& c, Control k) {
    if (k == Control::double_score) return ui.x2Button != 0;
    if (k == Control::exit) return c.play == 0;
    return true;
}

// The band is 140 b to each side of the centre, half of the 280 wide plate. The back key has one
// meaning at a time: Continue while c.play is set, otherwise Exit, which is shown only then.
bool pressed(const oUIState& ui, const oController& c, const Row& r, double b) {
    bool tap = tap_in(c, ui.w - 140 * b, ui.h + r.band0 * b, ui.w + 140 * b, ui.h + r.band1 * b);
    switch (r.control) {
        case Control::go_on: return tap || pad_face(1) || (c.play != 0 && back_key());
        case Control::exit: return tap || pad_face(2) || back_key();
        case Control::upgrades: return tap || pad_face(3);
        default: return tap;
    }
}

void act(oUIState& ui, oController& c, Control k) {
    // Built before the switch, because continue_playing is called in some cases and the event
    // should name the state in which the button was pressed.
    const std::string category = std::string("End game button ") + (c.play != 0 ? "continue" : "end");
    switch (k) {
        case Control::double_score:
            play_nice_sound(snd::sndConfirm, 0, 0);
            // The event is sent only when the call returns 1; the button's animation starts
            // whatever the result.
            if (hooks().services.ads_rewarded(1) == 1) anal_event(category, "Double");
            ui.fancyButtonF[0] = 1;
            break;
        case Control::share:
            play_nice_sound(snd::sndConfirm, 0, 0);
            ui.page = 9;
            ui.buttonPage = 9;
            ui.fancyButtonF[1] = 1;
            anal_event_ext(category, "Share", c.shareReward != 0 ? "Reward" : "No", 0);
            break;
        case Control::go_on: {
            // Kept from before continue_playing for the same reason as the category, since it
            // picks the event's text afterwards.
            bool in_run = c.play != 0;
            play_nice_sound(snd::sndConfirm, 1, 0);
            ui.fancyButtonF[2] = 1;
            // Set before continue_playing; this flag is what sets Replay apart from Exit, which
            // makes the same call without it.
            if (!in_run) c.playAgain = 1;
            continue_playing();
            anal_event(in_run ? category : "End game button end", in_run ? "Continue" : "Replay");
            break;
        }
        case Control::exit:
            play_nice_sound(snd::sndConfirm, 1, 0);
            continue_playing();
            anal_event("End game button end", "Exit");
            break;
        case Control::upgrades:
            ui.page = 3;
            ui.buttonPage = 3;
            ui.playLab = 1;
            anal_event(category, "Upgrades");
            ui.fancyButtonF[3] = 1;
            c.spage = 1;
            play_nice_sound(snd::sndConfirm, 1, 0);
            break;
    }
}

// The icon on a plate's left: the video (pulsing, a new hue every frame), share, replay
// (turning clockwise) or the LAB icon.
void draw_icon(const oUIState& ui, const oController& c, Control k, double x, double y, double b, const MenuColours& m,
               double alpha) {
    double g = global.GTA;
    switch (k) {
        case Control::double_score: {
            // The scale swings 5% around 0.5 b, between 0.475 b and 0.525 b. The offsets of 64 p
            // and 53.5 p are half the 128 by 107 part, so the icon pulses about its centre.
            double p = 0.5 * b * (1 + 0.05 * std::sin(0.3 * g));
            int top = make_color_hsv_old(sys::random(255), 100, 255);
            gfx::draw_sprite_general(spr::sVideoIcon, 0, 0, 0, 128, 107, x - 64 * p, y - 53.5 * p, p, p, 0,
                                     gfx::Corners::vertical(top, m.c4), alpha);
            break;
        }
        case Control::share: gfx::draw_sprite_ext(spr::sShareIcon, 0, x, y, 0.5 * b, 0.5 * b, 0, gfx::WHITE, alpha); break;
        case Control::go_on:
            // Continue has no icon; only Replay gets one.
            if (c.play == 0)
                gfx::draw_sprite_ext(sprite_named("sUiButtonIcons"), 1, x + 40 * b - 40 * b, y, 0.5 * b, 0.5 * b, -4 * g,
                                     merge_colour(m.c3, gfx::WHITE, 0.25 + 0.25 * std::sin(0.4 * g)), alpha);
            break;
        case Control::upgrades:
            gfx::draw_sprite_ext(spr::sBarLab, 0.3 * g, x, y, 0.5 * b, 0.5 * b, 0, gfx::WHITE, alpha);
            if (ui.updateAvaliable[2] > 0) {
                gfx::draw_sprite_ext(sprite_named("sUiNotification"), 0, x + 25 * b, y - 25 * b, 0.5 * b, 0.5 * b, 0, 255, alpha);
                draw_text_shaded(x + 25 * b, y - 25 * b, cost2kmb(ui.updateAvaliable[2]), 0.3 * b, gfx::WHITE,
                                 gfx::WHITE, alpha);
            }
            break;
        case Control::exit: break;
    }
}

void draw_control(const oUIState& ui, const oController& c, const Row& r, double b, double fc, const MenuColours& k) {
    double x = ui.w, y = ui.h + r.y * ui.uis;
    const std::string& cap = r.control == Control::go_on && c.play == 0 ? global.TEXT[164] : global.TEXT[r.caption];
    // Exit is bare text without plate or icon, so it returns before the plate is drawn.
    if (r.control == Control::exit) {
        draw_text_shaded(x, y + global.fontShift * 0.75 * b, cap, 0.75 * b, gfx::WHITE, k.c3, fc);
        return;
    }
    draw_plate(x, y, 280, r.control == Control::double_score ? 100 : 80, b, k.c1, k.c2, k.c3, k.c4, fc);
    draw_icon(ui, c, r.control, x - 90 * b, y, b, k, fc);
    if (r.control == Control::double_score) {
        double tw = gfx::text_width(cap);
        // The caption shrinks to 100 units but is never larger than 0.8: a width of 200 gives 0.5,
        // a width of 100 stays at 0.8. The test for tw > 0 keeps an empty caption from dividing by
        // zero.
        draw_text_shaded(x + 30 * b, y - 20 * b, cap, std::min(0.8, tw > 0 ? 100 / tw : 0.8) * b, gfx::WHITE, k.c3, fc);
        // The doubled amount and a popcorn icon at 0.6 of its size, centred together.
        const std::string twice = cost2kmb(2 * ui.scores);
        // The group is the text, a gap of 10 and a 64 wide icon, each at its scale. For a text
        // width of 50 that is 30 b + 6 b + 23.04 b = 59.04 b, so it starts 29.52 b left of its
        // centre.
        const double ts = 0.6 * b, icon = 0.6 * ts, group = gfx::text_width(twice) * ts + 10 * ts + 64 * icon;
        const double left = x + 30 * b - group / 2;
        draw_text_shaded(left + gfx::text_width(twice) * ts / 2, y + 25 * b, twice, ts, gfx::WHITE, k.c3, fc);
        gfx::draw_sprite_ext(sprite_named("sPopcorn"), 0, left + group - 32 * icon, y + 25 * b, icon, icon, 0, gfx::WHITE, fc);
        return;
    }
    std::string text = r.control == Control::upgrades ? string_from_upper_super(cap) : cap;
    // With a reward on offer the Share caption moves up 15 units and gets 40 instead of 60 in
    // height, leaving room for the "+5" below it.
    double up = r.control == Control::share && c.shareReward != 0 ? 15 * ui.uis : 0;
    draw_text_form(x + 35 * b, y - up, text, 0.75 * b, gfx::WHITE, k.c3, fc, 150 * b, (up > 0 ? 40 : 60) * b);
    if (up > 0) draw_text_shaded(x + 35 * b, y + 20 * b, "+5", 0.5 * b, GOLD_TOP, GOLD_BOTTOM, fc);
}

}  // namespace

void draw_page_scores(oUIState& ui) {
    oController* c = rt::first<oController>();
    if (!c || ui.pagef[6] <= 0) return;
    double fc = ui.pagefc[6], u = ui.uis;
    // Copied only while this is the current page, so the number stays as it was during the closing
    // fade even if the run's score changes meanwhile.
    if (ui.page == 6) ui.scores = global.SECURE_SCORES;
    gfx::draw_rectangle_colour(0, 0, ui.ww, ui.hh, gfx::Corners::all(gfx::BLACK), false, 0.6 * fc);
    MenuColours k = menu_colours(200);
    set_font(1);
    // The heading and score start at 1.7 and settle at 1.2 as the page opens.
    double ts = u * (1.7 - 0.5 * fc);
    draw_text_shadowed(ui.w, 0.33 * ui.hh, global.TEXT[ui.newHighscore != 0 ? 163 : 162], ts, k.c3, k.c4, fc, 2 * ts,
                       1, 2);
    std::string score = cost2kmb(ui.scores);
    // The popcorn is drawn at 0.6 of its 64 units with a gap of 10, so it adds 48.4 ts to the
    // text's width; the pair is centred as one.
    double sw = gfx::text_width(score) * ts, icon = (0.6 * 64 + 10) * ts;
    double left = ui.w - (sw + icon) / 2;
    draw_text_shadowed(left, 0.39 * ui.hh + global.fontShift * ts, score, ts, gfx::WHITE, gfx::WHITE, fc, 2 * ts, 0, 1);
    gfx::draw_sprite_ext(sprite_named("sPopcorn"), 0, left + sw + 10 * ts + 0.3 * 64 * ts, 0.39 * ui.hh, 0.6 * ts, 0.6 * ts, 0,
                         gfx::WHITE, fc);
    // Every control waits for a clear screen: under the "Double!" video or another modal a
    // press would clear the run score the video is about to double.
    // Once a control has left the page, the rest of the frame's drawing answers nothing.
    bool live = ui.pagef[6] == 1 && ui.normalUi != 0 && ui.page == 6;
    for (const Row& r : ROWS) {
        if (!shown(ui, *c, r.control)) continue;
        double b = control_scale(ui, r.control, fc);
        draw_control(ui, *c, r, b, fc, k);
        if (live && pressed(ui, *c, r, b)) {
            act(ui, *c, r.control);
            live = false;  // one control a frame: the first press leaves the page
        }
    }
}
