/*
 * Lets the player turn through the worlds and makes the centred one the current world. While the
 * page shows, the scroller's position becomes worldroll, which places the names on an arc; its
 * rounded value selects the world, and the player's level decides between the lock and the line at
 * the top right. While the page is hidden, settle eases worldroll back to a world already reached
 * and writes the scroller to match. worlds_fog turns the same worldroll into fog distances.
 */
#include "ui/page_worlds.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/random.hpp"
#include "render/colors.hpp"
#include "ui/hud_common.hpp"
#include "ui/oUI.hpp"
#include "ui/page_pots.hpp"
#include "ui/scroller.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi, RAD = PI / 180;
constexpr int SOUND_LOCKED = snd::sndAlert;
constexpr int JAPANESE = 5;

// The texts of the latest draw, emptied at the start of each one, so a text that was not drawn
// reads as empty.
WorldsTexts drawn;

// Never below 0, so the clamps that use it as upper bound keep their bounds in order.
double last_world() { return std::max(global.worldsn - 1.0, 0.0); }

double stamp_of(int world) {
    const auto& v = global.SECURE_LAST_TIME_WORLDS;
    // A world without a stored stamp counts as never played.
    return world >= 0 && world < static_cast<int>(v.size()) ? v[static_cast<size_t>(world)] : sys::never_time();
}

const std::string& world_name(int k) {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    size_t i = static_cast<size_t>(192 + k);
    return i < global.TEXT.size() ? global.TEXT[i] : none;
}

std::string datetime_line(double t) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", sys::date_get_year(t), sys::date_get_month(t),
                  sys::date_get_day(t), sys::date_get_hour(t), sys::date_get_minute(t), sys::date_get_second(t));
    return b;
}

double current_level() {
    const oController* c = rt::first<oController>();
    // Without a controller the stored level stands in.
    return c ? c->level : global.SECURE_LEVEL;
}

// 1. the six names on the arc
void draw_arc(oUIState& ui, int progress) {
    double fc = ui.pagefc[PAGE_WORLDS], r = 0.9 * ui.hh;
    double now = hooks().services.get_secure_time();
    for (int i = 0; i < global.worldsn && i < 6; ++i) {
        // The world at worldroll sits at 270 degrees, which is the point (w, 0.9 * hh) low in the
        // middle; its neighbours are wsad degrees away on either side.
        double d = (i - ui.worldroll) * ui.wsad + 270;
        double diff = std::fabs(std::remainder(d - 270, 360.0));
        // The centred name has full size, one step away it is half, and at two steps it reaches 0
        // and is skipped.
        double s = (1 - diff / ui.wsad * 0.5) * ui.fonts * (0.4 + 0.6 * fc);
        if (s <= 0) continue;
        std::string name = i > progress ? question_marks(world_name(i)) : world_name(i);
        double x = ui.w + r * std::cos(d * RAD), y = -r * std::sin(d * RAD);
        double a = fc * s * 2;
        int bottom = gfx::WHITE;
        // The lower colour is drawn anew at random on each draw, so the name of a finished world
        // with a challenge due flickers.
        if (i < progress && challenge_due(stamp_of(i), now)) bottom = make_color_hsv_old(sys::random(255), 128, 255);
        gfx::set_halign(gfx::HAlign::centre);
        gfx::set_valign(gfx::VAlign::middle);
        double off = 3 * ui.uis;
        gfx::draw_text_transformed_colour(x + off, y + off, name, s, s, d + 90, gfx::Corners::all(gfx::BLACK),
                                          std::min(a, 1.0) * 0.5);
        gfx::draw_text_transformed_colour(x, y, name, s, s, d + 90, gfx::Corners::vertical(gfx::WHITE, bottom),
                                          std::min(a, 1.0));
        drawn.names[static_cast<size_t>(i)] = name;
    }
}

