/*
 * Runs the ability roulette and the level title card as a state machine kept in oUIState. The step
 * function moves the clocks and states; the draw layers read them, but also answer taps and change
 * the state themselves. abilitiesRoulette goes from 1 (spinning, offer open) to 2 (reels
 * stopping), 3 (fading out) and 4 (one step of clean-up), then back to 0; declining goes from 1
 * straight to 3. Dealt abilities wait in abilitiesListSpin until an accepted choice copies them.
 * The card's clock stands still until the state is 0, so a title may be started early.
 */
#include "ui/hud_title.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/run_control.hpp"
#include "gameplay/effects.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/random.hpp"
#include "render/colors.hpp"
#include "ui/hud_common.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int GOLD_TOP = 15007743, GOLD_BOTTOM = 54271;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void take_dealt(oController& c) { c.abilitiesList = c.abilitiesListSpin; }

double dealt_id(const oController& c, size_t i) { return i < c.abilitiesListSpin.size() ? c.abilitiesListSpin[i] : 0; }

// Scale of one offer button. A running press animation replaces the resting size, then the choice
// is applied on top: k runs from 1 to 0 after a choice, so the chosen button grows to 1.4 times
// and the others shrink to half. At k = 0.5 that is 1.2 against 0.75.
double button_scale(const oUIState& ui, int slot, double rest, int choice) {
    double b = ui.fancyButtonF[slot] > 0 ? ui.uis * func_elastic(1 - ui.fancyButtonFc[slot]) : ui.uis * rest;
    if (ui.abilitiesRouletteButton != 0) {
        double k = ui.abilitiesRouletteButtonScale;
        b *= ui.abilitiesRouletteButton == choice ? 1.4 - 0.4 * k : 0.5 + 0.5 * k;
    }
    return b;
}

bool region(const oController& c, double x, double y, double b) {
    return tap_in(c, x - 140 * b, y - 40 * b, x + 140 * b, y + 40 * b);
}

