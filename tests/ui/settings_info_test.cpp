// The Settings and Info pages: the switches and their settings, the sliders, the language
// list, the hidden console entry of the desktop; the credits, the buttons, the log export and
// the password prompt behind the "Log" button.
#include "fixture.hpp"

#include "../support/test_folder.hpp"
#include "core/helpers.hpp"
#include "core/save_hooks.hpp"
#include "core/settings.hpp"
#include "core/text/language.hpp"
#include "gameplay/developer.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "ui/page_info.hpp"
#include "ui/page_settings.hpp"

#include <cmath>

namespace {

// On a 1080 x 1920 screen: w 540, h 960, one GUI unit 1.92 pixels.
constexpr double W = 540, H = 960, U = 1.92;
// Centre lines of the controls, measured in GUI units from the middle of the screen. For example,
// Y_QUALITY is 960 - 305 * 1.92 = 374.4 pixels.
constexpr double Y_QUALITY = H - 305 * U, Y_VHS = H - 215 * U, Y_LANGUAGE = H - 115 * U, Y_SOUND = H - 30 * U,
                 Y_MUSIC = H + 20 * U, Y_NAME = H + 115 * U, Y_CREDITS = H + 315 * U;

class SettingsPage : public UiTest {
protected:
    // The tests start as a phone in language 0, with no pending dialogs and the settings page
    // fully open. The save hook is replaced by a counter, so a test can tell how often a control
    // saved without looking at any file.
    void SetUp() override {
        UiTest::SetUp();
        fresh_data_folder("ui");
        sys::set_os_type(sys::OsType::android);
        sys::clear_dialogs();
        set_language(0, false);
        global.introLevel = 0;
        save_hooks().camcorder_effect = [this] {
            ++saves;
            return global.vhs;
        };
        open(PAGE_SETTINGS);
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does. The
        // system type is put back to desktop because it is global and would carry over into later
        // tests.
        save_hooks() = SaveHooks{};
        sys::set_os_type(sys::OsType::desktop);
        sys::clear_dialogs();
        UiTest::TearDown();
    }
    // Sets the fade and its eased copy to 1 for this page and to 0 for the others, so controls
    // answer at once without frames spent on fading in.
    void open(int page) {
        u->page = page;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[page] = u->pagefc[page] = 1;
    }
    // One frame with the finger down and one after the release, so controls that act on either
    // edge get their turn.
    void press(double x, double y) {
        input::script::press(x, y);
        frame();
        input::script::release();
        frame();
    }
    static std::vector<sys::PendingDialog> dialogs() { return sys::pending_dialogs(); }
    int saves = 0;
};

// The left half of a switch is FA$T or off, the right half FANCY or on. Choosing FA$T also drops
// VHS, but FANCY does not bring it back, and VHS can be turned on without changing the quality. A
// real change clears the automatic quality and saves once; pressing the half already active does
// neither.
TEST_F(SettingsPage, SwitchesSetTheQualityTheCamcorderAndClearTheAutomaticQuality) {
    struct Case {
        const char* name;
        double quality, vhs;  // the states before: quality 1 FANCY, VHS 1 on
        double y, x;          // the press
        // wantQuality uses the scale of global.QUALITY, where FANCY is 3, while the quality field
        // above uses the switch's own 0 or 1.
        double wantQuality, wantPfx, wantAuto;
        int wantSaves, sound;
    };
    const Case cases[] = {
        {"FANCY to FA$T turns VHS off too", 1, 1, Y_QUALITY, W - 100, 0, 0, 0, 1, 99},
        {"FA$T to FANCY leaves VHS off", 0, 0, Y_QUALITY, W + 100, 3, 0, 0, 1, 99},
        {"the half already on only clicks back", 1, 1, Y_QUALITY, W + 100, 3, 1, 1, 0, 100},
        {"VHS on while the quality is FA$T", 0, 0, Y_VHS, W + 100, 0, 1, 0, 1, 99},
        {"VHS off", 1, 1, Y_VHS, W - 100, 3, 0, 0, 1, 99},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Silence first, or a click left over from the case before could satisfy the sound check
        // below.
        audio::stop_all();
        global.QUALITY = k.quality ? 3 : 0;
        global.autoQuality = 1;
        c->pfx = k.vhs;
        // The switch keeps its own copy of both states, so it must be set in step with the globals
        // before the press.
        u->settingGraphicsSwitch = {k.quality, k.vhs};
        saves = 0;
        press(k.x, k.y);
        EXPECT_EQ(global.QUALITY, k.wantQuality);
        EXPECT_EQ(c->pfx, k.wantPfx);
        EXPECT_EQ(u->settingGraphicsSwitch[1], k.wantPfx);
        EXPECT_EQ(global.autoQuality, k.wantAuto);
        EXPECT_EQ(saves, k.wantSaves);
        EXPECT_TRUE(clicked(k.sound));
    }
}

TEST_F(SettingsPage, SlidersFollowTheTouchUnroundedAndSaveOnceOnRelease) {
    input::script::press(500, Y_SOUND);
    frame();
    // The track starts at 540 - 249.6 = 290.4 and is 576 pixels long, so a press at 500 gives
    // 209.6 / 576.
    EXPECT_NEAR(global.soundsGain, (500 - (W - 130 * U)) / (300 * U), 1e-9);  // about 0.364, unrounded
    struct Step {
        double x, gain;
    };
    // Positions beyond the track clamp to 1 and 0. The last step lies 150 of 300 units along,
    // hence 0.5, and it is the value still expected at the end of the test.
    for (Step s : {Step{2000, 1}, Step{0, 0}, Step{W + 20 * U, 0.5}}) {
        input::script::move(s.x, 0);  // anywhere across the screen while held
        frame();
        EXPECT_NEAR(global.soundsGain, s.gain, 1e-9);
    }
    EXPECT_EQ(saves, 0);
    // The release after a fast drag to the right is not the back swipe.
    input::script::release();
    // The frame is written out by hand so that the swipe can be raised between step and draw_end,
    // after the release has been seen. The drawing part must then take the swipe away, or letting
    // go of a slider would also leave the page.
    input::begin_frame();
    u->step();
    c->swiperight = 1;
    u->draw_end();
    input::end_frame();
    EXPECT_EQ(c->swiperight, 0);
    // Further frames without a touch show that the release is handled once and does not save
    // again.
    frames(3);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(u->settingSoundsPressed, 0);
    // The music slider sets the playing music's gain at once.
    press(W - 130 * U, Y_MUSIC);
    EXPECT_EQ(global.musicGain, 0);
    EXPECT_EQ(global.soundsGain, 0.5);
}

// The list opens over several frames and takes presses only once its progress is exactly 1. A
// press on a row chooses that language and closes the list, while one outside just closes it. The
// two directions use different easing: a bounce on opening and a sine curve on closing.
TEST_F(SettingsPage, LanguageListOpensAnswersOnlyFullyOpenAndSwitches) {
    u->levelroman = "IV";
    press(W, Y_LANGUAGE);
    ASSERT_EQ(u->settingLangChoosing, 1);
    frames(3);
    EXPECT_NEAR(u->settingLangfc, func_bounce(u->settingLangf), 1e-12);
    // Still opening: the list and every other control ignore presses.
    global.autoQuality = 1;
    // This would switch to FA$T if the page were listening. The quality, the automatic quality and
    // the open list must all stay as they were.
    press(W - 100, Y_QUALITY);
    EXPECT_EQ(global.LANGUAGE, 0);
    EXPECT_EQ(global.QUALITY, 3);
    EXPECT_EQ(global.autoQuality, 1);
    EXPECT_EQ(u->settingLangChoosing, 1);
    frames(30);
    ASSERT_EQ(u->settingLangf, 1);
    struct Row {
        double y;
        int row;
    };
    // Rows are 70 units high and the first begins at H - 360 * U, or 268.8 pixels. Row 4 is hit at
    // its middle, (35 + 280) / 70 = 4.5 rounded down; 129 units below the centre gives 489 / 70,
    // still row 6. The last probe is just short of the border at 403.2, so it belongs to row 0.
    for (Row r : {Row{H - 360 * U, 0}, Row{H - 325 * U + 70 * U * 4, 4}, Row{H + 129 * U, 6}, Row{H - 360 * U + 70 * U - 0.01, 0}})
        EXPECT_EQ(settings_language_row(r.y, H, U), r.row) << r.y;
    saves = 0;
    press(W, H - 325 * U + 70 * U * 4);  // Français
    EXPECT_EQ(global.LANGUAGE, 4);
    EXPECT_EQ(u->settingLangChoosing, 0);
    // The level label is stored as finished text, so a language change has to rebuild it from the
    // new text table and the kept numeral.
    EXPECT_EQ(u->levelromanmain, global.TEXT[151] + " IV");
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(clicked(101));
    frames(5);
    EXPECT_NEAR(u->settingLangfc, 1 - std::sin((1 - u->settingLangf) * M_PI / 2), 1e-12);
    // Outside the open list: the back click, no change.
    press(W, Y_LANGUAGE);
    frames(30);
    // The presses before this one made clicks of their own, so they are stopped to let only the
    // closing click count.
    audio::stop_all();
    press(W, H + 300 * U);
    EXPECT_EQ(global.LANGUAGE, 4);
    EXPECT_TRUE(clicked(100));
    EXPECT_EQ(u->settingLangChoosing, 0);
    // The same language again reloads it and reports it.
    kits::clear_events();
    press(W, Y_LANGUAGE);
    frames(30);
    press(W, H - 325 * U + 70 * U * 4);
    EXPECT_EQ(global.LANGUAGE, 4);
    bool reported = false;
    // Other events may be recorded as well, so the search goes by the first argument and skips
    // events that have none.
    for (const auto& e : kits::events())
        reported = reported || (!e.args.empty() && e.args[0] == "Language");
    EXPECT_TRUE(reported);
}

TEST_F(SettingsPage, TheListClosesWhenThePageIsLeft) {
    press(W, Y_LANGUAGE);
    u->page = PAGE_MAIN;
    // A single frame on another page is enough, with no closing animation to wait for.
    frame();
    EXPECT_EQ(u->settingLangChoosing, 0);
}

TEST_F(SettingsPage, NameButtonSignsInAndCreditsOpenTheInfoPage) {
    int logins = 0;
    hooks().services.game_service_login = [&] { ++logins; };
    // The button asks for a sign-in whether or not a player name is already known, so both passes
    // count.
    for (const char* name : {"Player One", ""}) {
        global.playerName = name;
        press(W, Y_NAME);
    }
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(u->fancyButtonF[2] > 0, true);
    press(W, Y_CREDITS);
    EXPECT_EQ(u->page, PAGE_INFO);
    // Remembers that the info page was opened from the settings; arriving at the main page clears
    // it again.
    EXPECT_EQ(u->page8was, 1);
    u->page = PAGE_MAIN;
    frame();
    EXPECT_EQ(u->page8was, 0);
}

TEST_F(SettingsPage, NothingAnswersWhileAVideoLoads) {
    u->loading = 1;
    press(W - 100, Y_QUALITY);
    press(W, Y_LANGUAGE);
    EXPECT_EQ(global.QUALITY, 3);
    EXPECT_EQ(u->settingLangChoosing, 0);
}

TEST_F(SettingsPage, TenSilentPressesSwitchDeveloperModeOnThenThePromptOpens) {
    // The entry exists on the desktop only, and SetUp has chosen a phone.
    sys::set_os_type(sys::OsType::desktop);
    const double bottom = 1920 - 10;
    for (int i = 0; i < 9; ++i) press(W, bottom);
    EXPECT_EQ(global.DEVMODE, 0);
    EXPECT_TRUE(dialogs().empty());
    // The tenth press only switches the mode on. The prompt needs one more press, which then finds
    // the mode already active.
    press(W, bottom);
    EXPECT_EQ(global.DEVMODE, 1);
    EXPECT_TRUE(dialogs().empty());
    press(W, bottom);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text, DEV_CONSOLE_CAPTION);
    EXPECT_EQ(dialogs()[0].default_text, "");
    // The dialog's id is kept so that its answer, which arrives later, can be matched to this
    // prompt.
    EXPECT_EQ(c->DEVcmdstring, dialogs()[0].id);
}