// 3. the lock over a world not reached yet
void draw_lock(oUI& ui, int progress) {
    double T = global.T, fc = ui.pagefc[PAGE_WORLDS];
    double c = 0, scale = 0;
    if (global.world > progress) {
        // The sound plays once on reaching a locked world; the flag is cleared when an open one is
        // centred.
        if (ui.lockedSnd == 0) {
            ui_sound(SOUND_LOCKED);
            ui.lockedSnd = 1;
        }
        // The first level of that world: world 3 needs 31, and world_in_progress(31) is 3 again.
        // The value is kept in the UI because the caption still shows it while the lock fades out.
        ui.levelUnlockNeeded = global.world * 10 + 1;
        ui.lockedLocationF = std::min(ui.lockedLocationF + 0.05 * T, 1.0);
        c = func_bounce(fc * ui.lockedLocationF);
        scale = ui.uis * c;
    } else {
        ui.lockedSnd = 0;
        ui.lockedLocationF = std::max(ui.lockedLocationF - 0.1 * T, 0.0);
        c = std::sin(fc * ui.lockedLocationF * PI / 2);
        scale = ui.uis * (0.4 + 0.6 * c);
    }
    if (c <= 0) return;
    gfx::draw_sprite_ext(sprite_named("sLocked"), 0, ui.w, ui.h, scale, scale, 0, gfx::WHITE, std::min(c, 1.0));
    std::string caption = global.TEXT[151] + " " + roman(ui.levelUnlockNeeded);
    draw_text_shaded(ui.w, ui.h + 80 * ui.uis, caption, 0.8 * scale, gfx::WHITE, gfx::WHITE, std::min(c, 1.0));
    drawn.lock = caption;
}

// 4. the top-right line
void draw_top_right(oUIState& ui, const oController& c, int progress) {
    double stamp = stamp_of(static_cast<int>(global.world));
    double now = hooks().services.get_secure_time();
    std::string text = worlds_top_right(global.world, c.level, c.serverTimeStatus, stamp, now, global.DEVMODE != 0);
    if (text.empty()) return;
    set_font(1);
    // The line slides in from the right: half a screen out at the start of the fade, 40 units from
    // the edge at the end.
    double x = ui.ww - 40 * ui.uis + ui.ww / 2 * (1 - ui.pagefc[PAGE_WORLDS]);
    double y = ui.uis * (22 + 60 * global.monobrov);
    draw_text_shadowed(x, y, text, ui.fonts, gfx::WHITE, gfx::WHITE, 1, 3 * ui.uis, 2, 0);
    drawn.topRight = text;
    // The golden corn of the reward line sits in the three spaces that end its second line.
    bool reward = global.world < progress && c.serverTimeStatus == 1 && challenge_due(stamp, now);
    int corn = static_cast<int>(ui.cornsurf);
    if (!reward || !gfx::surface_exists(corn)) return;
    double k = 0.55 * ui.uis, line = gfx::font_line_height(gfx::font()) * ui.fonts;
    double cx = x - gfx::text_width("   ") * ui.fonts / 2, cy = y + 1.5 * line;
    if (global.LANGUAGE == JAPANESE) cy -= 24 * k;
    gfx::draw_surface_ext(corn, cx - gfx::surface_width(corn) * k / 2, cy - gfx::surface_height(corn) * k / 2, k, k,
                          0, gfx::WHITE, 1);
}

void settle(oUIState& ui, int progress) {
    // progress must be 0 or more, as the clamp needs ordered bounds.
    double target = std::clamp(std::round(ui.worldroll), 0.0, static_cast<double>(progress));
    // A roll far beyond the target is cut to one step from it, so the way back is short: from 4.6
    // with progress 2 it jumps to 3, then moves 5% of the rest, to 2.95 at T = 1.
    ui.worldroll = std::min(target + 1, ui.worldroll);
    ui.worldroll += (target - ui.worldroll) * 0.05 * global.T;
    if (target != global.world) change_world(target);
    // The inverse of worldroll = xf * wsd, so the page opens where the roll stands.
    ui.worldscroll.x = ui.wsd != 0 ? ui.worldroll / ui.wsd : 0;
}

}  // namespace