// The three offers of level 6 on: golden corn, video, or no abilities.
void draw_offer(oUIState& ui, oController& c, const MenuColours& k) {
    double u = ui.uis, w = ui.w, h = ui.h, a = ui.abilitiesRouletteF * ui.abilitiesRouletteButtonScale;
    double rest = 0.7 + 0.3 * ui.abilitiesRouletteF;
    // Animation slot and choice number differ: corn is slot 1 and choice 1, video slot 0 and
    // choice 2, declining slot 2 and choice 3. The taps below use the same pairs.
    double bc = button_scale(ui, 1, rest, 1), bv = button_scale(ui, 0, rest, 2), bn = button_scale(ui, 2, rest, 3);
    set_font(1);
    draw_plate(w, h + 150 * u, 280, 80, bc, k.c1, k.c2, k.c3, k.c4, a);
    {
        // The price, the golden corn and "BUY", left to right, centred as one group.
        const std::string price = "10", buy = global.TEXT[152];
        const double ts = 0.75 * bc, pw = gfx::text_width(price) * ts, bw = gfx::text_width(buy) * ts;
        const double left = w - (pw + bw + 42 * bc) / 2, y = h + 150 * u;
        draw_text_shaded(left + pw / 2, y, price, ts, GOLD_TOP, GOLD_BOTTOM, a);
        if (gfx::surface_exists(static_cast<int>(ui.cornsurf)))
            gfx::draw_surface_ext(static_cast<int>(ui.cornsurf), left + pw + 21 * bc - 19.2 * bc, y - 19.2 * bc, 0.6 * bc,
                                  0.6 * bc, 0, gfx::WHITE, a);
        draw_text_shaded(left + pw + 42 * bc + bw / 2, y, buy, ts, GOLD_TOP, GOLD_BOTTOM, a);
    }
    draw_plate(w, h + 250 * u, 280, 80, bv, k.c1, k.c2, k.c3, k.c4, a);
    double pulse = 0.5 * bv * (1 + 0.05 * std::sin(0.3 * global.GTA));
    gfx::draw_sprite_general(spr::sVideoIcon, 0, 0, 0, 128, 107, w - 130 * bv, h + 250 * u - 27 * pulse, pulse, pulse, 0,
                             gfx::Corners::vertical(make_color_hsv_old(sys::random(255), 100, 255), k.c4), a);
    const std::string& cap = global.TEXT[66];
    double tw = gfx::text_width(cap);
    draw_text_shaded(w + 40 * bv, h + 250 * u, cap, std::min(0.8, tw > 0 ? 130 / tw : 0.8) * bv, gfx::WHITE, k.c3, a);
    draw_plate(w, h + 350 * u, 280, 80, bn, k.c1, k.c2, k.c3, k.c4, a);
    double th = gfx::text_height(global.TEXT[109]);
    draw_text_shaded(w, h + 350 * u, global.TEXT[109], bn * std::min(th > 0 ? 65 / th : 1, 1.0), gfx::WHITE, k.c3, a);

    // Taps wait for the full fade-in. Comparing with exactly 1 works because hud_title_step clamps
    // the fade with std::min.
    if (ui.normalUi == 0 || ui.abilitiesRoulette != 1 || ui.abilitiesRouletteF != 1) return;
    if (region(c, w, h + 250 * u, bv)) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        // A started video only marks the choice. The reels keep spinning until
        // roulette_video_granted runs or hud_title_step takes the choice back.
        if (hooks().services.ads_rewarded(4) == 1) {
            anal_event("Slots ebanye", "Watch");
            ui.abilitiesRouletteButton = 2;
        }
        ui.fancyButtonF[0] = 1;
    } else if (region(c, w, h + 150 * u, bc)) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        ui.fancyButtonF[1] = 1;
        if (global.SECURE_DONAT >= 10) {
            // The amount must stay equal to the "10" drawn on the plate. The balance is saved at
            // once, and the abilities are taken now although the reels still have to stop.
            global.SECURE_DONAT -= 10;
            save();
            roulette_start_stopping(ui);
            play_nice_sound(snd::sndGoldenCorn, 0, 0);
            play_nice_sound(snd::sndFanfare, 0, 0);
            anal_event("Slots ebanye", "Buy");
            ui.abilitiesRouletteButton = 1;
            take_dealt(c);
        } else {
            ui.donatShop = 1;
            anal_event("Slots ebanye", "Not enough");
        }
        show_golden_corn_counter(ui);
    } else if (region(c, w, h + 350 * u, bn)) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        ui.fancyButtonF[2] = 1;
        anal_event("Slots ebanye", "No");
        ui.abilitiesRouletteButton = 3;
        ui.abilitiesRoulette = 3;
    }
}

// The confirm button that ends the roulette, standing where the video plate was and sharing its
// animation slot 0. It grows with the scale of the third reel, the last to stop, so nothing can be
// confirmed while a reel still turns.
void draw_cool(oUIState& ui, oController& c, const MenuColours& k) {
    double sc = ui.abilitiesRouletteScale[2];
    if (sc <= 0) return;
    double u = ui.uis, w = ui.w, y = ui.h + 250 * u;
    double b = ui.fancyButtonF[0] > 0 ? u * func_elastic(1 - ui.fancyButtonFc[0]) : u * (0.7 + 0.3 * sc);
    double a = sc * ui.abilitiesRouletteF;
    draw_plate(w, y, 280, 80, b, k.c1, k.c2, k.c3, k.c4, a);
    set_font(1);
    draw_text_shaded(w, y + global.fontShift * 0.75 * b, global.TEXT[44], 0.75 * b, gfx::WHITE, k.c3, a);
    // State 2 is required so that a second tap during the fade-out is ignored. After a purchase or
    // a video the copy repeats the earlier one; up to level 5 it is the one that counts.
    if (ui.normalUi != 0 && ui.abilitiesRoulette == 2 && region(c, w, y, b)) {
        play_nice_sound(snd::sndConfirm, 0, 0);
        ui.fancyButtonF[0] = 1;
        ui.abilitiesRoulette = 3;
        play_nice_sound(snd::sndFanfare, 0, 0);
        take_dealt(c);
    }
}

