/*
 * Turns touch, mouse, keys, gamepad and tilt into the hero's sideways motion, the road's speed and
 * one-step gesture flags, and lays the screen out again when the orientation changes. Steering has
 * two forms: following moves the hero's x directly, while key-style motion keeps a speed that is
 * worked out from the values passed in. Both share the controller's inert, so one can take over
 * from the other. Gestures keep the place and time of each press until its release. The lay-out
 * writes half sizes into the controller, which steering then reads.
 */
#include "gameplay/input.hpp"
#include "core/numbers.hpp"

#include "gameplay/developer.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/os.hpp"

#include <algorithm>
#include <cmath>

namespace {

using input::PadAxis;
using input::PadButton;

constexpr double TILT_GAIN = 2.5;
constexpr double TAP_DISTANCE = 0.01;  // of the screen height
constexpr double QUICK_TICKS = 10, MEDIUM_TICKS = 30;
constexpr double NOD = 0.3;

double sign(double v) { return (v > 0) - (v < 0); }
bool desktop() { return sys::os_type() == sys::OsType::desktop; }
bool flipped_landscape() { return input::orientation() == input::orient::LANDSCAPE_FLIPPED; }
bool pad_live() { return input::pad_supported() && input::pad_connected(global.GAMEPAD); }

bool steering_gate(const oController& c, const oHero* hero, const oUIState* ui) {
    return c.play && c.playf == 1 && !c.dialog && hero && !hero->died && !c.pause &&
           (!ui || (ui->pauseblack == 0 && ui->page == 0 && ui->abilitiesRouletteF == 0));
}

// Moves the hero towards target as finger follow does.
void follow(oController& c, oHero& hero, double target, double f) {
    // At most f * maxspd per tick: with T = 1 and a gap of 100 the hero moves 20 if the limit
    // allows.
    double lim = f * c.maxspd;
    hero.x += std::clamp((target - hero.x) * FOLLOW_GAIN, -lim, lim) * global.T;
    // Full inert, so key-style motion that takes over starts without a ramp.
    c.inert = 1;
}

}  // namespace

double finger_target(double a, double w, double pamp) {
    if (w <= 0) return 0;
    // The hero's x grows towards the left of the screen. The factor 1.2 reaches the road's edge
    // before the finger reaches the screen's: with w = 600 the target is already pamp at a = 100.
    return std::clamp((w - a) / w * 1.2, -1.0, 1.0) * pamp;
}

KeyMotion key_motion(double hsped, double inert, double x, double d, double pamp, double accel, double maxspd,
                     double k, double T) {
    const double r = pamp > 0 ? x / pamp : 0;
    if (d == 0) {
        inert -= 0.1 * T;
        hsped -= sign(x) * std::min(std::abs(r), 0.1) * T;
        // Moving away from the centre is braked by 0.9 a tick. Moving back is braked only within
        // the inner half, from 0.9 at the centre to none at half way, so the hero settles in the
        // middle.
        if (sign(x) == sign(hsped)) hsped *= std::pow(0.9, T);
        else if (std::abs(r) < 0.5) hsped *= std::pow(0.9 + 0.2 * std::abs(r), T);
    } else {
        inert += 0.2 * T;
        if (d != sign(hsped)) hsped *= std::pow(0.5, T);
        // From 0, inert needs five ticks to reach 1, which ramps the push up.
        hsped += d * accel * k * inert * T;
        // The limit falls to 0 over the last third of the half-road: a soft stop at the edge.
        const double lim = std::min(std::abs(r - d) * 3, 1.0) * maxspd * k;
        // With d = 1 and r = 0.9 the limit is 30 % of the top speed. Steering back from the edge
        // gives a factor capped at 1, so the hero can leave it at full speed.
        if (std::abs(hsped) > lim) hsped = sign(hsped) * lim;
    }
    return {hsped, std::clamp(inert, 0.0, 1.0)};
}

Gesture classify_release(double dx, double dy, double ticks, double ww, double hh) {
    Gesture g;
    const double t = ticks / 60;
    // A swipe must be more than twice as long on its main axis as on the other and faster than one
    // screen a second: with hh = 1200, 15 ticks need more than 300 pixels.
    if (std::abs(dy) > 2 * std::abs(dx) && std::abs(dy) > hh * t) (dy > 0 ? g.down : g.up) = true;
    if (std::abs(dx) > 2 * std::abs(dy) && std::abs(dx) > ww * t) (dx > 0 ? g.right : g.left) = true;
    if (std::hypot(dx, dy) < hh * TAP_DISTANCE) {
        g.quick = ticks < QUICK_TICKS;
        g.medium = ticks < MEDIUM_TICKS;
    }
    return g;
}

