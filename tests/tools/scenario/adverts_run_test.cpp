// Rewarded videos and the currency modals through the runner, on an Android portrait screen
// with a save past the intro level: a watched video paid on the golden-corn overlay, no video,
// a video that never answers, and the popcorn exchange paid with golden corn.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct AdvertRun {
    RunDir d;
    explicit AdvertRun(const std::string& area) : d(area) {}
    // Runs the script on the save for `frames` frames, dumping the listed frames.
    int go(const std::string& save, const std::string& script, int frames, std::vector<int> dumps,
           const std::string& data = "data") {
        std::vector<std::string> args = {"--platform", "android", "--size", "1080x1920", "--data",
                                         (d.path / data).string(), "--frames", std::to_string(frames)};
        if (!save.empty()) args.insert(args.end(), {"--save", d.write("save.json", save).string()});
        if (!script.empty()) args.insert(args.end(), {"--input", d.write("in.txt", script).string()});
        for (int f : dumps) args.insert(args.end(), {"--dump", d.dump(f)});
        return scenario::run(args);
    }
    nlohmann::json ui(int f) const { return d.frame(f)["objects"]["oUI"]; }
    double donat(int f) const { return d.frame(f)["globals"]["SECURE_DONAT"].get<double>(); }
};

const char* SAVE = R"({"level": 3, "introLevel": 0, "donat": 10, "money": 50})";

TEST(ScenarioAdverts, AWatchedVideoOnTheGoldenCornOverlayPaysFiveAndIsSaved) {
    AdvertRun r("ads-watch");
    // The overlay is fully open 34 ticks after it was asked for; the tap on its tile starts a
    // video that finishes 120 frames after its show and closes the frame after.
    ASSERT_EQ(r.go(SAVE, "1 call ads watch\n400 call set oUI.donatShop 1\n440 press 540 960\n442 release\n", 600,
                   {439, 445, 600}),
              0);
    EXPECT_EQ(r.ui(439)["donatShopf"], 1);
    EXPECT_EQ(r.ui(445)["loading"], 1);
    EXPECT_EQ(r.d.frame(445)["masterGain"], 0);
    EXPECT_EQ(r.d.frame(445)["objects"]["oPersistent"]["rewardType"], 0);
    EXPECT_EQ(r.donat(600), 15);
    EXPECT_EQ(r.ui(600)["loading"], 0);
    EXPECT_EQ(r.d.frame(600)["masterGain"], 1);
    EXPECT_EQ(r.ui(600)["donatShop"], 1);  // the overlay stays for another video
    // What was saved is what a new launch finds.
    ASSERT_EQ(r.go("", "", 5, {5}), 0);
    EXPECT_EQ(r.donat(5), 15);
}

TEST(ScenarioAdverts, WithoutAVideoTheTileGrantsNothingAndAVideoThatNeverAnswersIsGivenUp) {
    AdvertRun r("ads-none");
    ASSERT_EQ(r.go(SAVE, "1 call ads none\n400 call set oUI.donatShop 1\n440 press 540 960\n442 release\n", 500,
                   {500}),
              0);
    EXPECT_EQ(r.donat(500), 10);
    EXPECT_EQ(r.ui(500)["donatShop"], 1);
    EXPECT_EQ(r.ui(500)["loading"], 0);
    const int gone = 442 + 120 * 60;
    ASSERT_EQ(r.go(SAVE, "1 call ads ready\n400 call set oUI.donatShop 1\n440 press 540 960\n442 release\n",
                   gone + 5, {gone - 5, gone + 5}, "data2"),
              0);
    EXPECT_EQ(r.ui(gone - 5)["loading"], 1);
    EXPECT_EQ(r.ui(gone + 5)["loading"], 0);
    EXPECT_EQ(r.d.frame(gone + 5)["masterGain"], 1);
    EXPECT_EQ(r.donat(gone + 5), 10);
}

TEST(ScenarioAdverts, TheExchangeBuysTheMissingPopcornForGoldenCorn) {
    AdvertRun r("ads-exchange");
    // Yes is centred 100 units left of and 76 below the centre; a unit is 810 / 448 pixels.
    ASSERT_EQ(r.go(R"({"level": 1, "introLevel": 0, "donat": 20, "money": 50})",
                   "400 call set oUI.popcornBuyAmount 100\n400 call set oUI.pbm 1\n440 press 359 1097\n442 release\n",
                   445, {439, 445}),
              0);
    EXPECT_EQ(r.ui(439)["pbmf"], 1);
    EXPECT_EQ(r.donat(445), 4);
    EXPECT_EQ(r.d.frame(445)["globals"]["SECURE_MONEY"], 150);
    EXPECT_EQ(r.ui(445)["pbm"], 0);
    EXPECT_EQ(r.ui(445)["triggerBuyButton"], 1);
}

}  // namespace
