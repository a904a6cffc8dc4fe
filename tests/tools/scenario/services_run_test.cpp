// The services through the runner: the cloud wait and start per platform, the time server's
// reply on a fixed frame however loaded the machine is, and the kits' scripted stand-ins.
#include "scenario/runner.hpp"
#include "support/reply_server.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

const nlohmann::json& persistent(const nlohmann::json& dump) { return dump["objects"]["oPersistent"]; }

}  // namespace

TEST(ScenarioServices, TheIosCloudWaitRunsOutWhileTheCloudNeverAnswers) {
    RunDir d("services-ios");
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--platform", "ios", "--call",
                             "kit_cloud_answer never", "--frames", "400", "--dump", d.dump(150), "--dump",
                             d.dump(390)}),
              0);
    const auto a = persistent(d.frame(150)), b = persistent(d.frame(390));
    EXPECT_NEAR(a["cloudTimer"].get<double>(), 2.5, 0.02);
    EXPECT_EQ(a["cloudLoading"], 1);
    EXPECT_EQ(a["cloudInitialized"], 1);
    EXPECT_EQ(b["cloudTimer"], 0);
    EXPECT_EQ(b["cloudLoading"], 0);
    EXPECT_EQ(b["cloudInitialized"], 1);
}

TEST(ScenarioServices, TheDesktopAsksForTheCloudEvery15FramesAndNeverStartsIt) {
    RunDir d("services-desktop");
    std::vector<std::string> args{"--data", (d.path / "data").string(), "--frames", "40"};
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
    EXPECT_NE(persistent(d.frame(27))["alarm0"], at20);
}

TEST(ScenarioServices, TheTimeServersReplyLandsOnTheFrameAfterTheRequest) {
    ReplyServer server({{200, R"({"year":2026,"month":12,"day":31,"hour":23,"minute":59,"second":58})"}});
    RunDir d("services-time");
    // The run controller is created in frame 41 and asks at once.
    const std::string input = d.write("in.txt", "200 call get_secure_time\n").string();
    testing::internal::CaptureStdout();
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--setting",
                             "time_server_host=" + server.host(), "--input", input, "--frames", "200", "--dump",
                             d.dump(41), "--dump", d.dump(42), "--dump", d.dump(200)}),
              0);
    const std::string out = testing::internal::GetCapturedStdout();
    const auto asked = d.frame(41), answered = d.frame(42), later = d.frame(200);
    EXPECT_EQ(asked["objects"]["oController"]["serverTimeStatus"], 0);
    EXPECT_EQ(asked["objects"]["oController"]["timekey"],
              nlohmann::json({"year", "month", "day", "hour", "minute", "second"}));
    EXPECT_EQ(persistent(asked)["internet"], 0);
    EXPECT_EQ(answered["objects"]["oController"]["serverTimeStatus"], 1);
    EXPECT_EQ(answered["objects"]["oController"]["serverTimeRequest"],
              asked["objects"]["oController"]["serverTimeRequest"]);
    EXPECT_EQ(persistent(answered)["internet"], 1);
    EXPECT_EQ(answered["globals"]["SECURE_TIME"], nlohmann::json({2026, 12, 31, 23, 59, 58}));
    // 159 frames later (2.65 s): two seconds on, across midnight and the year's end.
    EXPECT_EQ(later["globals"]["SECURE_TIME"], nlohmann::json({2027, 1, 1, 0, 0, 0}));
    // 2027-01-01 is day 46388 of the day count.
    EXPECT_NE(out.find("get_secure_time() = 46388\n"), std::string::npos) << out;
    EXPECT_EQ(server.requests(), 1);
}

TEST(ScenarioServices, TheKitsStandInsAreScripted) {
    RunDir d("services-kits");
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
    EXPECT_NE(scenario::run({"--data", (d.path / "data").string(), "--frames", "1", "--call", "kit_event social [1]"}), 0);
    EXPECT_NE(scenario::run({"--data", (d.path / "data").string(), "--frames", "1", "--call", "kit_cloud_answer maybe"}), 0);
}