TEST_F(SettingsPage, PhonesHaveNoConsoleEntry) {
    for (int i = 0; i < 12; ++i) press(W, 1920 - 10);
    EXPECT_EQ(global.DEVMODE, 0);
    EXPECT_EQ(c->devConsoleCount, 0);
    EXPECT_TRUE(dialogs().empty());
}

// --- the Info page ---

class InfoPage : public SettingsPage {
protected:
    // The base SetUp opens the settings page; opening the info page afterwards replaces it and
    // resets the other fades.
    void SetUp() override {
        SettingsPage::SetUp();
        open(PAGE_INFO);
    }
    // The second touch held at the top-right corner, then the first one on "Log".
    void log_press(bool corner) {
        // The corner touch uses the second finger and stays down through both frames of the press,
        // so it is still held when the button acts. It turns the log export into the developer
        // prompt.
        if (corner) input::script::press(1080 - 5, 5, 1);
        press(LOG_X, LOG_Y);
        if (corner) input::script::release(1);
    }
    // An answer is only queued by the first call; delivering the asynchronous events is what hands
    // it to the controller.
    void answer(int id, double status, const std::string& text) {
        sys::answer_dialog(id, status, text);
        rt::runtime().deliver_async();
    }
    static constexpr double LOG_X = W + 105 * U, LOG_Y = 1920 - 120 * U;
};

