// Sharing: what goes into the share sheet, and the judging that pays the daily golden corn.

#include "core/save.hpp"
#include "core/ui_state.hpp"
#include "fixture.hpp"
#include "platform/kits/share_sheet.hpp"
#include "platform/sys/dialogs.hpp"
#include "services/share.hpp"
#include "services/trusted_time.hpp"

namespace {

constexpr const char* SOCIAL_ONLY = "To get the reward share only to the social networks";

// Sets the stage for a share press: the controller that holds the state of the share, the
// interface object that supplies the anchor and receives the result, and a clock that moves when a
// test moves it.
class Share : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        rt::runtime().register_class<oUIState>();
        kits::share_sheet::reset();
        sys::clear_dialogs();
        global.introLevel = 0;
        // The language names stand in a row from 75 on, so language 2 is found at 75 + 2 = 77.
        global.TEXT[75] = "English";
        global.TEXT[77] = "Deutsch";
        global.TEXT[198] = SOCIAL_ONLY;
        // The trusted time and the device clock start at the same moment. A paid reward stores the
        // trusted one, while the press itself is stamped with the device clock.
        global.SECURE_TIME = {2026, 3, 15, 10, 0, 0};
        global.SECURE_LAST_TIME_SHARED = sys::never_time();
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 15, 10, 0, 0));
        c = &controller();
        ui = rt::create<oUIState>(0, 0);
        ui->uis = 2;
        ui->w = 540;
        ui->h = 960;
    }
    void TearDown() override {
        sys::release_fixed_time();
        sys::clear_dialogs();
        kits::share_sheet::reset();
        ServicesTest::TearDown();
    }
    // A share press as the page makes it, then the game's next step.
    void share_and_step(bool completed, int code, const std::string& text, double away = 0) {
        // The sheet's answer has to be in place before share launches it. The mark on the
        // interface is cleared too, so that a set mark afterwards comes from this press.
        kits::share_sheet::script(completed, code, text, away);
        ui->shared = 0;
        share(1250);
        sys::advance_fixed_time(1.0 / 60);
        share_step(*c);
    }
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& d : sys::pending_dialogs()) out.push_back(d.text);
        return out;
    }

    oController* c = nullptr;
    oUIState* ui = nullptr;
};

TEST_F(Share, SheetGetsAnchorTextPictureTheStoreLinkOfThePhoneAndTheLanguageName) {
    const struct {
        sys::OsType os;
        bool image;
        const char* link;  // "" none
    } cases[] = {{sys::OsType::android, true, "store_link_android"},
                 {sys::OsType::ios, false, "store_link_ios"},
                 {sys::OsType::desktop, true, ""}};
    for (const auto& k : cases) {
        sys::set_os_type(k.os);
        kits::clear_events();
        share(1250, k.image);
        const auto content = kits::share_sheet::content();
        // 1250 is shortened to one decimal and appears as 1.2K, not 1.3K.
        EXPECT_EQ(content.text, "I just ate 1.2K popcorn in #Brevonia!");
        // The offsets grow with the interface scale of 2: 540 - 250 = 290 across and 960 + 316 =
        // 1276 down.
        EXPECT_DOUBLE_EQ(content.anchor_x, 540 - 125 * 2);
        EXPECT_DOUBLE_EQ(content.anchor_y, 960 + 158 * 2);
        EXPECT_EQ(content.image, k.image ? io::data_path("shareImage.png") : "");
        EXPECT_EQ(content.link, *k.link ? setting(k.link) : "");
        if (*k.link) EXPECT_FALSE(setting(k.link).empty());
        std::vector<std::string> calls;
        for (const auto& e : kits::events_of(kits::Kit::share_sheet)) calls.push_back(e.call);
        // The order matters as well as the content: the launch comes last, after everything the
        // sheet is to show has been handed over. Picture and link are left out when there is none.
        std::vector<std::string> want = {"anchor", "prepare", "text"};
        if (k.image) want.push_back("image");
        if (*k.link) want.push_back("link");
        want.push_back("launch");
        EXPECT_EQ(calls, want);
        bool event = false;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            event |= e.call == "event" && e.args == std::vector<std::string>{"Share", "English"};
        EXPECT_TRUE(event);
        // The press now waits to be judged, and the time beside it is the one from which the
        // absence is measured on Android.
        EXPECT_EQ(c->shareDidFinish, 1);
        EXPECT_EQ(c->shareAndroidTime, sys::date_current_datetime());
    }
    global.LANGUAGE = 2;
    kits::clear_events();
    share(5);
    bool german = false;
    for (const auto& e : kits::events_of(kits::Kit::web_tracker))
        german |= e.args == std::vector<std::string>{"Share", "Deutsch"};
    EXPECT_TRUE(german);
}

