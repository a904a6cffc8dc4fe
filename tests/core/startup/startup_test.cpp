/*
 * Tests start-up from a bare runtime to the game scene, and the functions it relies on for window
 * size, device name and quality. The metric and name tests are plain tables of inputs and results.
 * The fixture tests install hooks that append a string to a list, so one comparison checks both
 * what was called and in which order. Hooks and platform settings have to be in place before the
 * init scene starts, because start-up has already reached the game scene when the start call
 * returns. Between launches the data folder survives and the globals do not.
 */
#include "core/save.hpp"
#include "core/startup.hpp"
#include "fixture.hpp"

#include <regex>

namespace {

// The desktop case yields a 550 by 980 window. On phones the two sides may be reported in either
// order, and the landscape flag decides which becomes the width: 2340 by 1080 without the flag
// gives w 1080 and h 2340. monobrov becomes 1 when the long side divided by the short side exceeds
// 1.788888888888889: 1610 / 900 equals the limit and stays 0, while 1611 / 900 is 1.79 and gives
// 1.
TEST(ScreenMetrics, DesktopWindowAndPhoneOrientation) {
    struct {
        const char* name;
        bool desktop;
        double dw, dh;
        bool landscape;
        double w, h;
        int orientation, monobrov;
    } cases[] = {
        {"desktop 1080 high", true, 1920, 1080, false, 550, 980, 0, 0},
        {"phone landscape, long side reported first", false, 2340, 1080, true, 2340, 1080, 1, 1},
        {"phone landscape, short side reported first", false, 1080, 2340, true, 2340, 1080, 1, 1},
        {"phone portrait 16:9 is not tall", false, 1080, 1920, false, 1080, 1920, 0, 0},
        {"phone portrait reported sideways", false, 2340, 1080, false, 1080, 2340, 0, 1},
        {"exactly 1.788888888888889 is not tall", false, 900, 1610, false, 900, 1610, 0, 0},
        {"just above is tall", false, 900, 1611, false, 900, 1611, 0, 1},
    };
    for (const auto& c : cases) {
        ScreenMetrics m = screen_metrics(c.desktop, c.dw, c.dh, c.landscape);
        EXPECT_EQ(m.w, c.w) << c.name;
        EXPECT_EQ(m.h, c.h) << c.name;
        EXPECT_EQ(m.orientation, c.orientation) << c.name;
        EXPECT_EQ(m.monobrov, c.monobrov) << c.name;
        EXPECT_EQ(m.window, c.desktop) << c.name;
    }
    // The window is centred across the display, at (1920 - 550) / 2 = 685, but not down it: the
    // top is 30, where centring would give (1080 - 980) / 2 = 50.
    ScreenMetrics d = screen_metrics(true, 1920, 1080, false);
    EXPECT_EQ(d.window_x, (1920 - 550) / 2.0);
    EXPECT_EQ(d.window_y, 30);
}

// An unknown id, an absent file and an unreadable file each fall back to the raw iOS id; "Unknown"
// appears when the device info has no platform key. Android joins maker and model with a space,
// with a separate fallback for each half. Desktop ignores the info, so MODEL "x" still gives "PC".
TEST(DeviceName, ByPlatform) {
    // The text after the line break is not JSON, so parsing the whole string strictly would fail
    // and the known id would come back untranslated.
    const std::string platforms = R"({"iPhone10,3": "iPhone X", "iPad8,1": "iPad Pro"})" "\nsecond line";
    struct {
        const char* name;
        sys::OsType os;
        nlohmann::json info;
        // An empty optional means there is no file, which is a different case from a file whose
        // text cannot be parsed.
        std::optional<std::string> file;
        std::string expected;
    } cases[] = {
        {"ios known", sys::OsType::ios, {{"platform", "iPhone10,3"}}, platforms, "iPhone X"},
        {"ios unknown id", sys::OsType::ios, {{"platform", "iPhone99,9"}}, platforms, "iPhone99,9"},
        {"ios no file", sys::OsType::ios, {{"platform", "iPhone10,3"}}, std::nullopt, "iPhone10,3"},
        {"ios no platform key", sys::OsType::ios, nlohmann::json::object(), platforms, "Unknown"},
        {"ios unreadable file", sys::OsType::ios, {{"platform", "iPad8,1"}}, std::string("not json"), "iPad8,1"},
        {"android", sys::OsType::android, {{"MANUFACTURER", "samsung"}, {"MODEL", "SM-G960F"}}, std::nullopt,
         "samsung SM-G960F"},
        {"android without keys", sys::OsType::android, nlohmann::json::object(), std::nullopt, "Unknown's Unknown"},
        {"desktop", sys::OsType::desktop, {{"MODEL", "x"}}, std::nullopt, "PC"},
    };
    for (const auto& c : cases) EXPECT_EQ(device_name_for(c.os, c.info, c.file), c.expected) << c.name;
}

class Quality : public CoreTest {
protected:
    // Both hooks write to this one list, so the order between target switches and shader changes
    // is kept as well.
    std::vector<std::string> calls;
    void SetUp() override {
        CoreTest::SetUp();
        hooks().render.floor_targets = [this](bool create) { calls.push_back(create ? "targets+" : "targets-"); };
        hooks().render.obstacle_shader = [this](int world, ObstacleShader s) {
            calls.push_back(std::to_string(world) + ":" + std::to_string(static_cast<int>(s)));
        };
    }
};

TEST_F(Quality, HighAndLowSwitchTargetsAndMaterialsOfWorldsOneToThree) {
    // The expected strings are built from the enumerators, so renumbering ObstacleShader does not
    // break the test. The -1 for worlds 2 and 3 below is a literal and has to match what the cast
    // in the hook yields.
    const std::string shiny = std::to_string(int(ObstacleShader::shiny));
    const std::string cube = std::to_string(int(ObstacleShader::cubemap));
    const std::string glossy = std::to_string(int(ObstacleShader::glossy_texture));
    set_quality(0);
    EXPECT_EQ(global.QUALITY, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"targets-", "1:" + glossy, "2:-1", "3:-1"}));
    // Without the clear, the second comparison would still see the four calls made for quality 0.
    calls.clear();
    set_quality(3);
    EXPECT_EQ(global.QUALITY, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"targets+", "1:" + shiny, "2:" + cube, "3:" + cube}));
}