// Name above and description below a stopped reel; sc is that reel's scale, and 0 means it still
// turns. Names are TEXT[id] and descriptions TEXT[11 + id], so ids 0 to 10 keep the two ranges
// apart.
void draw_reel_texts(const oUIState& ui, double x, double id, double sc, double a) {
    if (sc <= 0) return;
    double u = ui.uis, k = 0.5 + 0.5 * std::sin(sc * PI / 2), al = sc * a;
    int i = to_int(id);
    const std::string& desc = global.TEXT[11 + i];
    set_font(1);
    gfx::TextStyle st;
    st.sep = 50;
    // The wrap width is in unscaled text units: at k = 1 it is 320, which drawn at 0.4 is 128. A
    // single long word can still be wider, so the measured width may shrink the text further: 400
    // gives 160, and the scale falls from 0.4 to 0.32.
    st.width = 128 / (0.4 * k);
    double bw = gfx::text_width_styled(desc, st) * 0.4 * u * k;
    double ds = 0.4 * u * k * (bw > 128 * u ? 128 * u / bw : 1);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::top);
    st.xscale = st.yscale = ds;
    st.use_colours = true;
    st.alpha = al;
    st.colours = gfx::Corners::all(gfx::BLACK);
    gfx::draw_text_styled(x + 2 * u, ui.h - 60 * u + 2 * u, desc, st);
    st.colours = gfx::Corners::all(gfx::WHITE);
    gfx::draw_text_styled(x, ui.h - 60 * u, desc, st);
    MenuColours c = menu_colours(127);
    const std::string& name = global.TEXT[i];
    double nw = gfx::text_width(name);
    double ns = std::min(0.6 * u * k, nw > 0 ? 128 * u / nw : 0.6 * u * k);
    // Eight copies on a circle make the outline. They overlap, so the fourth power keeps the
    // outline from filling in before the name does: at al = 0.5 a copy has 0.0625.
    for (int d = 0; d < 8; ++d) {
        double ang = d * PI / 4;
        draw_text_shaded(x + 2 * u * std::cos(ang), ui.h - 275 * u + 2 * u * std::sin(ang), name, ns, c.c1, c.c2,
                         std::pow(al, 4));
    }
    draw_text_shaded(x, ui.h - 275 * u, name, ns, gfx::WHITE, c.c3, al);
}

}  // namespace

void show_level_title(oUIState& ui) {
    const oController* c = rt::first<oController>();
    ui.leveltitlef = 0.01;
    ui.levelroman = roman(c ? c->replayLevel : global.SECURE_LEVEL);
    ui.leveltitleroman = global.TEXT[150] + " " + ui.levelroman + ":";
    ui.leveltitle = level_title(global.SECURE_LEVEL);
    // Measured in font 1, in which the card later draws the title. A title 900 wide on a 1280 x
    // 720 screen gets 0.85 * 720 / 900 = 0.68.
    set_font(1);
    double tw = gfx::text_width(ui.leveltitle);
    ui.leveltitlexs = tw > 0 ? 0.85 * std::min(ui.ww, ui.hh) / tw : 1;  // a name of no width keeps scale 1
    int sw = to_int(ui.ww), sh = static_cast<int>(std::floor(0.35 * ui.hh));
    // The card paints trails into this surface from frame to frame, so an existing one is reused
    // but cleared to transparent, or the last title would show through.
    if (!gfx::surface_exists(to_int(ui.surf))) ui.surf = gfx::surface_create(sw, sh);
    if (gfx::surface_set_target(to_int(ui.surf))) {
        gfx::clear(gfx::BLACK, 0);
        gfx::surface_reset_target();
    }
}

