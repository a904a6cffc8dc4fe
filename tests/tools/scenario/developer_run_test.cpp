// Developer tools through the runner: the desktop's hidden Settings target, the console
// prompt answered with "reply last", the VR switch and its step rate; the Settings page's
// switch and slider on a phone; the level prompt past the last level.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

// Writes the save and the input script into the run's folder, then returns the runner's status.
// The save's introLevel of 0 puts the run past the intro level, so the scripted presses meet the
// menu.
int run(const RunDir& d, const std::vector<std::string>& extra, const std::string& input, int frames,
        std::vector<int> dumps) {
    std::vector<std::string> args = {"--data", (d.path / "data").string(), "--frames", std::to_string(frames),
                                     "--save", d.write("progress.json", R"({"introLevel": 0, "level": 1})").string(),
                                     "--input", d.write("s.txt", input).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Each frame needs its own --dump pair, and a frame left out of this list has no state for
    // d.frame() to read back.
    for (int f : dumps) args.insert(args.end(), {"--dump", d.dump(f)});
    testing::internal::CaptureStdout();
    int status = scenario::run(args);
    testing::internal::GetCapturedStdout();
    return status;
}

TEST(ScenarioDeveloper, HiddenTargetConsoleAndVrSwitch) {
    RunDir d("developer-desktop");
    std::ostringstream in;
    in << "1 call set_camcorder 1\n60 call inst_set oUI page 5\n";
    // Eleven taps four frames apart: the tenth is released at frame 138 and the eleventh pressed
    // at 140. The dump at 139 therefore sees DEVMODE on with no dialog yet, and the one at 150
    // sees the prompt.
    for (int i = 0; i < 11; ++i) in << 100 + 4 * i << " press 375 1300\n" << 102 + 4 * i << " release\n";
    in << "160 reply last 1 vr\n175 call set_vr 0\n";
    ASSERT_EQ(run(d, {"--size", "1000x1434"}, in.str(), 180, {139, 150, 170, 180}), 0);
    EXPECT_EQ(d.frame(139)["globals"]["DEVMODE"], 1);
    EXPECT_TRUE(d.frame(139)["dialogs"].empty());
    const nlohmann::json dialogs = d.frame(150)["dialogs"];
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["text"], "WQCCJWBLD TMFOCI))3)");
    EXPECT_EQ(dialogs[0]["default"], "");
    EXPECT_EQ(dialogs[0]["kind"], "text_input");
    auto on = d.frame(170);
    EXPECT_EQ(on["globals"]["VR"], 1);
    EXPECT_EQ(on["globals"]["stepRate"], 120);
    EXPECT_EQ(on["objects"]["oController"]["pfx"], 0);
    auto off = d.frame(180);
    EXPECT_EQ(off["globals"]["VR"], 0);
    EXPECT_EQ(off["globals"]["stepRate"], 60);
    EXPECT_EQ(off["objects"]["oController"]["pfx"], 1);
}

TEST(ScenarioDeveloper, PhoneSettingsAndTheLevelPrompt) {
    RunDir d("developer-phone");
    const std::string in =
        "60 call inst_set oUI page 5\n"
        "100 press 200 370\n102 release\n"
        "110 press 500 900\n112 release\n"
        "120 call dev_command lvl\n"
        "125 reply last 1 45\n";
    ASSERT_EQ(run(d, {"--platform", "android", "--size", "1080x1920"}, in, 130, {105, 130}), 0);
    auto q = d.frame(105);
    // Frame 105 lies between the switch's tap and the slider's at 110.
    EXPECT_EQ(q["globals"]["QUALITY"], 0);
    EXPECT_EQ(q["globals"]["autoQuality"], 0);
    EXPECT_EQ(q["objects"]["oController"]["pfx"], 0);
    auto s = d.frame(130);
    // With a unit of 1.92 the track starts at 540 - 249.6 = 290.4 and is 576 wide, so a press at x
    // = 500 gives 209.6 / 576, about 0.364.
    EXPECT_NEAR(s["globals"]["soundsGain"].get<double>(), (500 - (540 - 130 * 1.92)) / (300 * 1.92), 1e-9);
    // The reply asked for 45: the level stops at 40 and overMaxLvl takes the other 1.
    EXPECT_EQ(s["globals"]["SECURE_LEVEL"], 40);
    EXPECT_EQ(s["objects"]["oController"]["overMaxLvl"], 1);
}

}  // namespace
