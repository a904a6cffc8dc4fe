// The service event object: its start values, the cloud start per platform, the start-up
// wait, the upload fallback, the conflict chooser's request and the dispatch of the kits'
// events.
#include "fixture.hpp"

#include "platform/kits/adverts.hpp"
#include "platform/runtime/async.hpp"

namespace {

// Every test here steers one service object through three means: the fields it exposes, the
// scripted answers and recorded calls of the kits, and async events posted to the runtime.
class Persistent : public ServicesTest {
protected:
    // Queues one async event and runs a frame, so the handlers have done their work by the time
    // this returns. The tests rely on that and look at the log and the fields straight after the
    // call.
    void post(rt::AsyncType type, const nlohmann::json& map) {
        rt::AsyncEvent ev;
        ev.type = type;
        ev.data = map;
        rt::post_async(ev);
        frame();
    }
    // Counts the recorded cloud calls with this name. The count runs from the last clearing of the
    // events, so a test with several cases has to clear them between cases.
    static int cloud_calls(const std::string& call) {
        int n = 0;
        for (const auto& e : kits::events_of(kits::Kit::cloud)) n += e.call == call;
        return n;
    }
};

TEST_F(Persistent, StartsWithItsFieldsAndTheSocialKit) {
    // The placeholder name goes in before the object is created, because creation is what replaces
    // it on the desktop. The iOS half below sets it again and expects it to survive.
    global.playerName = "---";
    oPersistent& p = persistent(sys::OsType::desktop);
    EXPECT_EQ(p.cloudInitialized, 0);
    EXPECT_EQ(p.cloudSynchronized, 0);
    EXPECT_EQ(p.cloudWaitforSync, 30);
    EXPECT_EQ(p.cloudTime, 5);
    EXPECT_EQ(p.cloudTimer, 0);
    EXPECT_EQ(p.cloudConflict, 0);
    EXPECT_EQ(p.cloudConflictLevel, -1);
    EXPECT_EQ(p.cloudConflictSoft, -1);
    EXPECT_EQ(p.cloudConflictHard, -1);
    EXPECT_EQ(p.cloudConflictDevice, "Unknown");
    EXPECT_EQ(p.cloudConflictPlayed, 0);
    EXPECT_EQ(p.cloudConflictTime, 0);
    EXPECT_EQ(p.cloudLoading, 0);
    EXPECT_EQ(p.waitController, 0);
    EXPECT_EQ(p.internet, 0);
    EXPECT_EQ(p.rewardType, -1);
    EXPECT_EQ(p.rewardedFinished, 0);
    EXPECT_EQ(p.socialPermissions, (std::vector<std::string>{"public_profile", "user_friends"}));
    // An alarm of 1 runs out on the next frame, which puts the first attempt at the cloud start at
    // step 1.
    EXPECT_EQ(p.alarm_[0], 1);
    EXPECT_EQ(global.playerName, "€БЁТЬ");  // the desktop's own player
    auto social = kits::events_of(kits::Kit::social);
    ASSERT_FALSE(social.empty());
    EXPECT_EQ(social.front().call, "init");
    // Drops the desktop object together with the registered classes, so the game kinds and
    // oPersistent have to be registered again before the iOS object can be created.
    rt::runtime().reset();
    define_game_kinds(rt::runtime());
    rt::runtime().register_class<oPersistent>();
    global.playerName = "---";
    // The start-up wait begins at 5 on iOS, the value of cloudTime, while on the desktop it stayed
    // at 0 above.
    EXPECT_EQ(persistent(sys::OsType::ios).cloudTimer, 5);
    EXPECT_EQ(global.playerName, "---");
}

TEST_F(Persistent, TheCloudStartsOnIosAtOnceOnAndroidWhenSignedInAndNeverOnTheDesktop) {
    struct Case {
        const char* name;
        sys::OsType os;
        bool signed_in;
        double initialized;
        const char* call;  // what the cloud stand-in was asked
    } cases[] = {
        {"iOS", sys::OsType::ios, false, 1, "start"},
        {"Android signed in", sys::OsType::android, true, 1, "sync"},
        {"Android signed out", sys::OsType::android, false, 0, nullptr},
        {"desktop", sys::OsType::desktop, true, 0, nullptr},
    };
    // Each case begins with an empty runtime and an empty event list. Without that, the cloud
    // calls of the case before would be counted in this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        rt::runtime().register_class<oPersistent>();
        kits::clear_events();
        // Set before the object exists, since the first attempt comes on its very first frame.
        kits::game_services::set_signed_in(c.signed_in);
        oPersistent& p = persistent(c.os);
        frame();
        EXPECT_EQ(p.cloudInitialized, c.initialized);
        EXPECT_EQ(kits::events_of(kits::Kit::cloud).size(), c.call ? 1u : 0u);
        if (c.call) EXPECT_EQ(cloud_calls(c.call), 1);
        // Not started: asked again every 15 steps, for as long as the run lasts.
        EXPECT_EQ(p.alarm_[0], c.call ? -1 : 15);
        // 300 frames are 20 full periods of 15. The attempts fall on steps 1, 16, 31 and so on up
        // to 301, so the alarm has just been set again and reads 15. A cloud that did start gets
        // no second call in that time.
        frames(15 * 20);
        EXPECT_EQ(kits::events_of(kits::Kit::cloud).size(), c.call ? 1u : 0u);
        EXPECT_EQ(p.alarm_[0], c.call ? -1 : 15);
    }
}

