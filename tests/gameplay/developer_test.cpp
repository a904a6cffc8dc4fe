// The developer tools: console commands by text, the replies of the prompts (number prompts
// act only on a confirmed, sensible value), the hot keys, the screenshot mode, the overlay's
// counters, the save timing trace and the camcorder setting a save keeps in the VR mode.
#include "fixture.hpp"

#include "core/save.hpp"
#include "core/save_hooks.hpp"
#include "gameplay/developer.hpp"
#include "platform/sys/dialogs.hpp"

#include <algorithm>
#include <functional>

namespace {

// Fixture for the developer tools. Pending dialogs are cleared before and after each test, because
// the helpers and checks take the newest dialog to be the one the test has just opened.
class Developer : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        sys::clear_dialogs();
    }
    void TearDown() override {
        sys::clear_dialogs();
        RunTest::TearDown();
    }
    // Asks for the list anew at each call, so it shows the dialogs pending at that moment.
    static std::vector<sys::PendingDialog> dialogs() { return sys::pending_dialogs(); }
    // Answers the newest dialog and lets the controller take the reply.
    void answer(double status, const std::string& text) {
        // A failed ASSERT leaves only this helper: the test is marked as failed but goes on after
        // the call.
        ASSERT_FALSE(dialogs().empty());
        // status 1 confirms and 0 cancels. The typed text is passed on in both cases, so the game
        // must look at the status first.
        sys::answer_dialog(dialogs().back().id, status, text);
        frame();
    }
    // One frame with the key down and one with it up, so calling it again with the same key counts
    // as a new press and not as a held key.
    void key(int code) {
        input::script::key_down(code);
        frame();
        input::script::key_up(code);
        frame();
    }
};

TEST_F(Developer, DevbuttNeedsDeveloperModeAndThePressFrame) {
    input::script::key_down('L');
    // begin_frame() takes in the scripted key, and only in that frame does it count as pressed.
    // After the next begin_frame() the key is still down but merely held, so devbutt() returns 0.
    input::begin_frame();
    global.DEVMODE = 0;
    EXPECT_EQ(devbutt('L'), 0);
    global.DEVMODE = 1;
    EXPECT_EQ(devbutt('L'), 1);
    EXPECT_EQ(devbutt('V'), 0);
    // Codes outside the key range, below zero or very large, must give 0 and not read past the key
    // table.
    EXPECT_EQ(devbutt(-5), 0);
    EXPECT_EQ(devbutt(1e9), 0);
    input::end_frame();
    input::begin_frame();
    EXPECT_EQ(devbutt('L'), 0) << "held";
    input::end_frame();
}

