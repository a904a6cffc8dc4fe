// The Pots and Worlds pages through the runner on an Android portrait screen: a pot tried on,
// bought and kept across a restart; a locked pot at level 1; a locked world left again.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

// GUI unit 1.92 on 1080 x 1920: POT at x 540 - 200 uis, MAP at 540 - 100 uis, both at
// 1920 - 100 uis; a drag of one pitch (0.235 x 1080 / 0.5625 px a pot, 0.4 x 1080 px a world).
std::string bar_tap(double x) {
    return "400 press " + std::to_string(x) + " 1728\n405 release\n";
}
std::string drag(double from, double pitch, double y) {
    std::ostringstream s;
    s << "500 press " << from << " " << y << "\n";
    for (int k = 1; k <= 20; ++k) s << 500 + k << " move " << from - pitch * k / 20 << " " << y << "\n";
    s << "530 release\n";
    return s.str();
}

// The texts a "call pots_texts" or "call worlds_texts" line printed.
nlohmann::json printed(const std::string& out, const std::string& script) {
    size_t at = out.find(script + "() = ");
    if (at == std::string::npos) return nullptr;
    size_t start = at + script.size() + 5, end = out.find('\n', start);
    return nlohmann::json::parse(nlohmann::json::parse(out.substr(start, end - start)).get<std::string>());
}

int run(const RunDir& d, const std::string& save, const std::string& input, int frames,
        std::vector<int> dumps, std::string* out = nullptr) {
    std::vector<std::string> args = {"--platform", "android", "--size", "1080x1920", "--data",
                                     (d.path / "data").string(), "--frames", std::to_string(frames)};
    if (!save.empty()) args.insert(args.end(), {"--save", d.write("progress.json", save).string()});
    if (!input.empty()) args.insert(args.end(), {"--input", d.write("s.txt", input).string()});
    for (int f : dumps) args.insert(args.end(), {"--dump", d.dump(f)});
    testing::internal::CaptureStdout();
    int status = scenario::run(args);
    std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return status;
}

TEST(ScenarioPages, ATrashCanTriedOnBoughtAndKept) {
    RunDir d("pots");
    const double pitch = 0.235 * 1080 / (1080.0 / 1920);
    std::string input = bar_tap(540 - 200 * 1.92) + drag(800, pitch, 1700) +
                        "600 call pots_texts\n"
                        "610 press 540 960\n613 release\n"  // BUY
                        "630 key down 8\n631 key up 8\n";
    std::string out;
    // The upgrade hint, which such a balance would ask for, seen already: it locks POT.
    ASSERT_EQ(run(d, R"({"level": 2, "introLevel": 0, "money": 1600, "tutorialViewed8": 1})", input, 700, {600, 620, 700}, &out), 0);
    auto hero = [&](int f) { return d.frame(f)["objects"]["oHero"]; };
    auto globals = [&](int f) { return d.frame(f)["globals"]; };
    EXPECT_EQ(hero(600)["skin"], 2);
    EXPECT_EQ(globals(600)["skinSelected"], 0) << "tried on, not saved";
    nlohmann::json t = printed(out, "pots_texts");
    EXPECT_EQ(t["name"], "TRASH CAN");
    EXPECT_EQ(t["caption"], "BUY");
    EXPECT_EQ(t["price"], "1.6K");
    EXPECT_EQ(t["bubble"], "+20 HP");
    EXPECT_EQ(globals(620)["SECURE_MONEY"], 0);
    EXPECT_EQ(globals(620)["SECURE_OWNPOT"][2], 1);
    EXPECT_EQ(hero(620)["hpmax"], 7);
    EXPECT_EQ(d.frame(620)["objects"]["oUI"]["justBoughtAnim"], 1);
    EXPECT_EQ(globals(700)["skinSelected"], 2);
    EXPECT_EQ(d.frame(700)["objects"]["oUI"]["page"], 0);

    // The save file holds it: a second launch on the same data folder wears it.
    ASSERT_EQ(run(d, "", "", 2, {2}), 0);
    EXPECT_EQ(globals(2)["skinSelected"], 2);
    EXPECT_EQ(globals(2)["SECURE_OWNPOT"][2], 1);
}

TEST(ScenarioPages, AtLevelOneTheNextPotIsLocked) {
    RunDir d("pots1");
    const double pitch = 0.235 * 1080 / (1080.0 / 1920);
    std::string input = "100 call set oController.moveIntro 1\n" + bar_tap(540 - 200 * 1.92) +
                        drag(800, pitch, 1700) + "600 call pots_texts\n610 press 540 960\n613 release\n";
    std::string out;
    ASSERT_EQ(run(d, R"({"level": 1, "introLevel": 0, "money": 1600, "tutorialViewed8": 1})", input, 650, {650}, &out), 0);
    nlohmann::json t = printed(out, "pots_texts");
    EXPECT_EQ(t["name"], "?????????");
    EXPECT_EQ(t["caption"], "   LVL II");
    EXPECT_EQ(t["price"], "");
    EXPECT_EQ(d.frame(650)["globals"]["SECURE_MONEY"], 1600);
    EXPECT_EQ(d.frame(650)["globals"]["SECURE_OWNPOT"][2], 0);
    EXPECT_EQ(d.frame(650)["objects"]["oHero"]["skin"], 0);
}

TEST(ScenarioPages, ALockedTexasAndBackToGreece) {
    RunDir d("worlds");
    std::string input = bar_tap(540 - 100 * 1.92) + drag(800, 0.4 * 1080, 1500) +
                        "600 call worlds_texts\n630 key down 8\n631 key up 8\n";
    std::string out;
    ASSERT_EQ(run(d, R"({"level": 2, "introLevel": 0})", input, 800, {600, 800}, &out), 0);
    EXPECT_EQ(d.frame(600)["globals"]["world"], 1);
    EXPECT_EQ(d.frame(600)["objects"]["oUI"]["lockedSnd"], 1);
    EXPECT_EQ(d.frame(600)["objects"]["oUI"]["levelUnlockNeeded"], 11);
    nlohmann::json t = printed(out, "worlds_texts");
    EXPECT_EQ(t["lock"], "LVL XI");
    EXPECT_EQ(t["names"][0], "GREECE");
    EXPECT_EQ(t["names"][1], "?????");
    EXPECT_EQ(t["topRight"], "");
    EXPECT_EQ(d.frame(800)["globals"]["world"], 0);
    EXPECT_EQ(d.frame(800)["objects"]["oUI"]["page"], 0);
}

}  // namespace