void roulette_start_stopping(oUIState& ui) {
    ui.abilitiesRoulette = 2;
    // Reel positions repeat every 11 icons, so the shift can't be seen but spreads the stops: 18,
    // 19.33 and 20.66 become 7, 19.33 and 31.66, which puts 12.33 icons between one stop and the
    // next.
    ui.abilitiesRouletteFell[0] -= 11;
    ui.abilitiesRouletteFell[2] += 11;
}

void roulette_video_granted(oUIState& ui) {
    roulette_start_stopping(ui);
    play_nice_sound(snd::sndFanfare, 0, 0);
    if (oController* c = rt::first<oController>()) take_dealt(*c);
}

void hud_title_step(oUIState& ui) {
    const oController* c = rt::first<oController>();
    if (!c) return;
    double TA = global.TA;
    if (ui.leveltitlef > 0 && c->dialog == 0 && ui.abilitiesRoulette == 0) {
        ui.leveltitlef += global.FT;
        if (ui.leveltitlef >= 3) ui.leveltitlef = 0;
    }
    if (hero_dead() || c->play == 0) ui.leveltitlef = 0;

    int state = to_int(ui.abilitiesRoulette);
    // A video choice whose video is gone without paying (closed, failed) is withdrawn, so the
    // offer's buttons come back instead of standing faded out but live.
    if (state == 1 && ui.abilitiesRouletteButton == 2 && hooks().services.ads_playing() == 0) {
        ui.abilitiesRouletteButton = 0;
        ui.abilitiesRouletteButtonScale = 1;
    }
    ui.abilitiesRouletteButtonScale =
        ui.abilitiesRouletteButton != 0 ? std::max(ui.abilitiesRouletteButtonScale - 0.1 * TA, 0.0) : 1;
    // Positions come straight from GTA instead of being summed up. The first reel stays above 11,
    // so roulette_start_stopping can take 11 off and still leave a distance to run.
    auto spin = [&] {
        for (int i = 0; i < 3; ++i)
            ui.abilitiesRouletteFell[i] = 22 - std::fmod(0.2 * global.GTA, 11.0) + 1.33 * i;
    };
    if (state == 1) {
        if (ui.pausef == 0) ui.abilitiesRouletteF = std::min(ui.abilitiesRouletteF + 0.05 * TA, 1.0);
        spin();
    } else if (state == 2) {
        for (int i = 0; i < 3; ++i) {
            double& f = ui.abilitiesRouletteFell[i];
            // Tested before the subtraction, so the stop sound plays on the one step that brings
            // the reel to 0: with TA = 1 a reel at 0.15 sounds now and is 0 from then on.
            if (f > 0 && f <= 0.2 * TA) play_nice_sound(snd::sndReelStop, 0, 0);
            f = std::max(f - 0.2 * TA, 0.0);
            if (f == 0) ui.abilitiesRouletteScale[i] = std::min(ui.abilitiesRouletteScale[i] + 0.1 * TA, 1.0);
        }
    } else if (state == 3) {
        ui.abilitiesRouletteF -= 0.1 * TA;
        if (ui.abilitiesRouletteF <= 0) {
            ui.abilitiesRoulette = 4;
            ui.abilitiesRouletteF = 0;
        }
        if (ui.abilitiesRouletteButton == 3) spin();
    } else if (state == 4) {
        // Runs once per roulette, when the abilities are settled. Scales and choice must be 0
        // before the next roulette, or its texts and confirm button would show at once.
        calc_hp();
        ui.abilitiesRouletteScale = {0, 0, 0};
        ui.abilitiesRoulette = 0;
        ui.abilitiesRouletteButton = 0;
    }
}

