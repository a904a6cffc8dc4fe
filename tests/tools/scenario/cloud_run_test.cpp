// The cloud sync through the runner: a newer record in the cloud store before the first
// frame, its copy staged and the chooser asked for, then either card's choice and the
// upload that follows it.
#include "core/save_container.hpp"
#include "core/save_read.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/json.hpp"
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// A record of a copy at level 25, saved in 2030: newer than any save of the run's clock.
std::string newer_record() {
    const double time = 47484.5;
    const nlohmann::json copy = {{"money", 4321}, {"donat", 77}, {"level", 25}, {"totalTime", 7265},
                                 {"deviceName", "Pixel Seven"}, {"introLevel", 0}, {"languages", 7},
                                 {"lang", 0}, {"time", datetime_text(time)}};
    const io::Bytes file = container_pack(io::json_encode(copy));
    return io::json_encode({{"version", 1}, {"time", datetime_text(time + 1e-5)}, {"data", io::base64_encode(file)},
                            {"size", static_cast<double>(file.size())}, {"played", 1}, {"device", "Sibling"},
                            {"soft", 1}, {"hard", 1}, {"level", 3}});
}

// The record as one quoted word of a --call line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

struct Outcome {
    nlohmann::json before, after;
    nlohmann::json uploaded;  // the record in the cloud store at the end
};

Outcome run_with_choice(const std::string& choice_lines) {
    RunDir d("cloud-choice");
    d.write("level14.json", R"({"money":900,"donat":12,"level":14,"introLevel":0,"languages":7,"lang":0,"time":"46000.5"})");
    const std::string input = d.write("in.txt", choice_lines + "199 call kit_cloud_get csfile_WAKEUP\n").string();
    testing::internal::CaptureStdout();
    const int rc = scenario::run({"--data", (d.path / "data").string(), "--save", (d.path / "level14.json").string(),
                                  "--platform", "ios", "--size", "1080x1920", "--call", "kit_cloud_put csfile_WAKEUP " + quoted(newer_record()),
                                  "--frames", "220", "--input", input, "--dump", d.dump(149), "--dump", d.dump(200)});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0);
    Outcome o{d.frame(149), d.frame(200), {}};
    // The call's line: `kit_cloud_get("csfile_WAKEUP") = "<the record as a quoted text>"`.
    const std::string head = "kit_cloud_get(\"csfile_WAKEUP\") = ";
    if (const size_t at = out.rfind(head); at != std::string::npos) {
        const size_t from = at + head.size();
        const auto text = nlohmann::json::parse(out.substr(from, out.find('\n', from) - from), nullptr, false);
        if (text.is_string()) o.uploaded = nlohmann::json::parse(text.get<std::string>(), nullptr, false);
    }
    return o;
}

// On 1080 x 1920 the cards' keep buttons are centred at (287, 1479) and (793, 1479).
TEST(ScenarioCloud, TheCloudCardAdoptsTheNewerCopyAndUploadsIt) {
    const Outcome o = run_with_choice("150 press 287 1479\n152 release\n");
    const auto& p = o.before["objects"]["oPersistent"];
    EXPECT_EQ(p["cloudConflict"], 1);
    EXPECT_EQ(o.before["objects"]["oController"]["tutorialId"], 10);
    EXPECT_EQ(o.before["objects"]["oController"]["tutorialShow"], 1);
    EXPECT_EQ(o.after["objects"]["oUI"]["cloudOrLocal"], 0);
    EXPECT_EQ(o.after["objects"]["oController"]["tutorialShow"], 0);
    EXPECT_EQ(o.after["globals"]["tutorialViewed"][10], 1);
    EXPECT_EQ(p["cloudSynchronized"], 1);
    EXPECT_EQ(p["cloudConflictLevel"], 25);
    EXPECT_EQ(p["waitController"], 0);  // the chooser was asked for once the controller was there
    EXPECT_EQ(o.before["globals"]["SECURE_LEVEL"], 14);
    EXPECT_EQ(o.after["globals"]["SECURE_LEVEL"], 25);
    EXPECT_EQ(o.after["globals"]["SECURE_MONEY"], 4321);
    EXPECT_EQ(o.after["globals"]["SECURE_DONAT"], 77);
    EXPECT_EQ(o.after["objects"]["oPersistent"]["cloudConflict"], 0);
    ASSERT_TRUE(o.uploaded.is_object());
    EXPECT_EQ(o.uploaded["level"], 25);
}

TEST(ScenarioCloud, TheLocalCardKeepsLevel14AndUploadsIt) {
    const Outcome o = run_with_choice("150 press 793 1479\n152 release\n");
    EXPECT_EQ(o.before["objects"]["oPersistent"]["cloudConflict"], 1);
    EXPECT_EQ(o.after["objects"]["oPersistent"]["cloudConflict"], 0);
    EXPECT_EQ(o.after["objects"]["oUI"]["cloudOrLocal"], 1);
    EXPECT_EQ(o.after["globals"]["SECURE_MONEY"], 900);
    EXPECT_EQ(o.after["globals"]["SECURE_LEVEL"], 14);
    ASSERT_TRUE(o.uploaded.is_object());
    EXPECT_EQ(o.uploaded["level"], 14);
}

// A fresh install: the chooser opens over the intro level once it has run 1.5 s, and the
// cloud card ends it with the copy's progress, the hint recorded.
TEST(ScenarioCloud, TheCloudCardEndsTheIntroLevelOfAFreshInstall) {
    RunDir d("cloud-intro");
    const std::string input = d.write("in.txt", "260 press 287 1479\n262 release\n").string();
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--platform", "ios", "--size", "1080x1920",
                             "--call", "kit_cloud_put csfile_WAKEUP " + quoted(newer_record()), "--frames", "320",
                             "--input", input, "--dump", d.dump(120), "--dump", d.dump(250), "--dump", d.dump(300)}),
              0);
    const auto early = d.frame(120), before = d.frame(250), after = d.frame(300);
    EXPECT_EQ(early["globals"]["introLevel"], 1);
    EXPECT_EQ(early["objects"]["oController"]["tutorialShow"], 0);  // not before 1.5 s of the intro level
    EXPECT_EQ(before["objects"]["oController"]["tutorialId"], 10);
    EXPECT_EQ(before["objects"]["oPersistent"]["cloudConflict"], 1);
    EXPECT_EQ(after["globals"]["introLevel"], 0);
    EXPECT_EQ(after["globals"]["SECURE_LEVEL"], 25);
    EXPECT_EQ(after["globals"]["SECURE_MONEY"], 4321);
    EXPECT_EQ(after["objects"]["oPersistent"]["cloudConflict"], 0);
    EXPECT_EQ(after["globals"]["tutorialViewed"][10], 1);  // the hint's record survives the intro level's end
}

}  // namespace