TEST_F(Developer, ConsoleCommandsByText) {
    oController& c = start();
    int logins = 0;
    // Starts at -1, a value the command never sends, so the check can tell "asked for 1" from "not
    // asked".
    double vr_asked = -1;
    hooks().services.game_service_login = [&] { ++logins; };
    hooks().services.set_vr = [&](double on) { vr_asked = on; };
    struct Case {
        const char* command;
        std::function<void()> check;
    };
    // The rows run in order on one controller and build on each other: the second dev and the
    // second ui undo the first, and goldman shows its two different balances after bomj has set
    // both to 0.
    const Case cases[] = {
        {"anoise", [&] { EXPECT_EQ(c.antiNoiseDev, 1); }},
        {"autoplay", [&] { EXPECT_EQ(c.devAutoplay, 1); }},
        {"quib", [&] { EXPECT_EQ(c.devQuib, 1); }},
        {"rich", [&] { EXPECT_EQ(global.SECURE_DONAT, 482015736); EXPECT_EQ(global.SECURE_MONEY, 482015736); }},
        {"bomj", [&] { EXPECT_EQ(global.SECURE_DONAT, 0); EXPECT_EQ(global.SECURE_MONEY, 0); }},
        {"goldman", [&] { EXPECT_EQ(global.SECURE_DONAT, 482015736); EXPECT_EQ(global.SECURE_MONEY, 0); }},
        {"dev", [&] { EXPECT_EQ(global.DEVMODE, 1); }},
        {"dev", [&] { EXPECT_EQ(global.DEVMODE, 0); }},
        {"ui", [&] { EXPECT_EQ(ui().enabled, 0); }},
        {"ui", [&] { EXPECT_EQ(ui().enabled, 1); }},
        {"login", [&] { EXPECT_EQ(logins, 1); }},
        {"vr", [&] { EXPECT_EQ(vr_asked, 1); }},
        {"lvl", [&] {
             // Exactly one dialog: lvl is the first command in the list to open one, so those
             // before it must not.
             ASSERT_EQ(dialogs().size(), 1u);
             EXPECT_EQ(dialogs()[0].kind, sys::DialogKind::number_input);
             EXPECT_EQ(dialogs()[0].text, "LEVEL");
             EXPECT_EQ(dialogs()[0].default_text, "8");
             // The controller keeps the id of the request, by which it later knows which prompt a
             // reply belongs to.
             EXPECT_EQ(c.DEVgetlevel, dialogs()[0].id);
         }},
        {"espm", [&] { EXPECT_EQ(dialogs().back().text, "Divide to (integer):"); EXPECT_EQ(dialogs().back().default_text, "1"); }},
        {"gpo", [&] { EXPECT_EQ(dialogs().back().text, "Gamepad"); EXPECT_EQ(dialogs().back().default_text, "-1"); }},
        {"loginstatus", [&] { EXPECT_EQ(dialogs().back().text, "Google Play Games login status: 0"); }},
        {"fbs", [&] { EXPECT_EQ(dialogs().back().text, "ready 0; status IDLE"); }},
        {"log", [&] { EXPECT_EQ(dialogs().back().text, "Log does not exist"); }},
        {"clearlog", [&] { EXPECT_FALSE(file_exists("log.txt")); }},
    };
    // A value of neither 0 nor the rich amount, so each money command has something to change.
    global.SECURE_DONAT = 10;
    kits::social::set_ready(false);
    kits::social::set_status("IDLE");
    io::append_text("log.txt", "x\n");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        // The file was written above, so it is removed just before this row, which expects the
        // reply for a missing log. The clearlog row gets a new one, or it would have nothing to
        // delete.
        if (std::string(k.command) == "log") io::delete_file("log.txt");
        if (std::string(k.command) == "clearlog") io::append_text("log.txt", "x\n");
        dev_command(c, k.command);
        k.check();
    }
}