// Headings hold the number of a text as a string, so "46" stands for entry 46 of the language
// table and not for words to show. Rows 2 and 6 are empty entries that separate the groups.
TEST_F(InfoPage, CreditsHoldEighteenPairsWithHeadingsByTextNumber) {
    const auto& list = u->creditsList;
    ASSERT_EQ(list.size(), 18u);
    const std::pair<size_t, const char*> headings[] = {{0, "46"}, {3, "47"}, {7, "48"}};
    for (auto [i, text] : headings) {
        EXPECT_EQ(list[i].colour, 61183);
        EXPECT_EQ(list[i].content, text);
    }
    for (size_t i : {2u, 6u}) {
        EXPECT_EQ(list[i].colour, 0);
        EXPECT_EQ(list[i].content, "");
    }
    for (size_t i : {1u, 4u, 5u, 8u, 16u}) EXPECT_EQ(list[i].colour, 16777215);
    EXPECT_EQ(list[17].colour, 8947967);
    EXPECT_EQ(list[17].content, "Need Spanish, Korean#and Chinese translators");
}

TEST_F(InfoPage, ButtonsAnswerWhileFadingAndWhileAVideoLoads) {
    u->pagefc[PAGE_INFO] = 0.4;
    u->pagef[PAGE_INFO] = 0.4;
    u->page = PAGE_SETTINGS;  // fading out
    u->loading = 1;
    set_setting(settings::INSTAGRAM_URL, "https://example.org/maker");
    // The buttons slide sideways with the fade, so the press has to follow them: 540 - (201.6 +
    // 540 * 0.6) = 14.4 pixels from the left edge.
    const double x = W - (105 * U + W * (1 - u->pagefc[PAGE_INFO]));
    input::script::press(x, 1920 - 200 * U);
    input::begin_frame();
    u->draw_end();  // the page's own frame, fade held
    input::end_frame();
    input::script::release();
    EXPECT_EQ(sys::last_opened_url(), "https://example.org/maker");
    // Settings outlive a test, so the address is put back for the ones that follow.
    reset_settings();
}