// With fval 4, sssmad 1 and level 25 this gives 2 * (3 + 1) = 8; levels beyond 25 add nothing
// more.
double forward_speed_value(double fval, double sssmad, double level) {
    return std::sqrt(std::max(0.0, fval)) * (3 + sssmad * (0.5 + std::min(level * 0.02, 0.5)));
}

void steer(oController& c) {
    oHero* hero = rt::first<oHero>();
    const oUIState* ui = rt::first<oUIState>();
    const bool landscape = global.SCREEN_ORIENTATION == 1;
    // On the desktop the mouse steers in portrait without a button while the HUD shows.
    const bool p0 = input::pointer_held(0) || (desktop() && c.play && ui && ui->page == 0);
    const bool p1 = input::pointer_held(1);
    // An envelope above 0.3 quickens steering: sssmad 0.8 gives 3 for both the key and the follow
    // multiplier.
    const double boost = std::max(0.0, c.sssmad - 0.3);
    const double key_mult = 2 + boost * 2, follow_mult = 1 + boost * 4;
    double d = 0;
    if (hero && steering_gate(c, hero, ui)) {
        if (landscape) {
            if (desktop()) {
                d = input::key_held(input::key::LEFT) - input::key_held(input::key::RIGHT);
            } else {
                // Each held pointer votes for its half of the screen, with c.w as the middle.
                // Fingers on opposite sides cancel, and the clamp keeps several on one side from
                // adding up.
                for (int p = 0; p < input::POINTERS; ++p)
                    if (input::pointer_held(p)) d += input::pointer_x(p) < c.w ? 1 : -1;
                d = std::clamp(d, -1.0, 1.0);
            }
        } else if (p0 || p1) {
            double a = p0 && p1 ? (input::pointer_x(0) + input::pointer_x(1)) / 2 : input::pointer_x(p0 ? 0 : 1);
            follow(c, *hero, finger_target(a, c.w, c.pamp), follow_mult);
        }
        if (pad_live()) {
            const int s = global.GAMEPAD;
            const double lx = input::pad_axis(s, PadAxis::leftx);
            d = std::clamp(d + input::pad_held(s, PadButton::padl) - input::pad_held(s, PadButton::padr) + (lx < -0.5) -
                               (lx > 0.5),
                           -1.0, 1.0);
        }
        if (global.VR) {
            const double s = flipped_landscape() ? 1 : -1;
            follow(c, *hero, std::clamp(input::tilt().x * TILT_GAIN * s, -1.0, 1.0) * c.pamp, follow_mult);
        }
    }
    // Runs even when the gate is shut, with d = 0, so the hero slows and drifts back to the
    // centre. It is skipped while pointer 0 counts as held in portrait and during VR play, where
    // following sets x directly.
    if (hero && (!global.VR || !c.play) && (landscape || !p0)) {
        KeyMotion m = key_motion(hero->hsped, c.inert, hero->x, d, c.pamp, c.accel, c.maxspd, key_mult, global.T);
        hero->hsped = m.hsped;
        c.inert = m.inert;
    }
}

void forward_speed(oController& c) {
    const oUIState* ui = rt::first<oUIState>();
    const double ease = 0.02 * std::min(global.T, 4.0);
    if (c.play) {
        // A dialog eases the value to 5 when there is a boss and to 1 otherwise. Outside dialogs
        // it stays unchanged while the roulette is more than half open.
        if (c.dialog) c.fval -= (c.fval - (c.boss > 0 ? 5 : 1)) * ease;
        else if (!ui || ui->abilitiesRouletteF <= 0.5) c.fval = std::clamp(c.fval + 0.03 * global.T, 4.0, 40.0);
    } else {
        c.fval -= (c.fval - 0.5) * ease;
    }
    global.fspeed = forward_speed_value(c.fval, c.sssmad, c.level);
    if (const oHero* hero = rt::first<oHero>(); hero && hero->brainform > 0 && hero->brainformdur > 0) {
        // A ramp up and down again: 0 at either end and 1 half way, when the speed reaches 80. At
        // 2.5 of 10 it is 0.5. max() leaves a road already faster than 80 alone.
        const double t = 1 - std::abs(0.5 - hero->brainform / hero->brainformdur) * 2;
        global.fspeed = std::max(global.fspeed, global.fspeed + (80 - global.fspeed) * t);
    }
    // Through a tunnel world the title intro's road moves with the logo riding toward the camera.
    if (const oBRV* logo = rt::first<oBRV>(); c.intro > 0 && logo && hooks().render.tunnel_world(global.world))
        global.fspeed = logo->yp - logo->y;
    // Comes after the overrides above, so it adds to whichever speed they left. Just under 3 it
    // adds nearly 120, at 3 nothing.
    if (c.warp && c.warptime < 3) global.fspeed += c.warptime * 40;
    developer_forward_speed(c);
}