TEST_F(Persistent, AndroidStartsTheCloudOnTheFirstTryAfterTheSignIn) {
    oPersistent& p = persistent(sys::OsType::android);
    // The alarm of 1 fires at step 1 and is then set to 15, hence 16 and 31. The sign-in at step
    // 20 falls between two attempts and starts nothing by itself.
    frames(20);  // tried at steps 1 and 16
    kits::game_services::set_signed_in(true);
    frames(10);  // the try of step 31 is still to come
    EXPECT_EQ(p.cloudInitialized, 0);
    // This is step 31: 20 + 10 frames have gone by, and the next attempt finds the player signed
    // in.
    frame();
    EXPECT_EQ(p.cloudInitialized, 1);
    EXPECT_EQ(cloud_calls("sync"), 1);
}

TEST_F(Persistent, TheStartUpWaitRunsDownInRealTimeAndHoldsTheMenus) {
    // With no answer coming, the passing of time is all that acts on the wait.
    kits::cloud::set_answer(kits::cloud::AnswerMode::never);
    oPersistent& p = persistent(sys::OsType::ios);
    // 150 frames at 60 a second are 2.5 s, which leaves 5 - 2.5 = 2.5 on the timer.
    frames(150);
    EXPECT_NEAR(p.cloudTimer, 2.5, 1e-9);
    EXPECT_EQ(p.cloudLoading, 1);
    EXPECT_TRUE(hooks().services.cloud_loading());
    EXPECT_NEAR(hooks().services.cloud_timer(), 2.5, 1e-9);
    // Together 301 frames, one more than the 300 that make 5 s, so that rounding in the sum cannot
    // leave a remainder. The exact comparison with 0 also shows that the timer ends at zero and
    // does not go below it.
    frames(151);
    EXPECT_EQ(p.cloudTimer, 0);
    EXPECT_EQ(p.cloudLoading, 0);
    p.cloudConflict = 1;  // an open conflict holds them too
    frame();
    EXPECT_EQ(p.cloudLoading, 1);
    EXPECT_EQ(hooks().services.cloud_conflict(), 1);
}

TEST_F(Persistent, TheUploadFallbackCountsOnlySignedInAndOnline) {
    // All four combinations of the two conditions, of which just the last may count down.
    struct Case {
        bool signed_in;
        double internet;
        bool counts;
    } cases[] = {{false, 0, false}, {true, 0, false}, {false, 1, false}, {true, 1, true}};
    oPersistent& p = persistent(sys::OsType::desktop);
    controller();  // its begin step runs the frame clock
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.signed_in << " " << c.internet);
        kits::game_services::set_signed_in(c.signed_in);
        p.internet = c.internet;
        // Put back to 30 for each case, so that each one measures its own second: 60 frames take
        // 30 to 29 when it counts and leave 30 when it does not.
        p.cloudWaitforSync = 30;
        frames(60);
        EXPECT_NEAR(p.cloudWaitforSync, c.counts ? 29 : 30, 1e-9);
    }
}

