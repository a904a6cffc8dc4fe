// A first launch through the runner: the intro level plays at once, its skip leaves a fresh
// start saved, the stand-by screen and the countdown hold every press, then one starts level 1.
#include "scenario/runner.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Dir {
    fs::path path = fs::temp_directory_path() / ("brv-intro-" + std::to_string(::getpid()));
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
    nlohmann::json json(const std::string& name) const {
        std::ifstream f(path / name, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return nlohmann::json::parse(ss.str());
    }
    std::string dump(int f) const { return std::to_string(f) + ":" + (path / ("s" + std::to_string(f) + ".json")).string(); }
};

}  // namespace

TEST(ScenarioIntroLevel, AFreshLaunchPlaysTheIntroLevel) {
    Dir d;
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--time", "2026-03-01 12:00:00", "--frames", "60",
                             "--dump", d.dump(60)}),
              0);
    auto s = d.json("s60.json");
    const auto& g = s["globals"];
    const auto& c = s["objects"]["oController"];
    const auto& h = s["objects"]["oHero"];
    EXPECT_EQ(g["introLevel"], 1);
    EXPECT_EQ(c["level"], 33);
    EXPECT_EQ(g["world"], 2);
    EXPECT_EQ(h["skin"], 1);
    EXPECT_EQ(h["hp"], 20);
    EXPECT_EQ(h["hpmax"], 20);
    EXPECT_EQ(h["firerate"], 6);
    EXPECT_EQ(c["spawnpointsfull"], 500);
    EXPECT_LE(c["spawnpoints"].get<double>(), 200);
    EXPECT_EQ(g["SECURE_MONEY"], 0);
    EXPECT_EQ(g["SECURE_UPGRADES"], nlohmann::json({20, 20, 10, 5, 0, 0, 4}));
    // The controller came with the splash's end, less than a second ago: the entry look is on.
    EXPECT_GT(c["introLevelTime"].get<double>(), 0);
    EXPECT_LT(c["introLevelTime"].get<double>(), 1);
    EXPECT_GT(c["warptime"].get<double>(), 2);
    EXPECT_FALSE(fs::exists(d.path / "data" / "WAKEUP"));
}

TEST(ScenarioIntroLevel, SkipThenStandByCountdownAndTheFirstStart) {
    Dir d;
    // The pause icon, a quick tap in the bottom tenth, then a press every second.
    std::string script = "100 press 30 30\n102 release\n130 press 500 1790\n132 release\n";
    for (int f = 150; f <= 900; f += 60)
        script += std::to_string(f) + " press 500 900\n" + std::to_string(f + 2) + " release\n";
    fs::path input = d.write("run.txt", script);
    std::vector<std::string> args = {"--data", (d.path / "data").string(), "--time", "2026-03-01 12:00:00",
                                     "--input", input.string(), "--frames", "920"};
    for (int f : {135, 200, 660, 920}) {
        args.push_back("--dump");
        args.push_back(d.dump(f));
    }
    ASSERT_EQ(scenario::run(args), 0);

    auto end = d.json("s135.json");
    EXPECT_EQ(end["globals"]["introLevel"], 0);
    EXPECT_EQ(end["globals"]["SECURE_MONEY"], 600);
    EXPECT_EQ(end["globals"]["SECURE_DONAT"], 10);
    EXPECT_EQ(end["globals"]["SECURE_LEVEL"], 1);
    EXPECT_EQ(end["objects"]["oController"]["moveIntro"], 0);
    EXPECT_EQ(end["objects"]["oController"]["intro"], 1.5);
    EXPECT_EQ(end["objects"]["oController"]["play"], 0);
    EXPECT_GT(end["objects"]["oUI"]["noiseScreen"].get<double>(), 0);
    EXPECT_TRUE(fs::exists(d.path / "data" / "WAKEUP"));

    auto countdown = d.json("s200.json");
    EXPECT_EQ(countdown["objects"]["oUI"]["page"], 7);
    EXPECT_GT(countdown["objects"]["oUI"]["bce1337"].get<double>(), 7);
    EXPECT_EQ(countdown["objects"]["oController"]["play"], 0);

    auto late = d.json("s660.json");  // presses during the countdown started nothing
    EXPECT_GT(late["objects"]["oUI"]["bce1337"].get<double>(), 0);
    EXPECT_EQ(late["objects"]["oController"]["play"], 0);

    auto started = d.json("s920.json");  // the first press after it did
    EXPECT_EQ(started["objects"]["oController"]["play"], 1);
    EXPECT_EQ(started["objects"]["oController"]["level"], 1);
    // Level 1's story plays and lowers the camera itself; with none the start lowers it.
    const auto& c = started["objects"]["oController"];
    EXPECT_TRUE(c["dialog"] == 1 || c["moveIntro"] == 1) << c["dialog"] << " " << c["moveIntro"];
    EXPECT_EQ(started["objects"]["oUI"]["bceMusic"], 1);
}
