// The services through the runner: the cloud wait and start per platform, the time server's
// reply on a fixed frame however loaded the machine is, the kits' scripted stand-ins, the
// game services' sign-in, score and player name, and the daily reminders' re-planning.
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "scenario/runner.hpp"
#include "support/reply_server.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

// The result points into dump. A caller that passes a temporary frame must copy the result, as
// const auto does below, or use it up within the same expression.
const nlohmann::json& persistent(const nlohmann::json& dump) { return dump["objects"]["oPersistent"]; }

}  // namespace

TEST(ScenarioServices, TheIosCloudWaitRunsOutWhileTheCloudNeverAnswers) {
    RunDir d("services-ios");
    // At 60 frames a second, frame 150 is 2.5 s into the run and frame 390 is 6.5 s. The first
    // dump catches the wait while it is still counting and the second after it has given up.
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--platform", "ios", "--call",
                             "kit_cloud_answer never", "--frames", "400", "--dump", d.dump(150), "--dump",
                             d.dump(390)}),
              0);
    const auto a = persistent(d.frame(150)), b = persistent(d.frame(390));
    // The tolerance is a little over one frame (1/60 s, about 0.017), so the timer may be one
    // frame off but not two.
    EXPECT_NEAR(a["cloudTimer"].get<double>(), 2.5, 0.02);
    EXPECT_EQ(a["cloudLoading"], 1);
    EXPECT_EQ(a["cloudInitialized"], 1);
    EXPECT_EQ(b["cloudTimer"], 0);
    EXPECT_EQ(b["cloudLoading"], 0);
    // Giving up ends the loading and clears the timer, but the cloud still counts as initialized.
    EXPECT_EQ(b["cloudInitialized"], 1);
}

TEST(ScenarioServices, TheDesktopAsksForTheCloudEvery15FramesAndNeverStartsIt) {
    RunDir d("services-desktop");
    std::vector<std::string> args{"--data", (d.path / "data").string(), "--frames", "40"};
    // Both ends are included, which makes 16 dumps: frame 35 is needed as the partner of frame 20,
    // exactly 15 frames later.
    for (int f = 20; f <= 35; ++f) args.insert(args.end(), {"--dump", d.dump(f)});
    ASSERT_EQ(scenario::run(args), 0);
    for (int f = 20; f <= 35; ++f) {
        SCOPED_TRACE(f);
        const auto p = persistent(d.frame(f));
        EXPECT_GE(p["alarm0"].get<double>(), 1);
        EXPECT_LE(p["alarm0"].get<double>(), 15);
        EXPECT_EQ(p["cloudInitialized"], 0);
        EXPECT_EQ(p["cloudTimer"], 0);
    }
    // One full cycle of the count: the same count 15 frames later, a different one between.
    const double at20 = persistent(d.frame(20))["alarm0"];
    EXPECT_EQ(persistent(d.frame(35))["alarm0"], at20);
    // A count that stood still would also be equal 15 frames later; frame 27, inside the cycle,
    // rules that out.
    EXPECT_NE(persistent(d.frame(27))["alarm0"], at20);
}

