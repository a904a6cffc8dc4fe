/*
 * Draws the settings rows and applies their changes straight away, each row handling its own press
 * right after it is drawn. draw_ui_settings is the frame: it first settles a slider let go since
 * the last frame, then draws the rows, and draws the language list last so that it lies over them.
 * The rows get a live flag that goes false while the list is open, so a press reaches either the
 * list or the rows. Positions of animations and held sliders live in oUI between frames, the
 * chosen values in global and the controller; settings_darkening and settings_console_entry are
 * called separately.
 */
#include "ui/page_settings.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/numbers.hpp"
#include "core/save.hpp"
#include "core/startup.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "ui/hud_common.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
constexpr int TRACK = 14483456, GREY = 8421504, LIT = 16729088;
constexpr int SOUND_TOGGLE = snd::sndToggle, SOUND_BACK = snd::sndBack, SOUND_CONFIRM = snd::sndConfirm;
// The language index whose name is drawn in fontJapan instead of fontVHS.
constexpr int JAPANESE = 5;
constexpr int DEV_PRESSES = 10;

// Final places of the rows, in GUI units from the screen centre's y.
constexpr double Y_QUALITY = -305, Y_VHS = -215, Y_LANGUAGE = -115, Y_SOUND = -30, Y_MUSIC = 20, Y_NAME = 115,
                 Y_CREDITS = 315;

// Blends each 8-bit channel on its own and rounds it: 0 to 255 at t = 0.5 gives 128. Without the
// clamp, a t outside 0 to 1 could push a channel out of its byte and into its neighbour.
int mix(int a, int b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int s) {
        const double x = ((a >> s) & 255) + (((b >> s) & 255) - ((a >> s) & 255)) * t;
        return static_cast<int>(std::lround(x)) << s;
    };
    return ch(0) | ch(8) | ch(16);
}

void rect(double cx, double cy, double w, double h, int colour, double alpha = 1) {
    gfx::draw_rectangle_colour(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, gfx::Corners::all(colour), false, alpha);
}

// Sets the alignment itself but not the font, so the caller must have chosen one.
void text(double x, double y, const std::string& s, double scale, int colour, double alpha = 1) {
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::draw_text_transformed_colour(x, y + global.fontShift * scale, s, scale, scale, 0, gfx::Corners::all(colour), alpha);
}

// True only when the pointer reports a press, not while it is merely held, and the edges count as
// inside.
bool inside(const GuiPointer& p, double x1, double y1, double x2, double y2) {
    return p.pressed && p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
}

// The x of a row that slides in from the left (-1) or the right (1).
double row_x(const oUI& u, int side) { return u.w + side * (1 - u.pagefc[PAGE_SETTINGS]) * u.ww; }

// A quarter sine, quick at first and slow at the end: 0.5 gives about 0.71.
double eased(double f) { return std::sin(f * PI / 2); }