TEST_F(Persistent, AnErrorAnswerOpensNoFallbackAndTheStartIsAskedAgain) {
    kits::cloud::set_answer(kits::cloud::AnswerMode::answer, 5);
    oPersistent& p = persistent(sys::OsType::ios);
    frames(2);  // started at step 1, answered with status 5 in the next frame
    EXPECT_EQ(log_lines_with("Cloud callback status: 5"), 1);
    EXPECT_EQ(p.cloudInitialized, 0);
    // A run-out countdown would open the fallback if no answer had come, as the next test shows.
    // After an error answer it has to stay shut.
    p.cloudWaitforSync = -1;
    EXPECT_FALSE(cloud_upload_ready());  // the record was never read
    // Brings the total to 900 frames. The answer came in frame 2, so the 15 s pause of 900 frames
    // ends at frame 902 and there is still one start.
    frames(15 * 60 - 2);
    EXPECT_EQ(cloud_calls("start"), 1);
    // Changed before the second start, which then gets the good answer: asked at frame 902,
    // answered at 903.
    kits::cloud::set_answer(kits::cloud::AnswerMode::answer, 0);
    frames(3);  // asked again 15 s after the answer, answered in the next frame
    EXPECT_EQ(cloud_calls("start"), 2);
    EXPECT_EQ(p.cloudInitialized, 1);
    EXPECT_TRUE(cloud_upload_ready());  // a good answer came, the fallback may run
    EXPECT_EQ(log_lines_with("Cloud event triggered {\"resultString\":\"\",\"status\":0}"), 1);
}

TEST_F(Persistent, ACloudThatNeverAnswersKeepsTheFallback) {
    kits::cloud::set_answer(kits::cloud::AnswerMode::never);
    oPersistent& p = persistent(sys::OsType::ios);
    frames(10);
    EXPECT_FALSE(cloud_upload_ready());
    // Just below zero stands for a countdown that has run out. In contrast to the error case,
    // silence does not block the upload.
    p.cloudWaitforSync = -0.01;
    EXPECT_TRUE(cloud_upload_ready());
}

// The hints asked for so far, in order, as their requests' events tell.
static std::vector<int> hint_requests() {
    std::vector<int> ids;
    for (const auto& e : kits::events_of(kits::Kit::web_tracker)) {
        // The size is checked first because other tracker events may carry fewer arguments. The
        // second argument of a matching event is the hint's number as text.
        if (e.args.size() > 1 && e.args[0] == "Tutorial show") ids.push_back(std::stoi(e.args[1]));
    }
    return ids;
}

TEST_F(Persistent, TheChooserIsRequestedOnceTheControllerIsThereAndTheIntroLevelSettled) {
    oPersistent& p = persistent(sys::OsType::ios);
    // Marks a request as waiting. It stays marked through the frames without a controller and is
    // cleared once the request is made.
    p.waitController = 1;
    frames(3);  // still the splash: nobody to show it
    EXPECT_TRUE(hint_requests().empty());
    global.introLevel = 1;
    oController& c = controller();
    // The limit is strict: at exactly 1.5 the request still waits, at 1.51 it goes out.
    c.introLevelTime = 1.5;
    frame();
    EXPECT_TRUE(hint_requests().empty());
    EXPECT_EQ(p.waitController, 1);
    c.introLevelTime = 1.51;
    frame();
    EXPECT_EQ(hint_requests(), std::vector<int>{10});
    EXPECT_EQ(c.tutorialId, 10);
    EXPECT_EQ(p.waitController, 0);
    // The mark was cleared with the request, so one more frame adds none.
    frame();
    EXPECT_EQ(hint_requests().size(), 1u);
    global.introLevel = 0;  // outside the intro level it is requested on the next step
    c.introLevelTime = 0;
    p.waitController = 1;
    frame();
    EXPECT_EQ(hint_requests(), (std::vector<int>{10, 10}));
}

