// The HUD through the runner on an Android portrait screen with a save past the intro level:
// the roulette bought and closed, the title card after it, the pause opened and closed, a
// death with a golden-corn revive, and the Scores page after the run.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(ScenarioHud, RouletteTitlePauseReviveAndScores) {
    RunDir d("hud");
    fs::path save = d.write("progress.json", R"({"level": 8, "introLevel": 0, "donat": 30})");
    // GUI unit 1.92 on 1080 x 1920: golden-corn button at h + 150 uis, "Cool!" at h + 250 uis;
    // the revive offer's unit is 1080 x 0.00225, its Buy button at w - 120 of it.
    fs::path input = d.write("s.txt",
                             "300 press 540 960\n302 release\n"      // tap to play
                             "345 press 540 1248\n347 release\n"     // 10 golden corn for the abilities
                             "560 press 540 1440\n562 release\n"     // Cool!
                             "700 press 50 50\n"                     // the pause icon, on press
                             "702 release\n720 key down 8\n721 key up 8\n"  // Backspace continues
                             "760 call death\n800 press 248 1057\n802 release\n"  // a revive bought
                             "820 call death\n840 key down 8\n841 key up 8\n");  // No: the Scores page
    std::vector<std::string> args = {"--platform", "android", "--size", "1080x1920", "--data",
                                     (d.path / "data").string(), "--save", save.string(), "--input",
                                     input.string(), "--frames", "850"};
    const int frames[] = {305, 350, 565, 600, 703, 722, 762, 803, 842};
    for (int f : frames) {
        args.push_back("--dump");
        args.push_back(d.dump(f));
    }
    ASSERT_EQ(scenario::run(args), 0);
    auto ui = [&](int f) { return d.frame(f)["objects"]["oUI"]; };
    auto ctl = [&](int f) { return d.frame(f)["objects"]["oController"]; };
    EXPECT_EQ(ui(305)["abilitiesRoulette"], 1);
    EXPECT_EQ(ui(350)["abilitiesRoulette"], 2);
    EXPECT_EQ(d.frame(350)["globals"]["SECURE_DONAT"], 20);
    EXPECT_EQ(ctl(350)["abilitiesList"].size(), 3u);
    EXPECT_EQ(ui(565)["abilitiesRoulette"], 3);
    EXPECT_EQ(ui(600)["abilitiesRoulette"], 0);
    EXPECT_GT(ui(600)["leveltitlef"].get<double>(), 0.01);  // the card runs once the roulette has gone
    EXPECT_EQ(ctl(703)["pause"], 1);
    EXPECT_EQ(ctl(722)["pause"], 0);
    EXPECT_EQ(ctl(762)["rewarded"], 1);
    EXPECT_EQ(ctl(803)["rewarded"], 0);
    EXPECT_EQ(ctl(803)["cornContinue"], 1);
    EXPECT_EQ(d.frame(803)["globals"]["SECURE_DONAT"], 18);
    EXPECT_EQ(ui(842)["page"], 6);
    EXPECT_EQ(ctl(842)["play"], 0);
    EXPECT_EQ(ctl(842)["cornContinue"], 0);
}

}  // namespace
