/*
 * Collects run values and device states into one text block and draws it with lines and labels
 * over the game. draw_developer_overlay is the gate: it checks the mode, sets the font that the
 * later helpers share, and draws the arrow and the block before the log, the gauges and the
 * labels. Each of those three sets its own text alignment, so the block has to be drawn before
 * them or set its alignment again. A missing controller or hero reads as 0 instead of dropping a
 * line.
 */
#include "ui/dev_overlay.hpp"

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/numbers.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/codec.hpp"
#include "platform/kits/share_sheet.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "ui/oUI.hpp"

#include <cmath>
#include <string_view>

namespace {

using input::PadAxis;
using input::PadButton;

std::string n(double v) { return number_text(v); }

// The share sheet's state: finished, completed, the activity's code and text.
std::string share_state() {
    // One copy of the state is taken, so the four printed fields come from the same reading.
    const kits::share_sheet::State st = kits::share_sheet::state();
    return n(st.finished) + " " + n(st.completed) + " " + n(st.code) + " " + st.text;
}

// Slot 0 is printed before the bracket, slots 1 to 4 after it; the bracket holds the button count
// of the slot in global.GAMEPAD.
std::string gamepad_line() {
    std::string s = "GPAD " + n(input::pad_supported()) + " " + n(input::pad_connected(0)) + " [" +
                    n(input::pad_button_count(global.GAMEPAD)) + "]";
    for (int k = 1; k <= 4; ++k) s += " " + n(input::pad_connected(k));
    return s;
}

// Every entry brings its own leading "#", so the result is appended without a separator and is
// empty when there are no voices.
std::string sound_lines() {
    std::string s;
    for (const audio::VoiceInfo& v : audio::voices())
        s += "#SND " + n(v.voice) + " (" + (audio::sound_is_music(v.sound) ? "music" : "sound") +
             "): " + audio::sound_name(v.sound) + " " + n(v.gain) + " " + n(v.pitch) + " " + n(v.length) + " " +
             n(v.position);
    return s;
}

void arrow(double x1, double y1, double x2, double y2, double head) {
    gfx::draw_line(x1, y1, x2, y2);
    const double d = std::atan2(y2 - y1, x2 - x1);
    // A zero-length arrow has no direction, so it gets no head. Otherwise the two strokes turn 2.6
    // radians, about 149 degrees, away from the heading and so run back from the tip.
    if (std::hypot(x2 - x1, y2 - y1) <= 0) return;
    for (double a : {2.6, -2.6}) gfx::draw_line(x2, y2, x2 + head * std::cos(d + a), y2 + head * std::sin(d + a));
}

void text_at(double x, double y, const std::string& s, double scale, int colour) {
    gfx::draw_text_transformed_colour(x, y, s, scale, scale, 0, gfx::Corners::all(colour), 1);
}

void draw_log_lines(const oUI& u) {
    const auto& lines = global.devLogList;
    const double count = static_cast<double>(lines.size()), sc = 0.3 * u.uis;
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The list is stacked up from the bottom edge with the newest index lowest: three lines at
        // hh 1000 and uis 1 start at 850, 900 and 950.
        const double y = u.hh + (static_cast<double>(i) - count) * 50 * u.uis;
        // The wrap width is in unscaled text units, hence the division: 960 pixels at scale 0.3
        // allow 3200 units.
        const double width = (u.ww - 40) / sc;
        // The black copy goes first, so that it lies under the coloured line as its shadow;
        // quality 0 saves this second draw.
        if (global.QUALITY > 0)
            gfx::draw_text_ext_transformed_colour(20 + u.uis, y + u.uis, lines[i], 30, width, sc, sc, 0,
                                                  gfx::Corners::all(gfx::BLACK), 1);
        gfx::draw_text_ext_transformed_colour(20, y, lines[i], 30, width, sc, sc, 0,
                                              gfx::Corners::vertical(gfx::WHITE, dev_log_hue(lines[i])), 1);
    }
}