TEST_F(Persistent, SocialEventsTakeTheBranchOfTheirFirstKey) {
    const std::string reward_key = kits::adverts::REWARDED_CALLBACK_KEY;
    // The first row carries both the reward key and an unknown type and expects no line, so the
    // reward key must be looked at before the type. In the expected texts the keys stand in
    // alphabetical order, because the JSON object sorts them. The reason of a change report keeps
    // its letters and loses hyphen, space and exclamation mark: "net-work down!" becomes
    // "networkdown".
    struct Case {
        const char* name;
        nlohmann::json map;
        std::string line;  // "" for none
    } cases[] = {
        {"advert before type", {{reward_key, "finished"}, {"type", "weird"}}, ""},
        {"unknown type", {{"type", "weird"}, {"n", 1}}, "UNKNOWN SOCIAL EVENT: weird {\"n\":1,\"type\":\"weird\"}"},
        {"type not a text", {{"type", 7}}, "UNKNOWN SOCIAL EVENT: error {\"type\":7}"},
        {"score post result", {{"type", kits::game_services::SCORE_POST_RESULT_TYPE}}, ""},
        {"sync changes ok", {{"type", "sync_changes"}, {"reason", "ok"}}, ""},
        {"sync changes", {{"type", "sync_changes"}, {"reason", "net-work down!"}}, "SYNC CHANGES: networkdown"},
        {"sync changes without reason", {{"type", "sync_changes"}}, "SYNC CHANGES: error"},
        {"other id", {{"id", 7}}, ""},
        {"nothing known", {{"x", 1}}, ""},
    };
    persistent(sys::OsType::android);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.devLogList.clear();
        kits::clear_events();
        post(rt::AsyncType::social, c.map);
        int lines = 0;
        // Lines about entries that could not be read are left out of the count, since some rows
        // omit a key or give it the wrong type on purpose. What remains must come from the branch
        // taken, so a second branch running would show.
        for (const std::string& l : global.devLogList) lines += l.find("Error reading") == std::string::npos;
        EXPECT_EQ(lines, c.line.empty() ? 0 : 1);
        if (!c.line.empty()) EXPECT_EQ(log_lines_with(c.line), 1) << (global.devLogList.empty() ? "" : global.devLogList.back());
    }
    // The change report goes to the analytics as well.
    post(rt::AsyncType::social, {{"type", "sync_changes"}, {"reason", "a b"}});
    auto tracked = kits::events_of(kits::Kit::web_tracker);
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back().args, (std::vector<std::string>{"SYNC CHANGES", "ab"}));
}

TEST_F(Persistent, DiagnosticLinesOnlyForTheDeveloperAndCutTo64KiB) {
    persistent(sys::OsType::desktop);
    post(rt::AsyncType::social, {{"x", 1}});
    post(rt::AsyncType::push, {{"x", 1}});
    EXPECT_EQ(log_lines_with("Social event triggered"), 0);
    EXPECT_EQ(log_lines_with("Push event triggered"), 0);
    global.DEVMODE = 1;  // developer mode shows the social map, not the push map
    post(rt::AsyncType::social, {{"x", 1}});
    post(rt::AsyncType::push, {{"x", 1}});
    EXPECT_EQ(log_lines_with("Social event triggered {\"x\":1}"), 1);
    EXPECT_EQ(log_lines_with("Push event triggered"), 0);
    global.DEVMODE = 0;
    // The developer balance opens the push line even with developer mode off. It stays set below,
    // for the cloud line.
    global.SECURE_DONAT = dev_balance();
    post(rt::AsyncType::push, {{"x", 1}});
    EXPECT_EQ(log_lines_with("Push event triggered {\"x\":1}"), 1);
    // Well beyond the limit of 65536 bytes, so the line has to be cut.
    const std::string big(200000, 'a');
    post(rt::AsyncType::cloud, {{"status", 1}, {"resultString", big}});
    const std::string line = log_line_with("Cloud event triggered");
    // The 200 bytes on top leave room for the text before the map and the note on its size.
    EXPECT_LT(line.size(), 64 * 1024 + 200u);
    // The note gives the length of the whole map, not of the cut text: 200000 letters plus 30
    // characters of keys, quotes and punctuation make 200030.
    EXPECT_NE(line.find("(" + std::to_string(big.size() + 30) + " bytes)"), std::string::npos);  // {"resultString":"…","status":1}
}

TEST_F(Persistent, ACloudStatusMustBeTheNumberZero) {
    oPersistent& p = persistent(sys::OsType::ios);
    // A text "0" is not taken for success: it is logged as -2 and sets the error mark.
    post(rt::AsyncType::cloud, {{"status", "0"}, {"resultString", "{}"}});
    EXPECT_EQ(log_lines_with("Cloud callback status: -2"), 1);
    EXPECT_EQ(p.cloudError, 1);
    post(rt::AsyncType::cloud, {{"status", 0}, {"resultString", "{}"}});
    EXPECT_EQ(p.cloudError, 0);
    // Still the one line from the first event, so the good answer adds no status line.
    EXPECT_EQ(log_lines_with("Cloud callback status"), 1);
}

}  // namespace