TEST_F(Developer, SkinsOwnsEveryPotOfTheShopAndLogGoesToTheClipboardOnPhones) {
    oController& c = start();
    // Three skins out of order. The three entries of SECURE_OWNPOT, all 0 at first, must each
    // become 1, and the list on screen must be rebuilt once.
    global.skinid = {2, 0, 1};
    global.SECURE_OWNPOT.assign(3, 0);
    int rebuilt = 0;
    hooks().ui.build_skins_list = [&] { ++rebuilt; };
    dev_command(c, "skins");
    EXPECT_EQ(global.SECURE_OWNPOT, (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(rebuilt, 1);
    io::delete_file("log.txt");
    io::write_text("log.txt", "a\nb");
    dev_command(c, "log");
    // The text comes back with a line end after its last line, which the file itself lacked.
    EXPECT_EQ(sys::clipboard_get(), "a\nb\n");
    EXPECT_EQ(dialogs().back().text, "Log copied to clipboard");
}

TEST_F(Developer, UnknownOrCancelledCommandsDoNothing) {
    oController& c = start();
    global.SECURE_DONAT = 10;
    // A command must match in full and in case: neither a longer word nor capitals count as rich.
    dev_command(c, "richer");
    dev_command(c, "RICH");
    dev_command(c, "");
    EXPECT_EQ(global.SECURE_DONAT, 10);
    EXPECT_TRUE(dialogs().empty());
    // Does by hand what opening the console does: the id of the string request goes into
    // DEVcmdstring, and the next frame's reply is matched to it.
    c.DEVcmdstring = sys::get_string_async(DEV_CONSOLE_CAPTION, "");
    // Cancelled, yet with a valid command in the text: the status decides, so the money stays at
    // 10. The same text confirmed runs the command.
    answer(0, "rich");
    EXPECT_EQ(global.SECURE_DONAT, 10);
    c.DEVcmdstring = sys::get_string_async(DEV_CONSOLE_CAPTION, "");
    answer(1, "rich");
    EXPECT_EQ(global.SECURE_DONAT, 482015736);
}

TEST_F(Developer, NumberPromptsActOnlyOnAConfirmedSensibleValue) {
    oController& c = start();
    struct Case {
        const char* command;
        double status;
        const char* typed;
        std::function<void()> check;
    };
    // The rows share one controller, so a refused value must leave the result of the row before
    // it. The level starts at 8; 2.5 is refused as not whole, and 45 is cut to 40 with overMaxLvl
    // set. espm rounds 3.6 to 4 and is held between 1 and 100. gpo takes only a slot with a pad or
    // -1, and a cancelled -1 keeps slot 2.
    const Case cases[] = {
        {"lvl", 0, "5", [&] { EXPECT_EQ(global.SECURE_LEVEL, 8); }},   // cancelled: not change_level(0)
        {"lvl", 1, "", [&] { EXPECT_EQ(global.SECURE_LEVEL, 8); }},
        {"lvl", 1, "abc", [&] { EXPECT_EQ(global.SECURE_LEVEL, 8); }},
        {"lvl", 1, "0", [&] { EXPECT_EQ(global.SECURE_LEVEL, 8); }},
        {"lvl", 1, "2.5", [&] { EXPECT_EQ(global.SECURE_LEVEL, 8); }},
        {"lvl", 1, "12", [&] { EXPECT_EQ(global.SECURE_LEVEL, 12); EXPECT_EQ(c.overMaxLvl, 0); }},
        {"lvl", 1, "45", [&] { EXPECT_EQ(global.SECURE_LEVEL, 40); EXPECT_EQ(c.overMaxLvl, 1); }},
        {"espm", 0, "5", [&] { EXPECT_EQ(c.DEVespm, 1); }},
        {"espm", 1, "inf", [&] { EXPECT_EQ(c.DEVespm, 1); }},
        {"espm", 1, "3.6", [&] { EXPECT_EQ(c.DEVespm, 4); }},
        {"espm", 1, "0", [&] { EXPECT_EQ(c.DEVespm, 1); }},
        {"espm", 1, "1000000", [&] { EXPECT_EQ(c.DEVespm, 100); }},
        {"gpo", 1, "3", [&] { EXPECT_EQ(c.devGpadOutput, -1); }},  // no pad in slot 3
        {"gpo", 1, "99", [&] { EXPECT_EQ(c.devGpadOutput, -1); }},
        {"gpo", 1, "2", [&] { EXPECT_EQ(c.devGpadOutput, 2); }},
        {"gpo", 0, "-1", [&] { EXPECT_EQ(c.devGpadOutput, 2); }},
        {"gpo", 1, "-1", [&] { EXPECT_EQ(c.devGpadOutput, -1); }},
    };
    // Connected and followed by a frame before the prompts, so that the game already knows slot 2
    // when the gpo rows ask for it.
    input::script::connect_pad(2, true);
    frame();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.command) + " " + k.typed);
        dev_command(c, k.command);
        answer(k.status, k.typed);
        k.check();
    }
}