// The track runs from 20 to 120 and the marker for 0.5 stands at 70. The value is not clamped, so
// one outside 0..1 puts the marker beyond the track.
void gauge(double y, double value) {
    gfx::draw_line(20, y, 120, y);
    gfx::draw_line(20 + 100 * value, y - 20, 20 + 100 * value, y + 20);
}

void draw_gauges(const oUI& u, const oController* c) {
    gauge(100, global.mad);
    gauge(180, c ? c->smad : 0);
    gauge(260, c ? c->sssmad : 0);
    const input::Tilt t = input::tilt();
    const double v[3] = {t.x, t.y, t.z};
    const char* name[3] = {"X ", "Y ", "Z "};
    gfx::set_halign(gfx::HAlign::right);
    gfx::set_valign(gfx::VAlign::middle);
    for (int k = 0; k < 3; ++k) {
        // Maps a tilt of -1..1 onto the right half: with ww 1000, -1 lands at 500, 0 at 750 and 1
        // at 1000.
        const double y = 100 + 100 * k, mx = (3 + v[k]) * u.ww / 4;
        gfx::draw_line(u.w, y, u.ww, y);
        gfx::draw_line(mx, y - 25, mx, y + 25);
        text_at(u.w - 50, y, name[k] + n(v[k]), 0.4 * u.uis, gfx::WHITE);
    }
}

void draw_labels(const oUI& u) {
    const oHero* hero = rt::first<oHero>();
    const double sc = 0.25 * u.uis;
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    auto label = [&](const rt::Instance& i, double z, const std::string& s) {
        const ScreenPoint p = xy3dto2d(i.x, i.y, z + 100);
        text_at(p.x3d, p.y3d, s, sc, gfx::WHITE);
    };
    rt::for_each<oEnemy>([&](oEnemy& e) {
        label(e, e.z, "ID: " + n(static_cast<double>(e.id())) + "#HP: " + n(e.hp) + "#" + n(e.csx) + "#" + n(e.csy));
    });
    rt::for_each<oObstacle>([&](oObstacle& o) {
        double dot = 0;
        if (hero) {
            // The hero's motion is its sideways step and the forward speed. DOT is the cosine
            // between that and the line from the obstacle to the hero: motion (0, 5) and offset
            // (3, 4) give 20 / 25 = 0.8.
            const double mx = hero->x - hero->xprevious, my = global.fspeed;
            const double ox = hero->x - o.x, oy = hero->y - o.y;
            const double len = std::hypot(mx, my) * std::hypot(ox, oy);
            // The length is 0 when the hero stands still or sits exactly on the obstacle; dot then
            // stays 0 instead of dividing by zero.
            if (len > 0) dot = (mx * ox + my * oy) / len;
        }
        label(o, o.z, "DOT " + n(dot) + "#X: " + n(o.x) + " Y: " + n(o.y) + "#Scale: " + n(o.scale));
    });
}

}  // namespace

// Returns a whole colour, of which only the hue varies. SHA-1 always gives 40 hex digits, so
// positions 9 and 10 exist even for an empty line.
int dev_log_hue(const std::string& line) {
    const std::string hex = io::sha1_hex(line);
    constexpr std::string_view DIGITS = "0123456789abcdef";
    // Each digit counts from 1, so "3" and "a" give 16 * 4 + 11 = 75 and the hue argument runs
    // from 17 to 272. The lookup expects lowercase hex.
    const double a = static_cast<double>(DIGITS.find(hex[9]) + 1), b = static_cast<double>(DIGITS.find(hex[10]) + 1);
    return make_color_hsv_old(16 * a + b, 127, 255);
}

