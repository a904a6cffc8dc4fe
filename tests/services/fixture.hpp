#pragma once
// The services area on a fresh runtime: the gameplay and services kinds and hooks
// registered, the event object created as the start-up scene creates it, a run controller
// whose own handlers are held still except its begin step (the frame clock and the trusted
// time's tick), the kits' stand-ins at their first state and a fixed frame step.

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/settings.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/app/app.hpp"
#include "platform/io/files.hpp"
#include "platform/io/http.hpp"
#include "platform/kits/adverts.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/kits/game_services.hpp"
#include "platform/kits/kits.hpp"
#include "platform/kits/notifications.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "services/oPersistent.hpp"
#include "services/register_services.hpp"

#include <gtest/gtest.h>

#include "support/fresh_game.hpp"
#include "support/test_folder.hpp"

#include <filesystem>
#include <string>

struct QuietController : oController {
    void create() override {}
    void step() override {}
    void draw_begin() override {}
    void draw() override {}
    void draw_gui() override {}
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_data_folder("services");
        rt::Runtime& r = fresh_game_runtime();
        reset_settings();
        kits::reset();
        kits::tracker::init("test");
        global.myBirthTime = sys::never_time();
        global.SECURE_TIME = {1990, 1, 1, 0, 0, 0};
        r.set_first_in_begin_step(static_cast<int>(KindId::oController));
        register_gameplay(r, rt::registry());
        register_services(r, rt::registry());
        r.register_class<QuietController>();
        set_frame_seconds(1.0 / 60);
    }
    void TearDown() override {
        io::http_wait_all(30);  // no reply of this test reaches the next one
        rt::runtime().reset();
        reset_hooks();
        reset_settings();
        kits::cloud::reset();
        kits::game_services::reset();
        kits::adverts::reset();
        kits::notifications::reset();
        sys::set_os_type(sys::OsType::desktop);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void set_frame_seconds(double s) {
        app::set_frame_seconds(s);
        reset_frame_rate();
    }
    // The event object as the start-up scene makes it, on a platform.
    oPersistent& persistent(sys::OsType os) {
        sys::set_os_type(os);
        auto* p = rt::create<oPersistent>(0, 0);
        p->persistent = true;
        return *p;
    }
    oController& controller() { return *rt::create<oController>(0, 0); }
    // One frame as the app runs it, without drawing: the kits' due answers and the events
    // that arrived, then the logic phases.
    void frame() {
        rt::Runtime& r = rt::runtime();
        kits::frame();
        r.deliver_async();
        r.run_logic_phases();
        r.end_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Waits for the web requests in flight and delivers their replies.
    void replies() {
        io::http_wait_all(30);
        frame();
    }
    // The log lines (without their time stamps) that hold a text.
    static int log_lines_with(const std::string& text) {
        int n = 0;
        for (const std::string& line : global.devLogList) n += line.find(text) != std::string::npos;
        return n;
    }
    static std::string log_line_with(const std::string& text) {
        for (const std::string& line : global.devLogList)
            if (line.find(text) != std::string::npos) return line;
        return {};
    }

    std::filesystem::path dir_;
};