// The whole start-up on a desktop with a fresh data folder.
class Init : public CoreTest {
protected:
    std::vector<std::string> order;
    void SetUp() override {
        CoreTest::SetUp();
        io::set_assets_dir((dir_ / "assets").string());
        sys::set_display_size(1920, 1080);
        install_hooks();
    }
    // A new launch over the same data folder.
    void relaunch() {
        rt::runtime().reset();
        reset_globals();
        define_game_kinds(rt::runtime());
        register_startup(rt::runtime(), rt::registry());
        install_hooks();
        order.clear();
        rt::runtime().start(SCENE_INIT);
    }
    void install_hooks() {
        StoryHooks& h = hooks().story;
        // The two banks get different contents, {7, 8} and {9}, so a later check can tell which
        // one a mate was given.
        h.init_dialogs = [this] {
            order.push_back("dialogs");
            global.dialogVoiceMale = {7, 8};
            global.dialogVoiceAnime = {9};
        };
        h.init_characters = [this] { order.push_back("characters"); };
        // The balance is written down at the moment of the call, which shows whether the save had
        // been handled before adverts started, not just what the balance is in the end.
        hooks().services.ads_init = [this] { order.push_back("ads:" + std::to_string(global.SECURE_DONAT)); };
        h.init_dialogs_english = [this] { order.push_back("english"); };
        h.init_dialogs_russian = [this] { order.push_back("russian"); };
    }
    // The display size is set through a free function and would otherwise carry over into the next
    // test.
    void TearDown() override {
        sys::set_display_size(0, 0);
        CoreTest::TearDown();
    }
};

