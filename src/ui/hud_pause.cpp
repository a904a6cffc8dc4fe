/*
 * Opens, shows and closes the pause around one shared switch, the controller's pause. The step
 * turns that switch and the state of the pages into eased factors, which the two draw functions
 * read. The draw-end layer can set the switch, and the overlay clears it or ends the run. A latch
 * set by End holds back further overlay input until the darkening has gone.
 */
#include "ui/hud_pause.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/run_control.hpp"
#include "gameplay/effects.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/os.hpp"
#include "ui/hud_common.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;

// The abilities won for the level: the roulette's machine at 0.8 of its size.
void draw_won_abilities(const oUIState& ui, const oController& c, double a) {
    size_t n = c.abilitiesList.size();
    // Also protects the unsigned n - 1 below, which would wrap around for an empty list.
    if (n == 0) return;
    double u = ui.uis, w = ui.w, hh = ui.hh;
    for (size_t i = 0; i < n; ++i) {
        // Centres the row with 112 units between icons: three stand at -112, 0 and 112, two at -56
        // and 56.
        double off = (static_cast<double>(i) - (n - 1) / 2.0) * 112;
        gfx::draw_sprite_ext(sprite_named("sAbilityIcon"), c.abilitiesList[i], w + off * u, hh - 200 * u, 0.8 * u, 0.8 * u, 0,
                             gfx::WHITE, a);
    }
    gfx::set_blend_mode(gfx::BlendMode::add);
    for (size_t i = 0; i < n; ++i) {
        double off = (static_cast<double>(i) - (n - 1) / 2.0) * 112;
        gfx::draw_sprite_ext(sprite_named("sBlackGlass"), 0, w + (off - 51.2) * u, hh - 251.2 * u, 0.8 * u, 0.8 * u, 0,
                             gfx::WHITE, a);
    }
    gfx::set_blend_mode(gfx::BlendMode::normal);
    double g = global.GTA;
    // Drawn from its top-left corner: 430 * 0.8 = 344 wide, so starting 172 to the left centres
    // it, and 120 high puts its middle at 200 above the bottom, level with the icons.
    gfx::draw_sprite_general(spr::sSlotLights, 0, 0, 0, 430, 150, w - 172 * u, hh - 260 * u, 0.8 * u, 0.8 * u, 0,
                             gfx::Corners::vertical(make_hue(10 * g), make_hue(-12 * g)), a);
    gfx::draw_sprite_ext(sprite_named("sSlotsFrame"), 1, w, hh - 200 * u, 0.8 * u, 0.8 * u, 0, gfx::WHITE, a);
}

}  // namespace

void hud_pause_step(oUIState& ui) {
    const oController* c = rt::first<oController>();
    if (!c) return;
    // Whatever covers the game is subtracted from playf. The comparisons count as a whole 1, so an
    // opening page 3 hides the icon at once, while a warp of 0.3 on a playf of 1 leaves 0.7.
    double f = c->playf - ui.tutorialBlack - ui.pagef[6] - (ui.pagef[3] > 0) - (ui.page == 3) - (ui.pagef[9] > 0) -
               (ui.page == 9) - c->warp - ui.abilitiesRouletteF - ui.abilitiesRoulette - dialog_presence(*c);
    ui.pausef = std::max(f, 0.0);
    ui.pausefc = std::sin(ui.pausef * PI / 2);
    // The net change is +0.1 per step while paused and -0.1 otherwise, so the darkening takes
    // about ten steps at TA 1.
    ui.pauseblack = std::clamp(ui.pauseblack + global.TA * (0.2 * c->pause - 0.1), 0.0, 1.0);
    ui.pauseblacksin = std::sin(ui.pauseblack * PI / 2);
    if (ui.pauseblack <= 0) ui.pauseEnded = 0;  // closed: the next opening may End again
}

