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
                                  "--platform", "ios", "--call", "kit_cloud_put csfile_WAKEUP " + quoted(newer_record()),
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

TEST(ScenarioCloud, TheCloudCardAdoptsTheNewerCopyAndUploadsIt) {
    const Outcome o = run_with_choice("150 call cloudsave_leave_cloud\n");
    const auto& p = o.before["objects"]["oPersistent"];
    EXPECT_EQ(p["cloudConflict"], 1);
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
    const Outcome o = run_with_choice("150 call inst_set oPersistent cloudConflict 0\n151 call save\n");
    EXPECT_EQ(o.before["objects"]["oPersistent"]["cloudConflict"], 1);
    EXPECT_EQ(o.after["globals"]["SECURE_LEVEL"], 14);
    ASSERT_TRUE(o.uploaded.is_object());
    EXPECT_EQ(o.uploaded["level"], 14);
}

}  // namespace