TEST_F(Share, JudgingPaysTheMessageOrNothing) {
    enum Result { paid, message, nothing };
    // On iOS the completion, the code and the activity decide. On Android the time away does, from
    // 5 s on: the paid rows there have completed as false, and a completed share that is back at
    // once earns nothing. With 4.9 s even the extra frame of 1/60 s does not reach the limit. The
    // desktop pays nothing in either way.
    const struct {
        sys::OsType os;
        bool completed;
        int code;
        const char* text;
        double away;
        Result result;
    } cases[] = {
        {sys::OsType::ios, true, 1, "com.social.post", 0, paid},
        {sys::OsType::ios, true, 3, "com.social.post", 0, message},
        {sys::OsType::ios, true, 13, "com.social.post", 0, message},
        {sys::OsType::ios, true, 10, "com.apple.mobilenotes.SharingExtension", 0, message},
        {sys::OsType::ios, false, 1, "com.social.post", 0, nothing},
        {sys::OsType::ios, true, -1, "", 0, nothing},  // the activity not named yet
        {sys::OsType::android, false, -1, "social", 6, paid},
        {sys::OsType::android, false, -1, "social", 5, paid},
        {sys::OsType::android, false, -1, "social", 4.9, nothing},
        {sys::OsType::android, true, 3, "social", 0, nothing},  // back at once
        {sys::OsType::desktop, true, 1, "social", 10, nothing},
    };
    for (const auto& k : cases) {
        sys::set_os_type(k.os);
        sys::clear_dialogs();
        global.devLogList.clear();
        global.SECURE_DONAT = 10;
        global.SECURE_SHARED_TODAY = 1;
        global.SECURE_LAST_TIME_SHARED = sys::never_time();
        // A payment sets this back to 0, so it has to be made due again for each case.
        c->shareReward = 1;
        share_and_step(k.completed, k.code, k.text, k.away);
        const std::string what = std::string(sys::os_type_name(k.os)) + " " + std::to_string(k.code) + " " +
                                 std::to_string(k.away);
        // A reward is 5, so a paid case ends at 10 + 5 = 15.
        EXPECT_EQ(global.SECURE_DONAT, k.result == paid ? 15 : 10) << what;
        EXPECT_EQ(global.SECURE_SHARED_TODAY, k.result == paid ? 2 : 1) << what;
        EXPECT_EQ(c->shareReward, k.result == paid ? 0 : 1) << what;
        EXPECT_EQ(global.SECURE_LAST_TIME_SHARED, k.result == paid ? get_secure_time() : sys::never_time()) << what;
        // The mark is also set when the message appears: the press has been judged, though without
        // pay.
        EXPECT_EQ(ui->shared, k.result == nothing ? 0 : 1) << what;
        EXPECT_EQ(messages(), k.result == message ? std::vector<std::string>{SOCIAL_ONLY} : std::vector<std::string>{})
            << what;
        if (k.result != nothing) EXPECT_EQ(log_lines_with(std::string("Shared to ") + k.text), 1) << what;
    }
}

TEST_F(Share, EachPressIsJudgedOnceAndAPressWhileNotDueEarnsOnceDue) {
    sys::set_os_type(sys::OsType::ios);
    global.SECURE_DONAT = 0;
    // No reward is due yet. The press is neither paid nor thrown away, and the step after a reward
    // falls due pays it.
    c->shareReward = 0;
    share_and_step(true, 1, "com.social.post");
    EXPECT_EQ(global.SECURE_DONAT, 0);
    EXPECT_EQ(ui->shared, 0);
    c->shareReward = 1;  // the next frame of play makes one due
    share_step(*c);
    EXPECT_EQ(global.SECURE_DONAT, 5);
    EXPECT_EQ(ui->shared, 1);
    // Due once more but without a new press, so there is nothing left to judge and the balance
    // stays at 5.
    c->shareReward = 1;
    share_step(*c);
    EXPECT_EQ(global.SECURE_DONAT, 5) << "judged once";
}

TEST_F(Share, IosWaitsForTheActivityAndAndroidClearsTheMarkerWithinFiveSeconds) {
    sys::set_os_type(sys::OsType::ios);
    c->shareReward = 1;
    share_and_step(true, -1, "");
    // Without a named activity the press stays open on iOS however many steps go by.
    for (int i = 0; i < 3; ++i) share_step(*c);
    EXPECT_EQ(ui->shared, 0);
    kits::share_sheet::script(true, 1, "com.social.post");
    // Launches the sheet directly and not through share, so the activity gets its name while the
    // press being judged is still the first one.
    kits::share_sheet::launch();
    share_step(*c);
    EXPECT_EQ(ui->shared, 1);

    sys::set_os_type(sys::OsType::android);
    c->shareReward = 1;
    share_and_step(false, -1, "", 0);
    // Android does not wait: a return after less than 5 s ends the press at the first step.
    EXPECT_EQ(c->shareDidFinish, 0);
    sys::advance_fixed_time(10);  // a later return does not bring the cleared marker back
    share_step(*c);
    EXPECT_EQ(ui->shared, 0);
}

TEST_F(Share, PaidRewardIsSavedAtOnce) {
    sys::set_os_type(sys::OsType::android);
    // The file must be missing beforehand, or finding it at the end would prove nothing.
    ASSERT_FALSE(io::file_exists("WAKEUP"));
    c->shareReward = 1;
    global.SECURE_DONAT = 7;
    share_and_step(false, -1, "social", 6);
    // 7 + 5 = 12. The test stops here if nothing was paid, because the file check is about saving
    // a payment.
    ASSERT_EQ(global.SECURE_DONAT, 12);
    EXPECT_TRUE(io::file_exists("WAKEUP"));
}

}  // namespace