void draw_layer_pause(oUIState& ui) {
    oController* c = rt::first<oController>();
    if (!c) return;
    bool os_paused = sys::app_paused();
    bool os_pause_now = os_paused && ui.osPausedWas == 0;  // the report, once per switch away
    // Stored before the conditions below, so a switch away at a moment that cannot pause is used
    // up and does not pause the game later.
    ui.osPausedWas = os_paused ? 1 : 0;
    if (global.introLevel != 0 && os_pause_now) {
        // The share of spawn points as a percentage rounded up to a multiple of five: 37 of 100
        // gives 7.4, then 8, then 40. A zero total reports 0.
        double left = c->spawnpointsfull > 0 ? std::ceil(c->spawnpoints / c->spawnpointsfull * 20) * 5 : 0;
        anal_event("Intro home", std::to_string(static_cast<long long>(left)));
    }
    double u = ui.uis;
    if (ui.pausef > 0 && !hero_dead() && c->pause == 0 && c->warp == 0) {
        double k = ui.pausefc;
        if (ui.enabled != 0)
            gfx::draw_sprite_ext(sprite_named("sUiPause"), 0, 46 * u, 46 * u, (0.4 + 0.6 * k) * u, (0.4 + 0.6 * k) * u, 0,
                                 gfx::WHITE, k);
        bool android = sys::os_type() == sys::OsType::android;
        // Needs the icon fully shown. It reacts to the press rather than the released tap, so the
        // game stops as soon as the finger lands.
        if (ui.pausef == 1 && ui.normalUi != 0 &&
            (press_in(0, 0, 100 * u, 100 * u) || (android && back_key()) || pad_face(2) || os_pause_now)) {
            c->pause = 1;
            play_nice_sound(snd::sndConfirm, 0, 0);
        }
    }
    if (ui.pauseblacksin > 0) gfx::draw_rectangle_colour(0, 0, ui.ww, ui.hh, gfx::Corners::all(gfx::BLACK), false,
                                                          0.6 * ui.pauseblacksin);
}

void draw_pause_menu(oUIState& ui, bool input) {
    oController* c = rt::first<oController>();
    if (!c) return;
    // The overlay grows from half to full size as it darkens.
    double a = ui.pauseblacksin, u = ui.uis, s = u * (0.5 + 0.5 * a), w = ui.w, h = ui.h;
    double swell = u * (1.4 - 0.4 * a);
    // On closing, one button swells while the rest shrinks: Continue if play is still set, End
    // otherwise. At a = 0.5 the swelling one is at 1.2 u and the other at 0.75 u.
    double sc = c->pause == 0 && c->play != 0 ? swell : s;
    double se = c->pause == 0 && c->play == 0 ? swell : s;
    bool intro = global.introLevel != 0;
    // After End the overlay only fades: it must not end the run a second time.
    if (input && ui.pauseEnded == 0) {
        if (tap_in(*c, w - 140 * s, h - 40 * s, w + 140 * s, h + 40 * s) || back_key() || pad_face(2)) {
            c->pause = 0;
            play_nice_sound(snd::sndConfirm, 0, 0);
        }
        if (!intro && (tap_in(*c, w - 140 * s, h + 80 * s, w + 140 * s, h + 160 * s) || pad_face(1))) {
            play_nice_sound(snd::sndConfirm, 0, 0);
            // Latched before the run is ended, so the frames of the fade that follow take no more
            // input.
            ui.pauseEnded = 1;
            end_game();
        }
        // The intro level has no End button; a quick tap in the lowest tenth of the screen leaves
        // it instead.
        if (intro && c->quicktap != 0 && gui_pointer_y() > 0.9 * ui.hh) end_intro_level(1);
    }
    MenuColours k = menu_colours();
    set_font(1);
    draw_plate(w, h, 280, 80, sc, k.c1, k.c2, k.c3, k.c4, a);
    if (!intro) draw_plate(w, h + 120 * u, 280, 80, se, k.c1, k.c2, k.c3, k.c4, a);
    draw_text_shadowed(w, 0.25 * ui.hh, global.TEXT[105], 1.5 * s, k.c3, k.c4, a, 3 * u);
    draw_text_shaded(w, h + global.fontShift * 0.75 * sc, global.TEXT[106], 0.75 * sc, gfx::WHITE, k.c3, a);
    if (!intro)
        draw_text_shaded(w, h + 120 * u + global.fontShift * 0.75 * se, global.TEXT[107], 0.75 * se, gfx::WHITE, k.c3,
                         a);
    draw_won_abilities(ui, *c, a);
}