TEST(ScenarioServices, TheTimeServersReplyLandsOnTheFrameAfterTheRequest) {
    // One reply is scripted. The server is made before the run because its host goes into the
    // run's settings.
    ReplyServer server({{200, R"({"year":2026,"month":12,"day":31,"hour":23,"minute":59,"second":58})"}});
    RunDir d("services-time");
    // The run controller is created in frame 41 and asks at once.
    const std::string input = d.write("in.txt", "200 call get_secure_time\n").string();
    // Results of script calls are printed to standard output, so it is captured to read back what
    // get_secure_time returned on frame 200.
    testing::internal::CaptureStdout();
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--setting",
                             "time_server_host=" + server.host(), "--input", input, "--frames", "200", "--dump",
                             d.dump(41), "--dump", d.dump(42), "--dump", d.dump(200)}),
              0);
    const std::string out = testing::internal::GetCapturedStdout();
    const auto asked = d.frame(41), answered = d.frame(42), later = d.frame(200);
    // Status 0 and no internet in the frame that asks, status 1 and internet in the next: the
    // reply is neither taken in the same frame nor left until later.
    EXPECT_EQ(asked["objects"]["oController"]["serverTimeStatus"], 0);
    EXPECT_EQ(asked["objects"]["oController"]["timekey"],
              nlohmann::json({"year", "month", "day", "hour", "minute", "second"}));
    EXPECT_EQ(persistent(asked)["internet"], 0);
    EXPECT_EQ(answered["objects"]["oController"]["serverTimeStatus"], 1);
    // The request number is the same in both frames, which ties the answer to the request made in
    // frame 41 and not to a second one.
    EXPECT_EQ(answered["objects"]["oController"]["serverTimeRequest"],
              asked["objects"]["oController"]["serverTimeRequest"]);
    EXPECT_EQ(persistent(answered)["internet"], 1);
    EXPECT_EQ(answered["globals"]["SECURE_TIME"], nlohmann::json({2026, 12, 31, 23, 59, 58}));
    // 159 frames later (2.65 s): two seconds on, across midnight and the year's end.
    EXPECT_EQ(later["globals"]["SECURE_TIME"], nlohmann::json({2027, 1, 1, 0, 0, 0}));
    // 2027-01-01 is day 46388 of the day count.
    EXPECT_NE(out.find("get_secure_time() = 46388\n"), std::string::npos) << out;
    // Only one request was made in 200 frames, so the time at frame 200 was counted on from the
    // first reply and not asked for again.
    EXPECT_EQ(server.requests(), 1);
}

TEST(ScenarioServices, TheKitsStandInsAreScripted) {
    RunDir d("services-kits");
    // Order matters here: the value is put on frame 1 and read on frame 2. The calls on frame 100
    // get one more frame before the dump at 101, which must show their effect.
    const std::string input = d.write("in.txt",
                                      "1 call kit_cloud_put csfile_WAKEUP x\n"
                                      "2 call kit_cloud_get csfile_WAKEUP\n"
                                      "2 call kit_cloud_get nothing_here\n"
                                      "100 call kit_event social {\"type\":\"sync_changes\",\"reason\":\"lost\"}\n"
                                      "100 call set_trusted_time 2026 5 6 7 8 9\n"
                                      "100 call kit_signed_in 1\n")
                                  .string();
    testing::internal::CaptureStdout();
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--input", input, "--frames", "101", "--dump",
                             d.dump(101)}),
              0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("kit_cloud_get(\"csfile_WAKEUP\") = \"x\""), std::string::npos) << out;
    EXPECT_NE(out.find("kit_cloud_get(\"nothing_here\") = \"\""), std::string::npos) << out;
    const auto s = d.frame(101);
    EXPECT_EQ(s["objects"]["oController"]["serverTimeStatus"], 1);
    EXPECT_EQ(s["globals"]["SECURE_TIME"], nlohmann::json({2026, 5, 6, 7, 8, 9}));
    bool logged = false;
    for (const auto& line : s["globals"]["devLogList"]) logged |= line.get<std::string>().find("SYNC CHANGES: lost") != std::string::npos;
    EXPECT_TRUE(logged) << s["globals"]["devLogList"];
    // Refused calls fail the run.
    EXPECT_NE(scenario::run({"--data", (d.path / "data").string(), "--frames", "1", "--call", "kit_event mail {}"}), 0);
    // The argument is valid JSON but a list, where an event is an object; it is refused all the
    // same.
    EXPECT_NE(scenario::run({"--data", (d.path / "data").string(), "--frames", "1", "--call", "kit_event social [1]"}), 0);
    EXPECT_NE(scenario::run({"--data", (d.path / "data").string(), "--frames", "1", "--call", "kit_cloud_answer maybe"}), 0);
}