void draw_layer_title_dark(oUIState& ui) {
    double f = ui.leveltitlef;
    bool waits = ui.abilitiesRoulette != 0 && f > 0;
    // The first term climbs to 1.5 at mid-card and falls back, so the darkening eases in and out:
    // at f = 0.25 the alpha is 0.35. A title waiting behind the roulette adds 1, which gives full
    // darkness while the roulette still fades in.
    double x = (1.5 - std::fabs(1.5 - f)) + ui.abilitiesRouletteF + (waits ? 1 : 0) + ui.pagef[9];
    double a = 0.5 * std::sin(std::min(x, 0.5) * PI);
    if (a > 0) gfx::draw_rectangle_colour(0, 0, ui.ww, ui.hh, gfx::Corners::all(gfx::BLACK), false, a);
}

void draw_layer_title_card(oUIState& ui) {
    const oController* c = rt::first<oController>();
    double f = ui.leveltitlef;
    if (!c || f <= 0 || c->dialog != 0 || ui.abilitiesRoulette != 0) return;
    double u = ui.uis, w = ui.w, h = ui.h, m = std::min(ui.ww, ui.hh);
    double s = std::min(2 * f, 1.0) * ui.leveltitlexs, ss = clamp01(2 * f - 0.75) * 0.0015 * m;
    double j = std::sin(std::min(2 * (3 - f), 1.0) * PI / 2);
    double t = 0.5 * std::sin(std::min(1.5 - std::fabs(1.5 - f), 0.5) * PI);
    int band = make_color_hsv_old(3 * global.GT, 200, 255);
    double bx = ui.ww / 62 * std::sin(clamp01(f - 0.2) * PI / 2);
    gfx::draw_sprite_ext(sprite_named("sGradient"), 0, w, std::floor(h), bx, 0.4 * s, 0, band, j);
    gfx::draw_sprite_ext(sprite_named("sGradient"), 0, w, std::floor(h), bx, -0.4 * s, 0, band, j);
    int k1 = merge_colour(8913151, gfx::WHITE, std::min(f, 1.0)), k2 = merge_colour(16746496, 12632256, std::min(f, 1.0));
    double ang = (f + 2.4) * PI / 3, ox = 10 * u * std::cos(ang), oy = 10 * u * std::sin(ang);
    set_font(2);
    double sub_shift = global.fontShift;
    draw_text_shaded(w + ox, h + 80 * ss + oy + sub_shift * 0.8 * ss, global.TEXT[191], 0.8 * ss, 0, 0, t);
    set_font(1);
    draw_text_shaded(w + ox, h + oy + global.fontShiftY[1] * s, ui.leveltitle, s, 0, 0, t);
    draw_text_shaded(w + ox, h - 80 * ss + oy + global.fontShift * ss, ui.leveltitleroman, ss, 0, 0, t);
    int surf = to_int(ui.surf);
    if (gfx::surface_set_target(surf)) {
        double mid = 0.175 * ui.hh;
        gfx::set_blend_mode(gfx::BlendMode::subtract);
        // A small subtraction per draw fades what earlier frames left, and adding the text again
        // leaves a trail behind the growing title. The surface isn't cleared here for that reason.
        gfx::draw_rectangle_colour(0, 0, ui.ww, ui.hh, gfx::Corners::all(gfx::WHITE), false, 0.02);
        gfx::set_blend_mode(gfx::BlendMode::add);
        gfx::set_halign(gfx::HAlign::centre);
        gfx::set_valign(gfx::VAlign::middle);
        gfx::draw_text_transformed(w, mid - 80 * ss, ui.leveltitleroman, ss, ss, 1);
        gfx::draw_text_transformed(w, mid, ui.leveltitle, s, s, 1);
        gfx::set_blend_mode(gfx::BlendMode::normal);
        // With alpha writing off, the sharp text recolours the surface but keeps the alpha of the
        // trail. It has to be turned on again before other drawing.
        gfx::set_colour_write(true, true, true, false);
        draw_text_shaded(w, mid, ui.leveltitle, s, k1, k2, 1);
        draw_text_shaded(w, mid - 80 * ss, ui.leveltitleroman, ss, k1, k2, 1);
        gfx::set_colour_write(true, true, true, true);
        gfx::surface_reset_target();
        gfx::draw_surface_ext(surf, 0, 0.325 * ui.hh, 1, 1, 0, gfx::WHITE, j);
    }
    set_font(2);
    draw_text_shaded(w, h + 80 * ss + sub_shift * 0.8 * ss, global.TEXT[191], 0.8 * ss, k1, k2, j);
}