void camera_roll(oController& c) {
    c.camdir = random_time_x(global.GT) * 20 * c.jolt;
    if (global.VR) {
        if (c.VRF == 0) {
            const double s = flipped_landscape() ? -1 : 1;
            // min() stops the smoothing from overshooting when TA is above 5.
            c.vrTiltY += (input::tilt().x * s - c.vrTiltY) * std::min(1.0, 0.2 * global.TA);
            c.camdir += c.vrTiltY * 90;
        }
    } else if (const oHero* hero = rt::first<oHero>()) {
        c.camdir += hero->diryf * 0.1;
    }
}

void gestures(oController& c) {
    c.swipeup = c.swipedown = c.swipeleft = c.swiperight = 0;
    bool quick = false, medium = false;
    for (int p = 0; p < input::POINTERS; ++p) {
        // Stored before the release test, so a press and release in one step count as a quick tap
        // and not as a move from an old position.
        if (input::pointer_pressed(p)) {
            c.swipexp[p] = input::pointer_x(p);
            c.swipeyp[p] = input::pointer_y(p);
            c.swipetp[p] = global.GTA;
        }
        if (!input::pointer_released(p)) continue;
        Gesture g = classify_release(input::pointer_x(p) - c.swipexp[p], input::pointer_y(p) - c.swipeyp[p],
                                     global.GTA - c.swipetp[p], c.ww, c.hh);
        c.swipeup = c.swipeup || g.up;
        c.swipedown = c.swipedown || g.down;
        c.swipeleft = c.swipeleft || g.left;
        c.swiperight = c.swiperight || g.right;
        if (p == 0) {
            quick = g.quick;
            medium = g.medium;
        }
    }
    if (desktop()) {
        if (input::key_pressed(input::key::UP)) c.swipeup = 1;
        if (input::key_pressed(input::key::DOWN)) c.swipedown = 1;
    }
    c.quicktap = quick;
    c.mediumtap = medium;
    if (pad_live()) {
        if (input::pad_pressed(global.GAMEPAD, PadButton::face3)) c.swipedown = 1;
        if (input::pad_pressed(global.GAMEPAD, PadButton::face4)) c.swipeup = 1;
    }
    if (global.VR) {
        // vrTiltZp trails the tilt, so the difference shows quick nods; a head held still at some
        // angle lets it fade to 0.
        c.vrTiltZp += (c.vrTiltZ - c.vrTiltZp) * std::min(1.0, 0.1 * global.TA);
        const double b = c.vrTiltZ - c.vrTiltZp;
        if (b > NOD) c.swipeup = 1;
        if (b < -NOD) c.swipedown = 1;
    }
}

// Takes the lowest connected slot. With none connected the old slot stays, which is why pad_live()
// tests the connection itself.
void update_gamepad() {
    if (!input::pad_supported()) return;
    for (int s = 0; s < input::PAD_SLOTS; ++s)
        if (input::pad_connected(s)) {
            global.GAMEPAD = s;
            return;
        }
}

void gamepad_vibration(double left, double right, double ticks) {
    oHero* hero = rt::first<oHero>();
    if (!hero || !pad_live()) return;
    input::pad_vibrate(global.GAMEPAD, left, right);
    // Counted in real time: in game time a buzz near a stop would last minutes, and the held
    // frame of the VR mode has no game step at all.
    const double frames = global.TA > 0 ? ticks / global.TA : ticks;
    // At TA = 2 a request of 30 ticks rings after 15 steps. The floor of 1 keeps a very short buzz
    // from setting the alarm below one step.
    hero->alarm_[0] = std::max(frames, 1.0);
}