// A missing log is reported and an empty one still counts as a success. The last line gets a line
// feed even if the file does not end with one.
TEST_F(InfoPage, LogExportCopiesEveryLineWithALineFeed) {
    std::string text;
    io::delete_file("log.txt");
    EXPECT_FALSE(log_export_text(text));
    log_press(false);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text, "Log does not exist");
    sys::clear_dialogs();

    ASSERT_TRUE(io::write_text("log.txt", ""));
    // Old contents show that an empty log really overwrites the clipboard instead of leaving it
    // alone.
    sys::clipboard_set("old");
    log_press(false);
    EXPECT_EQ(sys::clipboard_get(), "");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text, "Log copied to clipboard");
    sys::clear_dialogs();

    ASSERT_TRUE(io::write_text("log.txt", "first\nsecond"));
    log_press(false);
    EXPECT_EQ(sys::clipboard_get(), "first\nsecond\n");
}

// The three presses build on each other: the password kept from one answer decides what the next
// press opens. With a wrong one the password prompt returns; with the right one the console prompt
// appears. An answered dialog leaves the pending list, which is why one entry is expected each
// time.
TEST_F(InfoPage, PasswordIsKeptWhateverTheStatusAndAWrongOneAsksAgain) {
    log_press(true);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text, DEV_PASSWORD_CAPTION);
    answer(dialogs()[0].id, 1, "wrong");
    EXPECT_EQ(c->devConsolePass, "wrong");
    log_press(true);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text, DEV_PASSWORD_CAPTION);
    answer(dialogs()[0].id, 0, setting(settings::CONSOLE_PASSWORD));  // cancelled, still kept
    EXPECT_EQ(c->devConsolePass, setting(settings::CONSOLE_PASSWORD));
    log_press(true);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text, DEV_CONSOLE_CAPTION);
    EXPECT_EQ(c->DEVcmdstring, dialogs()[0].id);
}

}  // namespace
