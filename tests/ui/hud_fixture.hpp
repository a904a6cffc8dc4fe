#pragma once
// A fresh runtime with the run controller, the menu state and the hero, the English texts,
// scripted input and the advert stand-in; drawing on the null backend unless a suite opens GL.

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/tables.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oAlly.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/sounds.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/adverts.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"
#include "ui/register_hud.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class Hud : public ::testing::Test {
protected:
    oController* c = nullptr;
    oUIState* ui = nullptr;
    oHero* hero = nullptr;

    void SetUp() override {
        if (!gfx::initialised()) {
            gfx::InitOptions o;
            o.backend = gfx::Backend::null;
            gfx::init(o);
        }
        rt::Runtime& r = rt::runtime();
        r.reset();
        rt::registry().clear();
        reset_globals();
        reset_hooks();
        define_game_kinds(r);
        r.register_class<oController>();
        r.register_class<oUIState>();
        r.register_class<oHero>();
        r.register_class<oBoss>();
        r.register_class<oDamageText>();
        r.register_class<oVtext>();
        kits::adverts::reset();
        kits::reset();
        kits::tracker::init("test");
        input::reset();
        sys::set_os_type(sys::OsType::desktop);
        sys::set_app_paused(false);
        sounds_played().clear();
        init_titles();
        init_roman();
        set_language_english();
        register_hud(r, rt::registry());
        c = rt::create<oController>(0, 0);
        ui = rt::create<oUIState>(0, 0);
        hero = rt::create<oHero>(0, 150);
        hero->hp = hero->hpmax = 10;
        global.TA = 1;
        global.T = 1;
        global.FT = global.FTA = 1.0 / 60;
        global.soundsGain = 1;
        c->moveIntro = 1;
    }

    // The next frame: the last frame's taps and keys are gone.
    void next_frame() {
        input::end_frame();
        input::begin_frame();
        c->mediumtap = c->quicktap = 0;
        rt::runtime().end_frame();
        global.GTA += global.TA;
    }
    // A medium tap released at (x, y) in the next frame.
    void tap(double x, double y) {
        input::end_frame();
        input::script::press(x, y);
        input::script::release();
        input::begin_frame();
        c->mediumtap = 1;
        rt::runtime().end_frame();
    }
    // The first pointer goes down at (x, y) in the next frame (no release yet).
    void press(double x, double y) {
        input::end_frame();
        input::script::press(x, y);
        input::begin_frame();
        rt::runtime().end_frame();
    }
    void key(int code) {
        input::end_frame();
        input::script::key_down(code);
        input::script::key_up(code);
        input::begin_frame();
        rt::runtime().end_frame();
    }
    void pad(input::PadButton b) {
        input::end_frame();
        input::script::connect_pad(0, true);
        input::script::pad_down(b);
        input::script::pad_up(b);
        input::begin_frame();
        rt::runtime().end_frame();
    }
    int count_sound(int n) const {
        return static_cast<int>(std::count(sounds_played().begin(), sounds_played().end(), n));
    }
    // The web tracker's events as "category/action".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.args.size() >= 2) out.push_back(e.args[0] + "/" + e.args[1]);
        return out;
    }
    bool has_event(const std::string& ev) const {
        auto v = events();
        return std::find(v.begin(), v.end(), ev) != v.end();
    }
};