// Three arrays describe a switch: the chosen state (0 left, 1 right), the state it came from, and
// the progress of the slide between them. Drawing follows the sliding x, but the touch area is
// fixed at the row's final place.
void draw_switch(oUI& u, int j, bool live) {
    const double s = u.uis, y = u.h + (j == 0 ? Y_QUALITY : Y_VHS) * s, x = row_x(u, j == 0 ? -1 : 1);
    double& f = u.settingGraphicsSwitchf[static_cast<size_t>(j)];
    f = std::min(f + 0.1 * global.TA, 1.0);
    const double prev = u.settingGraphicsSwitchp[static_cast<size_t>(j)];
    const double pos = prev + (u.settingGraphicsSwitch[static_cast<size_t>(j)] - prev) * eased(f);
    rect(x, y, 400 * s, 70 * s, TRACK);
    rect(x - 100 * s + 200 * s * pos, y, 200 * s, 70 * s, gfx::WHITE);
    set_font(0);
    const int left = 145 + 2 * j;
    // Each label fades against what lies under it: at pos 0 the white knob covers the left one,
    // which is then drawn in the track's colour, while the right one is white on the track.
    text(x - 100 * s, y, global.TEXT[static_cast<size_t>(left)], u.fonts, mix(TRACK, gfx::WHITE, pos));
    text(x + 100 * s, y, global.TEXT[static_cast<size_t>(left + 1)], u.fonts, mix(gfx::WHITE, TRACK, pos));
    if (!live || !inside(u.ptr, u.w - 200 * s, y - 35 * s, u.w + 200 * s, y + 35 * s)) return;
    const double half = u.ptr.x > u.w ? 1 : 0;
    // Pressing the half already chosen only sounds; nothing is changed or saved.
    if (half == u.settingGraphicsSwitch[static_cast<size_t>(j)]) {
        ui_sound(SOUND_BACK);
        return;
    }
    // A choice by hand on either switch turns the automatic quality off.
    global.autoQuality = 0;
    ui_sound(SOUND_TOGGLE);
    // The old state must be copied before it is overwritten, as the slide starts from it; progress
    // 0 starts that slide.
    auto flip = [&](int k, double state) {
        u.settingGraphicsSwitchp[static_cast<size_t>(k)] = u.settingGraphicsSwitch[static_cast<size_t>(k)];
        u.settingGraphicsSwitch[static_cast<size_t>(k)] = state;
        u.settingGraphicsSwitchf[static_cast<size_t>(k)] = 0;
    };
    flip(j, half);
    oController* c = controller();
    if (j == 1) {
        if (c) c->pfx = half;
    } else {
        // Left asks for quality 0, right for 3. QUALITY is read back afterwards, and at 0 the VHS
        // effect goes off as well, its switch sliding over only if it was on.
        set_quality(half * 3);
        if (global.QUALITY == 0) {
            if (u.settingGraphicsSwitch[1] != 0) flip(1, 0);
            if (c) c->pfx = 0;
        }
    }
    save();
}

void draw_slider(oUI& u, int j, bool live) {
    const double s = u.uis, y = u.h + (j == 0 ? Y_SOUND : Y_MUSIC) * s, x = row_x(u, j == 0 ? 1 : -1);
    double& gain = j == 0 ? global.soundsGain : global.musicGain;
    double& held = j == 0 ? u.settingSoundsPressed : u.settingMusicPressed;
    // A press inside the bars takes hold of the slider, and from then on only the pointer's x
    // matters, so the finger may stray off the row. draw_ui_settings lets go again.
    if (live && inside(u.ptr, u.w - 130 * s, y - 20 * s, u.w + 170 * s, y + 20 * s)) held = 1;
    if (held != 0) gain = settings_slider_gain(u.ptr.x, u.w, s);
    rect(x, y, 400 * s, 40 * s, TRACK);
    const double left = x - 200 * s;
    gfx::draw_sprite_ext(sprite_named("sUiIcons"), j, left + 35 * s, y, 0.5 * s, 0.5 * s, 0, gfx::WHITE, 1);
    for (int i = 0; i < 10; ++i) {
        // Ten bars at a pitch of 30 start 130 left of the centre, matching the range of
        // settings_slider_gain. A gain of 0.35 lights the bars with i < 3.5, which is four.
        const double bx = left + (70 + 30 * i) * s;
        gfx::draw_rectangle_colour(bx, y - 6 * s, bx + 27 * s, y + 6 * s,
                                   gfx::Corners::all(i < 10 * gain ? gfx::WHITE : GREY), false, 1);
    }
}

void draw_name(oUI& u, bool live) {
    const double s = u.uis, y = u.h + Y_NAME * s, x = row_x(u, 1);
    rect(x, y, 400 * s, 70 * s, TRACK);
    set_font(0);
    // A press sets the counter to 1, and the name's size follows it through the elastic curve.
    const double b = s * func_elastic(1 - u.fancyButtonF[2]);
    const double width = gfx::text_width(global.playerName);
    // An empty name has no width to shrink by: nothing to draw.
    if (width > 0) text(x, y, global.playerName, 0.7 * b * std::min(500 / width, 1.0), gfx::WHITE);
    if (!live || !inside(u.ptr, x - 200 * s, y - 35 * s, x + 200 * s, y + 35 * s)) return;
    play_nice_sound(SOUND_CONFIRM, 1, 0);
    hooks().services.game_service_login();
    u.fancyButtonF[2] = 1;
}

