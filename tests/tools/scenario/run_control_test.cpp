// The run controller through the runner: a given progress as the save, "set" on globals and
// singleton fields, and the playing voices in the dump.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Matches looping voices only, so a one-shot of the same sound does not count. The dump must hold
// a "voices" array, since a const json is not given a missing key on lookup.
bool has_voice(const nlohmann::json& dump, int sound) {
    for (const auto& v : dump["voices"])
        if (v["sound"] == sound && v["loop"] == true) return true;
    return false;
}

}  // namespace

TEST(ScenarioRunControl, ARunFromAGivenProgress) {
    RunDir d("runctl");
    fs::path save = d.write("progress.json", R"({"level": 8, "introLevel": 0})");
    // The roulette that play_button deals is dropped in the same frame: steering is the point here.
    fs::path input =
        d.write("run.txt", "300 call play_button\n300 call set oUI.abilitiesRoulette 0\n340 press 90 1500\n");
    // One run supplies all four moments: frame 299 just before play_button, 300 on it, 319 at the
    // end of the start ramp and 520 long after the press.
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--platform", "android", "--size", "1080x1920",
                             "--save", save.string(), "--input", input.string(), "--frames", "520", "--dump",
                             d.dump(299), "--dump", d.dump(300), "--dump", d.dump(319), "--dump", d.dump(520)}),
              0);
    auto before = d.json("s299.json");
    EXPECT_EQ(before["globals"]["SECURE_LEVEL"], 8);
    EXPECT_EQ(before["objects"]["oController"]["play"], 0);
    // 2.1213 is 3 * sqrt(0.5), which is what the speed formula at the end of this test gives for
    // fval 0.5 and sssmad 0.
    EXPECT_NEAR(before["globals"]["fspeed"].get<double>(), 2.1213, 0.02);
    EXPECT_TRUE(has_voice(before, 110)) << before["voices"];
    auto start = d.json("s300.json");
    EXPECT_EQ(start["objects"]["oController"]["play"], 1);
    // One step of 0.05 has been taken by frame 300; the twentieth falls on frame 319, where playf
    // has to equal 1 exactly.
    EXPECT_NEAR(start["objects"]["oController"]["playf"].get<double>(), 0.05, 1e-12);
    EXPECT_EQ(start["objects"]["oController"]["fval"], 4);
    // With fval 4 and sssmad 0 the formula gives sqrt(4) * 3 = 6.
    EXPECT_NEAR(start["globals"]["fspeed"].get<double>(), 6, 0.05);
    EXPECT_TRUE(has_voice(start, 115));
    EXPECT_FALSE(has_voice(start, 110));
    EXPECT_EQ(d.json("s319.json")["objects"]["oController"]["playf"], 1);
    auto later = d.json("s520.json");
    // The script never releases the press of frame 340, so steering has 180 frames to settle, and
    // the tight tolerance needs the hero at rest.
    EXPECT_NEAR(later["objects"]["oHero"]["x"].get<double>(), 200, 1e-6);
    const auto& c = later["objects"]["oController"];
    // The expected speed is built from fval and sssmad of the same dump, so the check holds
    // however far both have grown by frame 520.
    EXPECT_NEAR(later["globals"]["fspeed"].get<double>(),
                std::sqrt(c["fval"].get<double>()) * (3 + 0.66 * c["sssmad"].get<double>()), 1e-3);
}

TEST(ScenarioRunControl, SetWritesGlobalsAndFieldsAndRefusesUnknownNames) {
    RunDir d("runctl");
    fs::path input = d.write("run.txt", "60 call set oController.pause 1\n60 call set SECURE_LEVEL 12\n");
    fs::path dump = d.path / "s.json";
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--call", "set introLevel 0", "--input",
                             input.string(), "--frames", "61", "--dump", "61:" + dump.string()}),
              0);
    auto s = d.json("s.json");
    EXPECT_EQ(s["objects"]["oController"]["pause"], 1);
    // The script wrote the global SECURE_LEVEL, yet the value is read from the controller's own
    // level, so the write must have reached it by frame 61.
    EXPECT_EQ(s["objects"]["oController"]["level"], 12);
    EXPECT_EQ(s["globals"]["introLevel"], 0);
    std::string error;
    EXPECT_FALSE(scenario::set_value("noSuchGlobal", 1, error));
    EXPECT_FALSE(scenario::set_value("oController.noSuchField", 1, error));
    EXPECT_FALSE(scenario::set_value("deviceName", 1, error)) << "texts are not numbers";
}

TEST(ScenarioRunControl, ABadSaveTextStopsTheRun) {
    RunDir d("runctl");
    fs::path save = d.write("progress.json", "[1, 2");
    EXPECT_NE(scenario::run({"--data", (d.path / "data").string(), "--save", save.string(), "--frames", "1"}), 0);
    EXPECT_NE(scenario::run({"--save", (d.path / "missing.json").string(), "--frames", "1"}), 0);
}

// Goes beyond the false return of set_value: the refusal has to reach the exit status of the run.
TEST(ScenarioRunControl, ASetOfAnUnknownNameFailsTheRun) {
    EXPECT_NE(scenario::run({"--call", "set noSuchGlobal 1", "--frames", "1"}), 0);
}

// A launch past the intro level: the white start-up flash fades over a second, then the title
// intro runs down over 4/3 s of real time and the Intro page gives way to the Main menu page.
TEST(ScenarioRunControl, TitleIntroRunsDownAfterTheFlashAndOpensTheMainMenu) {
    RunDir d("intro");
    fs::path save = d.write("progress.json", R"({"level": 8, "introLevel": 0})");
    std::vector<std::string> args{"--data", (d.path / "data").string(), "--save", save.string(), "--frames", "300"};
    for (int f = 5; f <= 300; f += 5) args.insert(args.end(), {"--dump", d.dump(f)});
    ASSERT_EQ(scenario::run(args), 0);
    int flash_over = -1, intro_over = -1;
    for (int f = 5; f <= 300 && intro_over < 0; f += 5) {
        const auto dump = d.frame(f);
        // Dumps taken before the controller exists are skipped; if it never appears, both markers
        // stay -1 and the assertions after the loop fail.
        if (!dump["objects"].contains("oController")) continue;
        const auto& c = dump["objects"]["oController"];
        const double page = dump["objects"]["oUI"]["page"].get<double>();
        if (flash_over < 0 && c["introWhite"] == 0) flash_over = f;
        if (flash_over < 0) EXPECT_EQ(c["intro"], 1) << "frame " << f;
        // Set before the page check, so the first dump with intro at 0 must already show page 0.
        // The loop then ends, leaving later pages unchecked.
        if (c["intro"] == 0) intro_over = f;
        EXPECT_EQ(page, intro_over < 0 ? 7 : 0) << "frame " << f;
    }
    ASSERT_GT(flash_over, 0);
    ASSERT_GT(intro_over, 0);
    // Each change is noticed at most 4 frames late and the difference is a multiple of 5, so 75,
    // 80 and 85 pass.
    EXPECT_NEAR(intro_over - flash_over, 80, 5);  // 4/3 s at 60 frames a second, seen every 5
}