std::string dev_pad_line(int slot) {
    std::string s = "BUTT: ";
    for (int k = 0; k < input::PAD_BUTTONS; ++k) {
        const auto b = static_cast<PadButton>(k);
        // For this range of buttons a press counts even if the button is not reported as held. The
        // comparison relies on the order of the PadButton enumerators.
        const bool edge = b >= PadButton::select && b <= PadButton::stickr && input::pad_pressed(slot, b);
        if (input::pad_held(slot, b) || edge) s += std::string(input::pad_button_name(b)) + " ";
    }
    const double rt_v = input::pad_axis(slot, PadAxis::righttrigger), lt_v = input::pad_axis(slot, PadAxis::lefttrigger);
    if (rt_v != 0) s += "RT[" + n(rt_v) + "] ";
    if (lt_v != 0) s += "LT[" + n(lt_v) + "] ";
    auto stick = [&](const char* name, PadAxis h, PadAxis v) {
        const double x = input::pad_axis(slot, h), y = input::pad_axis(slot, v);
        // The vertical axis is printed first, then the horizontal one. A stick at exactly 0 on
        // both is left out, as is a trigger at 0, which keeps the line short.
        if (x != 0 || y != 0) s += std::string(name) + "[" + n(y) + ";" + n(x) + "] ";
    };
    stick("LA", PadAxis::leftx, PadAxis::lefty);
    stick("RA", PadAxis::rightx, PadAxis::righty);
    return s;
}

std::string dev_overlay_text() {
    const oController* c = controller();
    const oHero* hero = rt::first<oHero>();
    // Reads a double member through a member pointer and gives 0 without a controller, so that the
    // block keeps the same lines.
    auto cf = [&](double oController::*f) { return c ? c->*f : 0.0; };
    std::string s = "FPS " + n(measured_frame_rate());
    s += "#HP " + n(hero ? hero->hp : 0);
    s += "#SP " + n(cf(&oController::spawnpoints));
    s += "#FR " + n(hero ? hero->firerate : 0);
    s += "#EHPM " + n(cf(&oController::enemyhpm));
    s += "#PM " + cost2kmb(cf(&oController::popcornLeftFull));
    s += "#OBS " + n(cf(&oController::obstaclesTime));
    s += "#ADR " + n(cf(&oController::acharges)) + " (" + n(cf(&oController::acharge)) + ")";
    // Sum over count, here and on the next line; raising the count to at least 1 avoids dividing
    // by zero before the first sample. A sum of 3 over 4 samples shows 0.75.
    s += "#MINT " + n(cf(&oController::devMusicInt) / std::max(cf(&oController::devMusicIntN), 1.0));
    s += "#KR " + n(cf(&oController::devAccuracy) / std::max(cf(&oController::devAccuracyN), 1.0));
    s += "#AL " + n(hooks().services.cloud_alarm());
    s += "#CC " + n(hooks().services.cloud_conflict());
    s += "#TS " + n(cf(&oController::tutorialShow));
    s += "#FS " + n(global.fspeed);
    s += "#SHARE " + share_state();
    s += "#VR " + n(global.skycol) + " " + n(global.T);
    s += "#" + gamepad_line();
    // A devGpadOutput of -1, or no controller, falls back to the slot in global.GAMEPAD.
    const int slot = c && c->devGpadOutput != -1 ? to_int(c->devGpadOutput) : global.GAMEPAD;
    s += "#" + dev_pad_line(slot);
    // The trailing "0 2" is fixed text, not a reading.
    s += "#ORI " + n(input::orientation()) + " 0 2";
    if (c && c->antiNoiseDev != 0) s += sound_lines();
    return s;
}

void draw_developer_overlay(oUI& u) {
    if (global.DEVMODE != 1 || u.enabled != 1) return;
    const oController* c = controller();
    const oHero* hero = rt::first<oHero>();
    gfx::set_colour(gfx::WHITE);
    const double dx = hero ? hero->x - hero->xprevious : 0;
    // Ten pixels per unit of motion: a sideways step of 3 and a forward speed of 5 put the tip at
    // (130, 150).
    arrow(100, 100, 100 + 10 * dx, 100 + 10 * global.fspeed, 10);
    set_font(0);
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::middle);
    // Built once for both draws, so the shadow and the white text cannot differ; the white one
    // comes second to lie on top.
    const std::string block = dev_overlay_text();
    text_at(20, 400, block, 0.5 * u.uis, gfx::BLACK);
    text_at(18, 398, block, 0.5 * u.uis, gfx::WHITE);
    draw_log_lines(u);
    draw_gauges(u, c);
    draw_labels(u);
}