TEST_F(Init, StartsInOrderAndEndsInTheGameScene) {
    sys::set_locale("ru_RU");  // a fresh start guesses the language from the device
    rt::runtime().start(SCENE_INIT);

    // The voice banks come before the cast and the mates, which copy them; adverts come
    // after the save; the saved language's story is built last.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "dialogs");
    EXPECT_EQ(order[1], "characters");
    // std::to_string prints a double with six decimals, so a balance of 10 reads "10.000000".
    EXPECT_EQ(order[2], "ads:10.000000");
    // Checked with back() and not a fixed index, so other hook calls may come between the adverts
    // and the story.
    EXPECT_EQ(order.back(), "russian");
    ASSERT_FALSE(global.matesArray.empty());
    ASSERT_NE(global.matesArray[0].voice, nullptr);
    EXPECT_EQ(*global.matesArray[0].voice, (std::vector<double>{7, 8}));
    EXPECT_EQ(global.matesArray[0].voice, &global.dialogVoiceMale);  // the bank itself, not a copy

    EXPECT_EQ(rt::runtime().scene(), SCENE_GAME);
    EXPECT_EQ(rt::runtime().count(static_cast<int>(KindId::oPersistent)), 1);
    EXPECT_EQ(rt::runtime().count(static_cast<int>(KindId::oSplashScreen)), 1);

    EXPECT_EQ(global.DEVMODE, 0);  // a fresh start holds 10 golden corn
    EXPECT_EQ(global.deviceName, "PC");
    EXPECT_EQ(global.playerId, "-1");
    EXPECT_EQ(global.playerName, "---");
    EXPECT_EQ(global.myBirthTime, sys::never_time());
    EXPECT_EQ(global.SECURE_TIME, (std::vector<double>{1990, 1, 1, 0, 0, 0}));
    EXPECT_EQ(global.analTypeString.size(), 39u);
    EXPECT_EQ(global.w, 550);
    EXPECT_EQ(global.h, 980);
    EXPECT_EQ(global.SLOMO, 1);
    EXPECT_EQ(global.GT, 0);

    auto lines = file_lines("log.txt");
    ASSERT_FALSE(lines.empty());
    // The stamp is date, time and a six-digit field, all in brackets. regex_match must cover the
    // whole line, so text added before or after the message fails the test, and so does a changed
    // version number.
    std::regex complete(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:\d{6}\] Initialization complete in \d+ v1\.0\.58$)");
    EXPECT_TRUE(std::regex_match(lines.back(), complete)) << lines.back();
}

TEST_F(Init, DeveloperBalanceSwitchesDeveloperModeOn) {
    rt::runtime().start(SCENE_INIT);
    ASSERT_EQ(global.DEVMODE, 0);
    // A save whose golden corn is the developer balance.
    global.introLevel = 0;
    global.SECURE_DONAT = 482015736;
    save();
    relaunch();
    // relaunch() reset the globals, so this value can only have come back through the save file.
    EXPECT_EQ(global.SECURE_DONAT, 482015736);
    EXPECT_EQ(global.DEVMODE, 1);
    // One golden corn more is an ordinary player.
    global.SECURE_DONAT += 1;
    // The match with the developer balance is exact: both amounts are whole numbers that a double
    // holds without rounding, so a difference of 1 is enough to leave the mode off.
    save();
    relaunch();
    EXPECT_EQ(global.DEVMODE, 0);
}

TEST_F(Init, PhonesSetUpTheKitsAndReportStartAndEndWithoutSecretsInTheLog) {
    // The system type, device info and settings are set before start, since the kits are set up
    // during start-up.
    sys::set_os_type(sys::OsType::ios);
    sys::set_os_info({{"platform", "iPhone10,3"}, {"udid", "UDID-1"}});
    set_setting(settings::GA_GAME_KEY_IOS, "0123456789abcdef0123456789abcdef");
    set_setting(settings::GA_SECRET_KEY_IOS, "secretsecretsecretsecretsecretsecret0000");
    set_setting(settings::TRACKER_ID_IOS, "UA-1-1");
    rt::runtime().start(SCENE_INIT);

    EXPECT_EQ(global.udid, "UDID-1");
    EXPECT_EQ(global.deviceName, "iPhone10,3");  // no "iosPlatforms" among these assets
    EXPECT_EQ(kits::ga::keys().second, "secretsecretsecretsecretsecretsecret0000");
    std::vector<std::string> tracker;
    // The filter keeps screens and the "Initialization" events and drops other tracker traffic, so
    // new unrelated events do not break the expected list. A screen call may carry a single
    // argument, hence the size check before args[1] is read.
    for (const auto& e : kits::events_of(kits::Kit::web_tracker))
        if (e.call == "screen" || (e.call == "event" && e.args[0] == "Initialization"))
            tracker.push_back(e.args[0] + "/" + (e.args.size() > 1 ? e.args[1] : ""));
    EXPECT_EQ(tracker, (std::vector<std::string>{"iOS Initialization/", "Initialization/Started",
                                                 "Initialization/Complete"}));
    // Start-up has handed the keys to the kit by now, as the keys() check shows, so this search
    // covers a log written while they were in use.
    std::string log_text = file_text("log.txt");
    EXPECT_EQ(log_text.find("secretsecret"), std::string::npos);
    EXPECT_EQ(log_text.find("Talvek"), std::string::npos);
}

}  // namespace