void draw_credits_button(oUI& u, bool live) {
    const double s = u.uis, y = u.h + Y_CREDITS * s, x = row_x(u, -1);
    rect(x, y, 400 * s, 70 * s, TRACK);
    set_font(0);
    text(x, y, global.TEXT[45], u.fonts, gfx::WHITE);
    if (!live || !inside(u.ptr, u.w - 200 * s, y - 35 * s, u.w + 200 * s, y + 35 * s)) return;
    u.page = PAGE_INFO;
    // Keeps settings_darkening at its full 0.5 while the settings page itself closes.
    u.page8was = 1;
    ui_sound(SOUND_CONFIRM);
}

void language_row(oUI& u, int j, double x, double y, int plate) {
    const double s = u.uis, left = x - 200 * s;
    rect(x, y, 400 * s, 70 * s, plate);
    gfx::draw_sprite_ext(sprite_named("sUiFlag"), j, left + 100 * s, y, 0.7 * s, 0.7 * s, 0, gfx::WHITE, 1);
    // If the wanted font is missing, the one set before stays in use.
    const int font = j == JAPANESE ? global.fontJapan : global.fontVHS;
    if (gfx::font_exists(font)) gfx::set_font(font);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::draw_text_transformed_colour(left + 230 * s, y, global.TEXT[static_cast<size_t>(75 + j)], u.fonts, u.fonts, 0,
                                      gfx::Corners::all(gfx::WHITE), 1);
}

void choose_language(oUI& u, int v) {
    set_language(0, false);
    set_language(v, true);
    // Sent after the switch, so the language's name is read from the texts now loaded.
    anal_event_ext("Language", sys::os_language(), global.TEXT[static_cast<size_t>(75 + v)], 0);
    u.settingLangh = 0;
    ui_sound(SOUND_CONFIRM);
    // This string holds a translated word and would keep the old language if it were not put
    // together again.
    u.levelromanmain = global.TEXT[151] + " " + u.levelroman;
    save();
}

void language_list(oUI& u, bool live) {
    const double s = u.uis, x = row_x(u, -1);
    double& f = u.settingLangf;
    // f runs from 0 (folded) to 1 (open). Opening bounces; closing is faster in its step and
    // follows a sine that also ends at exactly 0.
    if (u.settingLangChoosing != 0) {
        f = std::min(f + 0.04 * global.T, 1.0);
        u.settingLangfc = func_bounce(f);
    } else {
        f = std::max(f - 0.1 * global.TA, 0.0);
        u.settingLangfc = 1 - std::sin((1 - f) * PI / 2);
    }
    u.settingLangh = std::min(u.settingLangh + 0.1 * global.TA, 1.0);
    const double fc = u.settingLangfc;
    if (live && inside(u.ptr, u.w - 200 * s, u.h - 145 * s, u.w + 200 * s, u.h - 70 * s)) {
        ui_sound(SOUND_CONFIRM);
        // The press that opens the list can't also choose from it, because choosing below waits
        // for f to reach 1.
        u.settingLangChoosing = 1;
    }
    if (f > 0) {
        gfx::draw_rectangle_colour(0, 0, u.ww, u.hh, gfx::Corners::all(gfx::BLACK), false, 0.5 * fc);
        rect(x, u.h + Y_LANGUAGE * s, 400 * s, 7 * 70 * fc * s, TRACK);
        // Rows fan out from the closed row's place: at fc = 1 row 0 is at -325, row 3 at -115 and
        // row 6 at 95. The current language is left out here and drawn last, so it stays on top
        // while the others fold behind it.
        for (int j = 0; j < global.languages && j < 7; ++j)
            if (j != global.LANGUAGE) language_row(u, j, x, u.h - (115 + (3 - j) * 70 * fc) * s, TRACK);
    }
    const int lang = std::clamp(global.LANGUAGE, 0, 6);
    // settingLangh restarts at 0 on a choice, so the plate flashes to white halfway and returns to
    // its own colour at 1.
    const int plate = mix(mix(TRACK, LIT, fc), gfx::WHITE, std::sin(u.settingLangh * PI));
    language_row(u, lang, x, f > 0 ? u.h - (115 + (3 - lang) * 70 * fc) * s : u.h + Y_LANGUAGE * s, plate);
    // The list answers only once fully open.
    if (u.settingLangChoosing == 0 || f != 1 || !u.ptr.pressed) return;
    // The box is the open list's seven rows, -360 to 130. A press outside it changes no language,
    // and either way the list closes.
    if (inside(u.ptr, u.w - 200 * s, u.h - 360 * s, u.w + 200 * s, u.h + 130 * s))
        choose_language(u, settings_language_row(u.ptr.y, u.h, s));
    else
        ui_sound(SOUND_BACK);
    u.settingLangChoosing = 0;
}

}  // namespace