// Ten levels make a world: 1 to 10 give 0, 11 gives 1.
int world_in_progress(double level) { return static_cast<int>(std::floor((level - 1) / 10)); }

std::string worlds_top_right(double world, double level, double status, double stamp, double now, bool devmode) {
    int progress = world_in_progress(level);
    if (world > progress) return "";
    // Level 14 gives (13 mod 10) * 10, shown as 30%.
    if (world == progress) return number_text(std::fmod(level - 1, 10) * 10) + "%";
    // Only status 1 goes on to compare times; the others return a fixed text first.
    if (status == 0) return global.TEXT[43];
    if (status != 1) return global.TEXT[49];
    if (challenge_due(stamp, now)) return global.TEXT[108] + "5   ";
    double due = challenge_due_time(stamp);
    std::string text = global.TEXT[99] + time_string_from_seconds(std::round(sys::date_second_span(now, due)));
    if (devmode) text += "\n" + datetime_line(now) + "\n" + datetime_line(due);
    return text;
}

const WorldsTexts& worlds_texts() { return drawn; }

std::string worlds_texts_json() {
    nlohmann::json j = {{"names", drawn.names}, {"lock", drawn.lock}, {"topRight", drawn.topRight}};
    return j.dump();
}

void draw_page_worlds(oUI& ui) {
    drawn = {};
    oController* c = rt::first<oController>();
    int progress = world_in_progress(current_level());
    if (ui.pagef[PAGE_WORLDS] <= 0) {
        // With the page hidden only the roll is eased back, and not while introLevel is set.
        if (global.introLevel == 0) settle(ui, progress);
        return;
    }
    // 1. scroll, also under a modal
    scroll_framework(ui.worldscroll, 0, 0.65 * ui.hh, ui.ww, 0.35 * ui.hh);
    ui.worldroll = ui.worldscroll.xf * ui.wsd;
    set_font(1);
    // 2. the arc of names
    draw_arc(ui, progress);
    // 3. the scene follows the centred world
    double centred = std::clamp(std::round(ui.worldroll), 0.0, last_world());
    if (centred != global.world) {
        rt::for_each<oPalm>([](oPalm& p) { p.sf = 0; });
        // The world changes only while this is the current page, not while it fades out towards
        // another.
        if (ui.page == PAGE_WORLDS) change_world(centred);
    }
    // 4. the lock, 5. the top-right line
    draw_lock(ui, progress);
    if (c) draw_top_right(ui, *c, progress);
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    // 6. quick taps, whatever modal is up
    if (c && c->quicktap == 1) {
        bool side = ui.ptr.y > 0.8 * ui.hh && (ui.ptr.x < 0.3 * ui.ww || ui.ptr.x > 0.7 * ui.ww);
        if (side) {
            double step = ui.ptr.x < 0.3 * ui.ww ? -1 : 1;
            // The step counts from the current world and stops at both ends. Only the scroller is
            // moved; the roll and the world follow from it on later draws.
            double to = std::clamp(global.world + step, 0.0, last_world());
            ui.worldscroll.x = ui.wsd != 0 ? to / ui.wsd : 0;
        } else {
            // A quick tap anywhere else is passed on to the controller as a swipe.
            c->swiperight = 1;
        }
    }
}

void worlds_fog(oUIState& ui) {
    double r = std::clamp(ui.worldroll, 0.0, 5.0);
    // 1 on a whole world and 0 halfway between two: at 2.25 it is 0.5, for distances of 250 and
    // 1000. The fog is thus closest at the point where rounding switches the world.
    ui.fogf = std::fabs(0.5 - (r - std::floor(r))) * 2;
    if (oController* c = rt::first<oController>()) {
        c->fogstart = 500 * ui.fogf;
        c->fogend = 2000 * ui.fogf;
    }
}
