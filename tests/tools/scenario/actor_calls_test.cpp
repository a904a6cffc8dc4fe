// The runner's actor calls and the hero's state in a dump, from a save at level 1.
#include "scenario/runner.hpp"

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "platform/io/files.hpp"
#include "support/fresh_game.hpp"
#include "support/test_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A save at level 1 with the intro level done, as the game itself writes it.
void write_level_one_save(const fs::path& data) {
    fs::create_directories(data);
    io::set_data_dir(data.string());
    reset_globals();
    load_game_tables();
    init_secure_data();
    fresh_start();
    global.introLevel = 0;
    save();
}

}  // namespace

TEST(ScenarioActorCalls, FreshLoadoutVolleysLossAndDeath) {
    fs::path dir = fs::temp_directory_path() / ("brv-actors-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data", dump = dir / "s.json", input = dir / "in.txt", out = dir / "out.txt";
    write_level_one_save(data);
    {
        // Lines in frame order: the runner plays events in the order of the script.
        std::vector<std::pair<int, std::string>> lines;
        // From frame 60 on: the splash creates the run controller before that.
        for (int frame = 60; frame <= 160; ++frame) lines.emplace_back(frame, "call inst_set oController normalPlay 1");
        lines.emplace_back(100, "call ids oBullet");
        lines.emplace_back(110, "call inst_set oHero hp 4");
        lines.emplace_back(112, "call inst oHero hp");
        lines.emplace_back(140, "call inst_set oHero hp -100");  // after the 0.4 s of invulnerability; cut to a quarter, still fatal
        lines.emplace_back(142, "call inst oHero died");
        lines.emplace_back(125, "call spawn oPot 0 500");
        lines.emplace_back(125, "call inst oPot y");
        std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::ofstream f(input);
        for (const auto& [frame, text] : lines) f << frame << " " << text << "\n";
    }
    std::streambuf* old = std::cout.rdbuf();
    std::stringstream captured;
    std::cout.rdbuf(captured.rdbuf());
    int rc = scenario::run({"--frames", "160", "--data", data.string(), "--dump", "60:" + dump.string(), "--input", input.string()});
    std::cout.rdbuf(old);
    ASSERT_EQ(rc, 0);
    auto state = nlohmann::json::parse(read_file_text(dump));
    const auto& h = state["objects"]["oHero"];
    EXPECT_EQ(h["hpmax"], 5);
    EXPECT_EQ(h["damage"], 2);
    EXPECT_EQ(h["rocketreload"], 0);
    EXPECT_EQ(h["shieldur"], 2.5);
    EXPECT_EQ(h["laserdmg"], 11);
    EXPECT_EQ(h["brainformdur"], 0);
    EXPECT_EQ(state["objects"]["oController"]["adrenaline"], 1);
    EXPECT_TRUE(state.contains("voices"));
    std::string text = captured.str();
    EXPECT_NE(text.find("ids(\"oBullet\") = \"[1"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("inst(\"oHero\", \"hp\") = 4.5"), std::string::npos);  // level 1 halves the loss
    EXPECT_NE(text.find("inst(\"oHero\", \"died\") = 1"), std::string::npos);
    EXPECT_NE(text.find("inst(\"oPot\", \"y\") = 500"), std::string::npos);  // the newest body
    fs::remove_all(dir);
}

TEST(ScenarioActorCalls, RefusedCallsFailTheRun) {
    fs::path dir = fs::temp_directory_path() / ("brv-actors-bad-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> bad = {"spawn oNothing 0 0", "inst 12345 hp", "inst_set oController nosuch 1",
                                          "ids oNothing", "inst_set oController normalPlay \"x\""};
    for (const std::string& call : bad) {
        {
            std::ofstream f(dir / "in.txt");
            f << "70 call " << call << "\n";
        }
        EXPECT_EQ(scenario::run({"--frames", "80", "--data", (dir / "data").string(), "--input",
                                 (dir / "in.txt").string()}),
                  3)
            << call;
        fs::remove(dir / "in.txt");
    }
    fs::remove_all(dir);
}