TEST_F(Developer, KeysNeedDeveloperModeAndKeepTheirLimits) {
    oController& c = start();
    double vr_asked = -1;
    hooks().services.set_vr = [&](double on) { vr_asked = on; };
    // One below the limit, so of the three presses in developer mode the first reaches 50 and the
    // other two must change nothing.
    global.SECURE_LEVEL = 49;
    key('L');
    EXPECT_EQ(global.SECURE_LEVEL, 49);  // not in developer mode
    global.DEVMODE = 1;
    key('L');
    key('L');
    key('L');
    EXPECT_EQ(global.SECURE_LEVEL, DEV_LEVEL_KEY_MAX);  // 50: the tables end there
    key('V');
    EXPECT_EQ(vr_asked, 1);
    key(input::key::F1 + 1);
    EXPECT_EQ(c.devsound, 0);
    EXPECT_EQ(audio::master_gain(), 0);
    // Close to the minimum, so that holding the key for five frames would go under it if there
    // were no limit.
    global.w = 104;
    input::script::key_down(input::key::NUMPAD_SUBTRACT);
    frames(5);
    input::script::key_up(input::key::NUMPAD_SUBTRACT);
    EXPECT_GE(global.w, DEV_MIN_WIDTH);
    // Backspace switches developer mode only on the desktop build.
    key(input::key::BACKSPACE);
    EXPECT_EQ(global.DEVMODE, 1);
    // The same key that did nothing above now ends developer mode, so only the system type makes
    // the difference.
    sys::set_os_type(sys::OsType::desktop);
    key(input::key::BACKSPACE);
    EXPECT_EQ(global.DEVMODE, 0);
}

TEST_F(Developer, KeyQAndTheRightTriggerSetTheForwardSpeed) {
    start();
    global.DEVMODE = 1;
    input::script::press(10, 500);
    input::script::key_down('Q');
    frame();
    EXPECT_NEAR(global.fspeed, 50, 1e-9);
    // Q is released before the trigger is pulled, so the speed that follows has one source. The
    // trigger gives 100 times its travel: 0.5 sets 50 and 0.25 sets 25.
    input::script::key_up('Q');
    input::script::axis(input::PadAxis::righttrigger, 0.5);
    frame();
    EXPECT_NEAR(global.fspeed, 50, 1e-9);
    input::script::axis(input::PadAxis::righttrigger, 0.25);
    frame();
    EXPECT_NEAR(global.fspeed, 25, 1e-9);
}

TEST_F(Developer, ScreenshotModeFreezesAtEntryAndSpaceEasesBack) {
    oController& c = in_play();
    global.DEVMODE = 1;
    // Shift is held a frame ahead, so Space arrives with it already down and enters the mode;
    // Space alone, used further on, only resumes time.
    input::script::key_down(input::key::SHIFT);
    frame();
    // Read before the mode begins, because the free camera must start from the view the player had
    // at that moment.
    const double camx = global.camx, camy = global.camy, fov = global.camfov;
    input::script::key_down(input::key::SPACE);
    frame();
    input::script::key_up(input::key::SPACE);
    input::script::key_up(input::key::SHIFT);
    EXPECT_EQ(c.scrshtMode, 1);
    EXPECT_EQ(c.ssPlay, 1);
    // The slow-down factor is nearly 0 but need not be exactly 0, hence a limit and not an
    // equality.
    EXPECT_LT(c.ssSlomo, 1e-5);
    EXPECT_NEAR(c.ssCamy, camy, 1e-9);
    EXPECT_NEAR(c.ssFov, fov, 1e-9);
    (void)camx;
    EXPECT_FALSE(global.devLogList.empty());
    EXPECT_NE(global.devLogList.back().find("Screenshot mode: on"), std::string::npos);
    frame();
    key(input::key::SPACE);
    EXPECT_EQ(c.ssPlay, 0);
    // key() has already run two frames of the easing, so the test measures the change over the
    // next one and not the value reached.
    const double s1 = c.ssSlomo;
    frame();
    EXPECT_NEAR(c.ssSlomo - s1, 0.1, 1e-6);  // 0.1 a step towards full speed
    // Ten steps of 0.1 cover the whole way from 0 to 1, so 12 frames are enough, and the exact 1
    // shows that it stops there.
    frames(12);
    EXPECT_EQ(c.ssSlomo, 1);
    // The free camera walks forward with the up arrow.
    const double y0 = c.ssCamy;
    input::script::key_down(input::key::UP);
    frame();
    input::script::key_up(input::key::UP);
    EXPECT_NE(c.ssCamy, y0);
}

