#pragma once
// A menu object over a run controller with null drawing, scripted input and a steady clock
// (every frame step 1 at 60 frames per second). Tables are small hand-made ones.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/clock.hpp"
#include "support/fresh_game.hpp"
#include "support/gl_context.hpp"
#include "ui/oUI.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime& r = fresh_game_runtime();
        input::reset();
        kits::reset();
        kits::tracker::init("test");
        gfx::InitOptions g;
        g.backend = gfx::Backend::null;
        gfx::set_log_sink([](const std::string&) {});
        gfx::init(g);
        start_simulated_audio();
        r.register_class<oController>();
        r.register_class<oUI>();
        r.register_class<oHero>();
        r.register_class<oPalm>();
        global.w = 1080;
        global.h = 1920;
        global.TA = global.T = 1;
        global.FT = global.FTA = 1.0 / 60;
        global.myBirthTime = sys::never_time();
        global.TEXT[149] = "BACK";
        for (int i = 0; i < 5; ++i) global.TEXT[157 + i] = std::string("POT MAP LAB TOP SET").substr(4 * i, 3);
        tables();
        c = rt::create<oController>(0, 0);  // makes the menu object and the hero
        u = ui();
        hero = rt::first<oHero>();
    }
    void TearDown() override {
        rt::runtime().reset();
        gfx::shutdown();
        audio::shutdown();
        input::reset();
        kits::reset();
    }

    // For a picture of the menu: the GL screen of w x h with the generated art, then what
    // with_art loads of the test's own, then the fonts, in English. Returns why it could not
    // ("" when it could); remake_menu() then makes the menu object for it.
    static std::string start_gl_screen(int w, int h, const std::function<void()>& with_art = nullptr) {
        if (std::string why = start_offscreen_gl(w, h); !why.empty()) return why;
        if (std::string why = load_generated_art(); !why.empty()) return why;
        if (with_art) with_art();
        init_fonts();
        init_font_offsets();
        set_language(0, false);
        global.w = w;
        global.h = h;
        return {};
    }
    // A fresh menu object, made for the screen and the tables as they now stand.
    void remake_menu() {
        rt::destroy(u);
        u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
    }

    // Seven upgrades of 5 levels at 100 popcorn a level; two mates of tiers 9 and 21 at 50 a
    // level; four pots (price, golden corn, unlock level) of which pot 3 costs golden corn.
    static void tables() {
        global.upgradesn = 7;
        global.upgrades.assign(7, UpgradeRow{});
        global.upgradescost.assign(7, UpgradeRow{});
        for (int i = 0; i < 7; ++i) {
            global.upgrades[i][0] = 5;
            for (int L = 1; L <= 5; ++L) global.upgradescost[i][L] = 100 * L;
        }
        global.SECURE_UPGRADES.assign(7, 5);  // everything bought: no upgrade counts
        global.matesAvaliable = 2;
        global.matesArray.assign(2, MateRow{});
        global.matesArray[0].tier = 9;
        global.matesArray[1].tier = 21;
        global.matePrice.assign(2, MatePriceRow{});
        for (int m = 0; m < 2; ++m) {
            global.matePrice[m][0] = 20;
            for (int L = 1; L <= 20; ++L) global.matePrice[m][L] = 50 * L;
        }
        global.SECURE_MATES.assign(2, 20);
        global.skins.assign(4, SkinRow{});
        const double pots[4][3] = {{100, 0, 1}, {300, 0, 1}, {100, 0, 20}, {5, 1, 1}};
        for (int p = 0; p < 4; ++p) {
            global.skins[p][SKIN_PRICE] = pots[p][0];
            global.skins[p][SKIN_CURRENCY] = pots[p][1];
            global.skins[p][SKIN_UNLOCK] = pots[p][2];
            global.skins[p][SKIN_HAT] = -1;
        }
        global.SECURE_OWNPOT.assign(4, 0);
        global.worldsn = 6;
        global.SECURE_LAST_TIME_WORLDS.assign(6, sys::never_time());
    }

    // One frame of the menu object as the app runs it: input latched, step, draw end.
    void frame() {
        input::begin_frame();
        u->step();
        u->draw_end();
        input::end_frame();
        c->mediumtap = 0;
        c->swiperight = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // One frame with a release at (x, y) raising the given gestures of the run controller.
    void release_at(double x, double y, bool medium, bool quick) {
        input::script::press(x, y);
        input::begin_frame();
        input::end_frame();
        input::script::release();
        c->mediumtap = medium ? 1 : 0;
        c->quicktap = quick ? 1 : 0;
        frame();
        c->quicktap = 0;
    }
    // A medium tap at (x, y): the release frame, with the run controller's gesture raised.
    void tap(double x, double y) { release_at(x, y, true, false); }
    // Voices of the sound that play now.
    static int plays(int sound) {
        int n = 0;
        for (const auto& v : audio::voices()) n += v.sound == sound ? 1 : 0;
        return n;
    }
    // The Main menu page fully open, the title intro over.
    void main_menu_open() {
        u->page = PAGE_MAIN;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[PAGE_MAIN] = u->pagefc[PAGE_MAIN] = 1;
        c->moveIntro = 1;
    }
    // A page fully open, with the bottom bar's button on it.
    void open_page(int page) {
        u->page = page;
        u->buttonPage = page;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[page] = u->pagefc[page] = 1;
    }
    // The menu clicks: 101 confirm, 100 back. Nothing advances the voices, so a click stays on.
    static bool clicked(int sound) { return audio::is_sound_playing(sound); }
    std::vector<kits::KitEvent> screens() {
        std::vector<kits::KitEvent> out;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.call == "screen") out.push_back(e);
        return out;
    }

    oController* c = nullptr;
    oUI* u = nullptr;
    oHero* hero = nullptr;
};