void set_orientation(double landscape) {
    double shortside = std::min(global.w, global.h);
    double longside = std::max(global.w, global.h);
    if (global.VR) {
        // Each eye gets half the display's long side. Taken from the display rather than
        // from the present size, which a VR lay-out has already halved: a second call would
        // otherwise halve it again.
        const double dw = sys::display_width(), dh = sys::display_height();
        shortside = std::min(dw, dh);
        longside = std::max(dw, dh) / 2;
    }
    global.SCREEN_ORIENTATION = landscape ? 1 : 0;
    global.w = landscape ? longside : shortside;
    global.h = landscape ? shortside : longside;
    if (oController* c = controller()) {
        c->ww = global.w;
        c->hh = global.h;
        c->w = global.w / 2;
        c->h = global.h / 2;
    }
    hooks().render.resize_surfaces(global.w, global.h);
    hooks().story.dialog_resize(global.w, global.h);
    if (desktop()) {
        // In VR global.w is the width for one eye, so the window is twice as wide.
        const int ww = static_cast<int>(global.w * (1 + global.VR)), wh = to_int(global.h);
        sys::request_window_rect((sys::display_width() - ww) / 2, (sys::display_height() - wh) / 2, ww, wh);
    }
    global.camratio = global.h > 0 ? global.w / global.h : 1;
    if (oUIState* ui = rt::first<oUIState>()) {
        ui->take_size(global.w, global.h);
        if (global.camratio > 0 && global.w > 0) {
            // The pots carousel keeps the pot it stands on: its place, not its pixels.
            ScrollRecord& r = ui->skinscroll;
            // ssd turns pixels into pots: x = 300 at ssd 0.01 is place 3, which a new ssd of 0.02
            // puts at x = 150.
            const double place = r.x * ui->ssd;
            ui->ssd = 1 / (global.w * 0.235 / global.camratio);
            r.x = place / ui->ssd;
            r.xf = r.x;
            r.xs = 0;
            r.round = 1 / ui->ssd;
            r.xlength = (ui->potsListSize - 1) / ui->ssd;
        }
        // The strip of the Pots page and the title card, at the new size.
        if (gfx::surface_exists(static_cast<int>(ui->surf))) {
            gfx::surface_free(static_cast<int>(ui->surf));
            ui->surf = gfx::surface_create(static_cast<int>(global.w), static_cast<int>(std::floor(0.35 * global.h)));
        }
    }
}

void orientation_step(oController& c) {
    if (global.VR || desktop()) return;
    const int o = input::orientation();
    if (o == input::orient::UNKNOWN) return;
    const int wanted = o == input::orient::LANDSCAPE || o == input::orient::LANDSCAPE_FLIPPED ? 1 : 0;
    if (wanted != global.SCREEN_ORIENTATION) set_orientation(wanted);
}

void tutorial_requests(oController& c) {
    const oHero* hero = rt::first<oHero>();
    const oUIState* ui = rt::first<oUIState>();
    const bool intro = global.introLevel == 1;
    auto unseen = [](int hint) {
        // The size test comes first so that a short table is not read past its end.
        return hint < static_cast<int>(global.tutorialViewed.size()) && global.tutorialViewed[hint] == 0;
    };
    // Every request sends its own event; the last one of the step is the hint shown.
    auto ask = [&](int hint, bool cond) {
        if (cond && unseen(hint)) hooks().story.show_tutorial(hint);
    };
    if (c.normalPlay != 0 && (!intro || c.introLevelTime > 2)) {
        if (global.SCREEN_ORIENTATION == 1) ask(1, true);
        else ask(0, true);
        if (hero) {
            const bool busy = hero->brainform > 0 || hero->corned();
            ask(2, hero->shieldur > 0 && hero->shieldcharge == 1 && !busy);
            ask(3, hero->laserdmg > 0 && hero->lasercharge == 1 && !busy);
            if (intro) {
                ask(6, hero->shieldur > 0);
            } else {
                ask(7, hero->firerate >= 1);
                ask(9, hero->brainformdur > 0);
            }
        }
    }
    ask(8, c.tutorialShow == 0 && c.moveIntro != 0 && ui && ui->updateAvaliable[2] >= 1 && ui->pagef[0] > 0 &&
               c.play == 0 && !intro);
}