TEST_F(Developer, RunCountersResetOutsideARun) {
    oController& c = start();
    // Sums and their counts get a false history; with no run going on, one frame has to bring the
    // counts back to 0.
    c.devMusicInt = c.devMusicIntN = c.devAccuracy = c.devAccuracyN = 5;
    frame();
    EXPECT_EQ(c.devMusicIntN, 0);
    EXPECT_EQ(c.devAccuracyN, 0);
}

TEST_F(Developer, SaveTraceMarksInOrder) {
    oController& c = start();
    c.devQuib = 1;
    save();
    // A reference to the controller's own text, so it shows what the save has just written.
    const std::string& t = c.devQuibTxt;
    // rfind with position 0 can match only at the beginning, which makes this a test of the
    // prefix.
    ASSERT_EQ(t.rfind("Start | ", 0), 0u) << t;
    size_t at = 0;
    for (const char* mark : {"-2 ", "-1 ", "0 ", "1 ", "2 ", "3 ", "4 ", "size: ", "5 ", "6 "}) {
        // Each search starts after the previous mark, so the marks must appear in this order and
        // not merely be present. The size mark has no bar in front of it and is searched for again
        // without one.
        size_t found = t.find(std::string(" | ") + mark, at);
        if (std::string(mark) == "size: ") found = t.find(mark, at);
        ASSERT_NE(found, std::string::npos) << mark << " in " << t;
        at = found + 1;
    }
    // With the trace off, a save must leave the earlier text alone and not even clear it.
    c.devQuib = 0;
    c.devQuibTxt = "kept";
    save();
    EXPECT_EQ(c.devQuibTxt, "kept");
}

TEST_F(Developer, ASaveInTheVrModeKeepsThePlayersCamcorderSetting) {
    oController& c = start();
    struct Case {
        int vr;
        double pfx, vhs, saved;
    };
    // Outside VR the saved value is the live pfx; in VR it is global.vhs, whatever pfx says. The
    // third row has pfx 0 and vhs 1 and must save 1, so a session in VR does not lose the player's
    // choice.
    for (Case k : {Case{0, 1, 0, 1}, Case{0, 0, 1, 0}, Case{1, 0, 1, 1}, Case{1, 0, 0, 0}}) {
        global.VR = k.vr;
        c.pfx = k.pfx;
        global.vhs = k.vhs;
        EXPECT_EQ(save_hooks().camcorder_effect(), k.saved) << k.vr << " " << k.pfx << " " << k.vhs;
    }
    global.VR = 0;
}

TEST_F(Developer, BenchmarkTimelineWalksItsElevenMoments) {
    oController& c = start();
    frame();
    // Emptied first, so the text found at the end was put there by the benchmark.
    sys::clipboard_set("");
    dev_benchmark();
    // One moment passes in each frame, so eleven frames take it to its end, where devBenchmark
    // reads -1.
    frames(11);
    EXPECT_EQ(c.devBenchmark, -1);
    EXPECT_EQ(global.DEVMODE, 1);
    EXPECT_EQ(ui().page, PAGE_SETTINGS);
    EXPECT_EQ(sys::clipboard_get(), "asd");
    size_t at = 0;
    for (const char* step : {"STEP 2", "STEP 2.1", "STEP 2.2", "STEP 3", "STEP 4", "STEP 5"}) {
        // Compares only the end of a log line, so whatever stands before the step name does not
        // matter and "STEP 2" is not satisfied by "STEP 2.1". The length is tested first because
        // the subtraction would wrap around for a shorter line. The search resumes after the last
        // find, which enforces the order.
        auto it = std::find_if(global.devLogList.begin() + static_cast<long>(at), global.devLogList.end(),
                               [&](const std::string& l) { return l.size() >= std::string(step).size() &&
                                                                  l.compare(l.size() - std::string(step).size(), std::string::npos, step) == 0; });
        ASSERT_NE(it, global.devLogList.end()) << step;
        at = static_cast<size_t>(it - global.devLogList.begin()) + 1;
    }
}

}  // namespace
