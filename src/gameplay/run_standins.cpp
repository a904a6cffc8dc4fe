/*
 * Gives the hero working versions of death, revival and pad vibration that need little beyond the
 * hero itself. Each function looks the hero up and changes its fields directly; the controller is
 * used only when one exists. The death and resurrect here have the same signatures as those in
 * run_control.cpp, so one program can link only one of the two files.
 */
#include "gameplay/run_standins.hpp"

#include "core/globals.hpp"
#include "core/telemetry.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>

void death() {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    h->died = 1;
    h->shield = 0;
    h->laser = 0;
    oController* c = rt::first<oController>();
    if (c) c->rewarded = 1;
    poof_effect(h->x, h->y, h->z, 15, 6, sys::irandom_range(1, 3));
    play_nice_sound(0, 1, h->y);
    laugh_long();
    audio::emitter_set_gain(static_cast<audio::Emitter>(h->rem), 0);
    anal_event_ext("Death", anal_number(c ? c->level : 0), anal_number(global.attemptsWas), c ? c->cornContinue : 0);
}

void resurrect() {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    h->died = 0;
    h->hp = h->hpp = h->hpmax;
    h->redrawhp = 1;
    h->y = -h->ystart;
    h->vsped = 0;
    if (oController* c = rt::first<oController>()) c->rewarded = 0;
}

void gamepad_vibration(double left, double right, double ticks) {
    if (!input::pad_connected(global.GAMEPAD)) return;
    input::pad_vibrate(global.GAMEPAD, left, right);
    // The alarm counts steps, so game ticks are divided by the time scale: 30 ticks at T = 0.5
    // become 60 steps. A stopped clock uses the ticks as they are, and the result is at least 1.
    if (oHero* h = rt::first<oHero>()) h->alarm_[0] = std::max(global.T > 0 ? ticks / global.T : ticks, 1.0);
}

void end_intro_level(double) {}