// Two neighbouring icons cut at a moving edge make the strip. For id 3 and t = 2.25, icon 5 shows
// rows 32 to 128 at the top and the first 32 rows of icon 6 fill the rest; at t = 0 icon 3 stands
// whole.
void draw_ability_roulette(oUIState& ui, double x, double y, double id, double n, double alpha, double t) {
    double u = ui.uis, p = id + std::floor(t), f = t - std::floor(t);
    int icon = sprite_named("sAbilityIcon");
    auto wrap = [](double v) { return std::fmod(std::fmod(v, 11.0) + 11.0, 11.0); };
    double top = y - 64 * u, left = x - 64 * u;
    if (1 - f > 0) gfx::draw_sprite_part(icon, wrap(p), 0, 128 * f, 128, 128 * (1 - f), left, top, u, u, gfx::WHITE, alpha);
    if (f > 0) gfx::draw_sprite_part(icon, wrap(p + 1), 0, 0, 128, 128 * f, left, top + 128 * (1 - f) * u, u, u, gfx::WHITE, alpha);
    // A stopping reel moves 0.2 * TA per step, so t + 0.2 * TA is where it was before; a different
    // whole part means an icon edge has passed.
    if (std::floor(t) != std::floor(t + 0.2 * global.TA)) play_nice_sound(snd::sndTick, 0, 500);
}

void draw_layer_roulette(oUIState& ui) {
    oController* c = rt::first<oController>();
    if (!c || ui.abilitiesRoulette == 0) return;
    double a = std::sin(ui.abilitiesRouletteF * PI / 2), u = ui.uis, w = ui.w, h = ui.h, y = h - 150 * u;
    double g = global.GTA;
    for (int i = 0; i < 3; ++i) {
        double xi = w + 140 * (i - 1) * u, id = dealt_id(*c, static_cast<size_t>(i));
        double hue = (ui.abilitiesRouletteFell[i] + id) / 11 * 255 * (i == 1 ? 1 : -1);
        gfx::draw_sprite_ext(sprite_named("sShadow"), 1, xi + 40 * u * random_time_x(0.1 * g),
                             y + 40 * u * random_time_y(0.1 * g * (1 + 0.1 * i)), 5 * u, 5 * u, 0,
                             make_color_hsv_old(hue, 200, 255), 0.7 * a);
        draw_ability_roulette(ui, xi, y, id, 11, ui.abilitiesRouletteF, ui.abilitiesRouletteFell[i]);
        draw_reel_texts(ui, xi, id, ui.abilitiesRouletteScale[i], a);
    }
    gfx::set_blend_mode(gfx::BlendMode::add);
    for (int i = 0; i < 3; ++i)
        gfx::draw_sprite_ext(sprite_named("sBlackGlass"), 0, w + 140 * (i - 1) * u - 64 * u, h - 214 * u, u, u, 0, gfx::WHITE, a);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::draw_sprite_general(spr::sSlotLights, 0, 0, 0, 430, 150, w - 215 * u, h - 225 * u, u, u, 0,
                             gfx::Corners::vertical(make_hue(10 * g), make_hue(-12 * g)), a);
    gfx::draw_sprite_ext(sprite_named("sSlotsFrame"), 1, w, h - 150 * u, u, u, 0, gfx::WHITE, a);
    MenuColours k = menu_colours(127);
    if (c->level > 5) draw_offer(ui, *c, k);
    else if (ui.abilitiesRoulette == 1 && ui.abilitiesRouletteF == 1) roulette_start_stopping(ui);
    draw_cool(ui, *c, k);
}