namespace {

// The runner on an Android portrait screen (or another platform), from a progress text,
// with an input script; what it printed.
int run_on(const RunDir& d, const std::string& platform, const std::string& save, const std::string& input,
           int frames, const std::vector<int>& dumps, std::string* out = nullptr,
           std::vector<std::string> extra = {}) {
    // Size and time are fixed so that tap positions and planned dates can be written as constants
    // in the tests. The data folder lies inside the RunDir, so a test can open the save after the
    // run has ended.
    std::vector<std::string> args = {"--platform", platform, "--size", "1080x1920", "--data",
                                     (d.path / "data").string(), "--frames", std::to_string(frames),
                                     "--time", "2026-03-15 10:00:00"};
    // An empty save or input means the option is left out altogether, not that an empty file is
    // passed.
    if (!save.empty()) args.insert(args.end(), {"--save", d.write("progress.json", save).string()});
    if (!input.empty()) args.insert(args.end(), {"--input", d.write("in.txt", input).string()});
    for (int f : dumps) args.insert(args.end(), {"--dump", d.dump(f)});
    args.insert(args.end(), extra.begin(), extra.end());
    testing::internal::CaptureStdout();
    // The status is kept until the capture has been closed, so the next run can start a capture of
    // its own. Output is captured even when the caller does not ask for it.
    const int status = scenario::run(args);
    const std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return status;
}

// What a call printed: the JSON text it returned, decoded.
nlohmann::json printed(const std::string& out, const std::string& call) {
    // The last match is taken, so a script that makes the call several times gets its latest
    // answer. A call that was not printed gives a JSON null, which callers must expect.
    const size_t at = out.rfind(call + "() = ");
    if (at == std::string::npos) return nullptr;
    // The 5 is the length of "() = ". For kit_events() = "[]" the name has 10 characters, so start
    // is 15, the opening quote. Without a newline the rest of the output is taken.
    const size_t start = at + call.size() + 5, end = out.find('\n', start);
    // Two parses, because the printed result is a quoted, escaped text that itself holds JSON: the
    // inner one turns "[]" in quotes into the text [], the outer one turns that into an empty
    // list.
    return nlohmann::json::parse(nlohmann::json::parse(out.substr(start, end - start)).get<std::string>());
}

std::vector<nlohmann::json> kit_calls(const std::string& out, const std::string& kit, const std::string& call) {
    std::vector<nlohmann::json> found;
    // Only a kit_events call in the input script prints this list, and it holds what happened up
    // to that frame. Without one the result is empty, just as if nothing matched, so a test that
    // expects no calls must still script it, and late enough.
    const nlohmann::json all = printed(out, "kit_events");
    if (all.is_array())
        for (const auto& e : all)
            if (e["kit"] == kit && e["call"] == call) found.push_back(e);
    return found;
}

bool logged(const nlohmann::json& dump, const std::string& text) {
    for (const auto& line : dump["globals"]["devLogList"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

const char* const PASSED_WORLDS = R"({"level": 25, "introLevel": 0})";

}  // namespace

TEST(ScenarioServices, TheScoreReachesTheLeaderboardOnIosOnly) {
    for (const char* platform : {"ios", "android"}) {
        SCOPED_TRACE(platform);
        RunDir d(std::string("services-score-") + platform);
        std::string out;
        // The score is posted on frame 2 and the list asked for on frame 3, so the post can be in
        // it. Both platforms get the same script; only the expected count differs.
        ASSERT_EQ(run_on(d, platform, "", "1 call kit_game_services 1 1 ok\n2 call post_score 1250\n3 call kit_events\n",
                         4, {}, &out),
                  0);
        const auto posts = kit_calls(out, "game_services", "post_score");
        ASSERT_EQ(posts.size(), std::string(platform) == "ios" ? 1u : 0u) << out;
        if (!posts.empty()) {
            EXPECT_EQ(posts[0]["args"], nlohmann::json({"brv_top_greeks"}));
            EXPECT_EQ(posts[0]["value"], 1250);
        }
    }
}

TEST(ScenarioServices, TheRunControllerStartsWithTheServicesFieldsAndAsksForTheSignIn) {
    struct Case {
        const char* platform;
        double name_updated;
        size_t sign_ins;  // at creation, then after a run ended while signed out; none once signed in
    } cases[] = {{"ios", 1, 2}, {"android", 0, 2}, {"desktop", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        RunDir d(std::string("services-create-") + c.platform);
        std::string out;
        // Signed out, the end_game on frame 100 adds one sign-in to the one at creation. After
        // kit_signed_in on frame 101 the end_game on frame 102 adds none, so the list on frame 103
        // holds 2, or 0 on the desktop.
        ASSERT_EQ(run_on(d, c.platform, PASSED_WORLDS,
                         "100 call end_game\n101 call kit_signed_in 1\n102 call end_game\n103 call kit_events\n", 104,
                         {50}, &out),
                  0);
        // Frame 50 is after the run controller's creation and before the first scripted call on
        // frame 100, so these are the values it starts with.
        const auto ctl = d.frame(50)["objects"]["oController"];
        EXPECT_EQ(ctl["nameUpdated"], c.name_updated);
        EXPECT_EQ(ctl["pushSetupStage"], -1);
        EXPECT_EQ(ctl["pushSetupTimer"], 0);
        EXPECT_EQ(ctl["pushSetupPause"], 0.25);
        EXPECT_EQ(ctl["pushSetupDays"], 7);
        EXPECT_EQ(ctl["pushSetupMap"], -1);
        EXPECT_EQ(ctl["pushSetupNid"], -1);
        EXPECT_EQ(kit_calls(out, "game_services", "sign_in").size(), c.sign_ins) << out;
    }
}

TEST(ScenarioServices, TheTopButtonShowsTheLeaderboardsWhenSignedInElseSignsIn) {
    for (int signed_in : {0, 1}) {
        SCOPED_TRACE(signed_in);
        RunDir d("services-top-" + std::to_string(signed_in));
        std::string out;
        // The press lands at x = 540 + 192 = 732, right of the middle of the 1080 wide screen, and
        // is held for five frames. Another screen size in run_on would need another position here.
        const std::string tap = "400 press " + std::to_string(540 + 100 * 1.92) + " 1728\n405 release\n";
        // The sign-in state is set on frame 300, long after the run controller was created, so the
        // sign-in at its creation is counted in both cases.
        ASSERT_EQ(run_on(d, "android", PASSED_WORLDS,
                         "300 call kit_signed_in " + std::to_string(signed_in) + "\n" + tap + "420 call kit_events\n",
                         421, {420}, &out),
                  0);
        EXPECT_EQ(kit_calls(out, "game_services", "show_leaderboards").size(), signed_in ? 1u : 0u);
        // The sign-in at the run controller's creation, and the TOP button's when signed out.
        EXPECT_EQ(kit_calls(out, "game_services", "sign_in").size(), signed_in ? 1u : 2u);
        EXPECT_EQ(d.frame(420)["objects"]["oUI"]["page"], 0);
        // Both reports to the tracker are expected whether the player is signed in or not, so they
        // do not depend on which way the button goes.
        bool screen = false, button = false;
        for (const auto& e : kit_calls(out, "web_tracker", "screen")) screen |= e["args"][0] == "Top";
        for (const auto& e : kit_calls(out, "web_tracker", "event"))
            button |= e["args"][0] == "Menu button" && e["args"][1] == "Top";
        EXPECT_TRUE(screen);
        EXPECT_TRUE(button);
    }
}

TEST(ScenarioServices, ARePlanningCancelsWhatIsPendingFromElsewhereAndPlansAWeek) {
    RunDir d("services-reminders");
    std::vector<int> dumps;
    // Every frame is dumped, so each change of stage is seen on its exact frame. The plan starts
    // on 110 and takes five steps of about 16 frames, ending near 190, within the dumped range.
    for (int f = 105; f <= 200; ++f) dumps.push_back(f);
    std::string out;
    ASSERT_EQ(run_on(d, "android", PASSED_WORLDS,
                     "100 call kit_notify_pending 5\n110 call setup_local_push\n210 call kit_notifications\n", 211,
                     dumps, &out),
              0);
    std::vector<std::pair<int, double>> stages;  // each change of the stage: frame, stage
    // -2 is not a stage that occurs here, so the first dumped frame always makes an entry.
    double last = -2;
    for (int f : dumps) {
        const double s = d.frame(f)["objects"]["oController"]["pushSetupStage"];
        if (s != last) stages.emplace_back(f, s);
        last = s;
    }
    ASSERT_EQ(stages.size(), 7u);
    EXPECT_EQ(stages[0], std::make_pair(105, -1.0));
    EXPECT_EQ(stages[1], std::make_pair(110, 0.0));
    for (size_t k = 2; k < stages.size(); ++k) {
        // Entries 2 to 5 are stages 1 to 4 and entry 6 is -1 again: the stage runs from 0 to 4 and
        // then returns to its resting value.
        EXPECT_EQ(stages[k].second, k < 6 ? double(k - 1) : -1.0);
        // 0.25 s is 15 frames at 60 a second; the check accepts gaps of 15 to 17.
        EXPECT_NEAR(stages[k].first - stages[k - 1].first, 16, 1) << "a step every 0.25 s";
    }
    const nlohmann::json plan = printed(out, "kit_notifications");
    // Five reminders were pending before the planning began. Exactly seven in the list means those
    // are gone and one was planned for each day.
    ASSERT_EQ(plan.size(), 7u) << out;
    // Either text may come on any day, so only membership is checked and not which day gets which.
    const std::set<std::string> bodies = {"\U0001F3DB Greece has a challenge for you! \U0001F4E3",
                                          "\U0001F3DC Texas has a challenge for you! \U0001F4E3"};
    for (size_t k = 0; k < plan.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(plan[k]["title"], "Yo Rizuze!");
        EXPECT_EQ(plan[k]["data"], "Daily");
        EXPECT_TRUE(bodies.count(plan[k]["body"].get<std::string>())) << plan[k]["body"];
        // 16 to 22 March at the time of the plan: 10:00, and about three seconds of frames.
        const double day = 46097 + static_cast<double>(k);  // 2026-03-16 is day 46097 of the day count
        // Times are counted in days, so 10.0 / 24 is ten o'clock and 5.0 / 86400 allows five
        // seconds. For k = 6 the day is 46103, 22 March.
        EXPECT_NEAR(plan[k]["time"].get<double>(), day + 10.0 / 24, 5.0 / 86400);
    }
}

TEST(ScenarioServices, ThePlayersDetailsNameThePlayerAndSaveOnAndroid) {
    RunDir d("services-details");
    // The JSON is escaped twice: C++ turns each \\\" into \", and the script's quoted text turns
    // that into a plain quote before the event is read.
    ASSERT_EQ(run_on(d, "android", PASSED_WORLDS,
                     "100 call kit_event social \"{\\\"id\\\":1002,\\\"playerid\\\":\\\"P7\\\",\\\"name\\\":\\\"Zeus\\\"}\"\n",
                     102, {102}),
              0);
    const auto s = d.frame(102);
    EXPECT_EQ(s["globals"]["playerName"], "Zeus");
    EXPECT_TRUE(logged(s, "Player info: Zeus [P7]"));
    // The save was written with it.
    io::set_data_dir((d.path / "data").string());
    // decode gets only the file's name, so the data folder set just before must be the one this
    // run wrote to.
    const auto record = io::json_parse(decode(SAVE_FILE));
    ASSERT_TRUE(record && record->contains("playerName"));
    // The dump shows the name as plain text while the save holds it encoded, so the two cannot be
    // compared directly.
    EXPECT_EQ((*record)["playerName"], "WmV1cw==");  // "Zeus" in base64
}

TEST(ScenarioServices, TheGameServicesStandInIsScripted) {
    RunDir d("services-gs-kit");
    // Android: a sign-in that succeeds brings the details, and the name refresh follows.
    ASSERT_EQ(run_on(d, "android", PASSED_WORLDS, "", 60, {60}, nullptr, {"--call", "kit_game_services 1 0 ok Ares A1"}),
              0);
    const auto s = d.frame(60);
    EXPECT_EQ(s["globals"]["playerName"], "Ares");
    // On Android this field starts at 0, as the creation test shows, so a 1 here means the refresh
    // really ran.
    EXPECT_EQ(s["objects"]["oController"]["nameUpdated"], 1);
    EXPECT_TRUE(logged(s, "Player info: Ares [A1]"));
    // Each call breaks one thing: an unknown answer word, a 2 where the other calls pass 0 or 1,
    // one argument more than a name and an id, and a negative count. A refused call must fail the
    // whole run.
    for (const char* bad : {"kit_game_services 1 0 maybe", "kit_game_services 2 0 ok", "kit_game_services 1 0 ok a b c",
                            "kit_notify_pending -1"})
        EXPECT_NE(run_on(d, "android", "", "", 1, {}, nullptr, {"--call", bad}), 0) << bad;
}