// Maps the 300 units from 130 left of the centre to 0 to 1, holding the ends beyond them. With w =
// 360 and uis = 1, x = 380 gives 150 / 300 = 0.5. A scale that is zero, negative or not a number
// gives 0 instead of a division.
double settings_slider_gain(double x, double w, double uis) {
    if (!(uis > 0)) return 0;
    return std::clamp((x - (w - 130 * uis)) / (300 * uis), 0.0, 1.0);
}

// Rows are 70 high from 360 above the centre. With h = 640 and uis = 1, y = 530 gives 250 / 70 =
// 3.57, row 3. The clamp matters at the bottom edge, which counts as inside and would otherwise
// give row 7.
int settings_language_row(double y, double h, double uis) {
    if (!(uis > 0)) return 0;
    return std::clamp(floor_int((y - (h - 360 * uis)) / (70 * uis)), 0, 6);
}

void draw_ui_settings(oUI& u) {
    oController* c = controller();
    // 1. A held slider is never a back swipe; its release saves once.
    if (u.settingSoundsPressed != 0 || u.settingMusicPressed != 0) {
        if (c) c->swiperight = 0;
        // Must come before the flags are cleared below, since they are what shows that a slider
        // was held; saving here avoids a write for each frame of the drag.
        if (!u.ptr.held) save();
    }
    if (!u.ptr.held) u.settingSoundsPressed = u.settingMusicPressed = 0;
    // 2.
    if (u.page != PAGE_SETTINGS) u.settingLangChoosing = 0;
    const bool live = u.loading == 0 && u.settingLangChoosing == 0;
    draw_switch(u, 0, live);
    draw_switch(u, 1, live);
    draw_slider(u, 0, live);
    draw_slider(u, 1, live);
    // Set each frame, so a drag of the music slider is heard at once. A negative handle is
    // skipped.
    if (c && c->music >= 0) audio::set_gain(c->music, global.musicGain);
    draw_name(u, live);
    draw_credits_button(u, live);
    language_list(u, u.loading == 0);
}

void settings_darkening(oUI& u) {
    const double a = 0.5 * std::max(u.pagefc[PAGE_SETTINGS], u.page8was);
    if (a > 0) gfx::draw_rectangle_colour(0, 0, u.ww, u.hh, gfx::Corners::all(gfx::BLACK), false, a);
}

void settings_console_entry(oUI& u) {
    if (sys::os_type() != sys::OsType::desktop || u.page != PAGE_SETTINGS || !u.ptr.pressed) return;
    // Only presses in a half circle around the middle of the bottom edge count; its radius is half
    // of w, so 180 for w = 360.
    if (std::hypot(u.ptr.x - u.w, u.ptr.y - u.hh) >= u.w / 2) return;
    oController* c = controller();
    if (!c) return;
    if (global.DEVMODE == 0) {
        c->devConsoleCount += 1;
        // The tenth press only switches DEVMODE on; it takes a further one to open the input box.
        if (c->devConsoleCount >= DEV_PRESSES) global.DEVMODE = 1;
    } else {
        c->DEVcmdstring = sys::get_string_async(DEV_CONSOLE_CAPTION, "");
    }
}
