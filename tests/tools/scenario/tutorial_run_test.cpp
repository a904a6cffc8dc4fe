// The one-time hints through the runner on an Android portrait screen, with the whole chain:
// the request, the veil easing in (ready above 0.99, about 44 frames after the request), the
// slow motion, the completing action, the record in the save file, the fade out.
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "platform/io/files.hpp"
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

int run(const RunDir& d, const std::string& save, const std::string& input, int frames, const std::vector<int>& dumps,
        std::string* out = nullptr, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--platform", "android", "--size", "1080x1920", "--data",
                                     (d.path / "data").string(), "--frames", std::to_string(frames)};
    if (!save.empty()) args.insert(args.end(), {"--save", d.write("progress.json", save).string()});
    if (!input.empty()) args.insert(args.end(), {"--input", d.write("s.txt", input).string()});
    for (int f : dumps) args.insert(args.end(), {"--dump", d.dump(f)});
    args.insert(args.end(), extra.begin(), extra.end());
    testing::internal::CaptureStdout();
    int status = scenario::run(args);
    std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return status;
}

// The progress the data folder's save holds, or null when there is none.
json saved(const RunDir& d) {
    if (!std::filesystem::exists(d.path / "data" / SAVE_FILE)) return nullptr;
    io::set_data_dir((d.path / "data").string());
    Decoded dec = decode_file(SAVE_FILE);
    return dec.refused ? json(nullptr) : json::parse(dec.text, nullptr, false);
}

std::string tap(int frame, int x, int y) {
    return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " release\n";
}

// A fast stroke down the middle (dir 1) or up (dir -1) over three frames.
std::string swipe(int frame, int dir) {
    std::ostringstream s;
    s << frame << " press 540 960\n"
      << frame + 1 << " move 540 " << 960 + dir * 300 << "\n"
      << frame + 2 << " move 540 " << 960 + dir * 600 << "\n"
      << frame + 3 << " release\n";
    return s.str();
}

// A level-8 run in normal play from frame 300 on: the title intro, the story and the roulette
// skipped.
const char* RUN_SAVE = R"({"introLevel": 0, "level": 8, "money": 0, "donat": 10, "upgrades": [3, 1, 1, 0, 5, 5, 0],
    "tutorialViewed0": 1, "tutorialViewed7": 1, "tutorialViewed9": 1})";
const std::string IN_PLAY =
    "100 call inst_set oController intro 0\n"
    "100 call inst_set oUI page 0\n"
    "100 call inst_set oController dialogsFinished 8\n"
    "100 call inst_set oController moveIntro 1\n"
    "200 call play_button\n"
    "230 call inst_set oUI abilitiesRoulette 0\n"
    "230 call inst_set oUI abilitiesRouletteF 0\n"
    "230 call inst_set oUI leveltitlef 0\n";

json ctl(const RunDir& d, int f) { return d.frame(f)["objects"]["oController"]; }
json menu(const RunDir& d, int f) { return d.frame(f)["objects"]["oUI"]; }
json hero(const RunDir& d, int f) { return d.frame(f)["objects"]["oHero"]; }
json viewed(const RunDir& d, int f) { return d.frame(f)["globals"]["tutorialViewed"]; }

}  // namespace

// Hint 0 in the Main page's scene: asked for through normal play, a press before the veil is
// up does nothing, one after completes and records it.
TEST(ScenarioTutorial, TheSlideHintWaitsForItsVeilThenRecordsItself) {
    RunDir d("hint0");
    std::string input = "100 call inst_set oController normalPlay 1\n101 call kit_events\n" + tap(140, 540, 300) +
                        tap(150, 540, 300);
    std::string out;
    ASSERT_EQ(run(d, R"({"introLevel": 0, "level": 8, "money": 0})", input, 200, {101, 142, 143, 149, 153, 200}, &out),
              0);
    EXPECT_EQ(ctl(d, 101)["tutorialShow"], 1);
    EXPECT_EQ(ctl(d, 101)["tutorialId"], 0);
    EXPECT_NE(out.find(R"(Tutorial show\",\"0\",\"8\")"), std::string::npos) << "the request's event";
    // The veil: 1 - 0.9^n of the way after n frames, past 0.99 at the 44th.
    EXPECT_LT(menu(d, 142)["tutorialBlack"].get<double>(), 0.99);
    EXPECT_GT(menu(d, 143)["tutorialBlack"].get<double>(), 0.99);
    EXPECT_EQ(ctl(d, 149)["tutorialShow"], 1) << "the press at 140 came before the veil was up";
    EXPECT_EQ(viewed(d, 149)[0], 0);
    EXPECT_EQ(ctl(d, 153)["tutorialShow"], 0);
    EXPECT_EQ(viewed(d, 153)[0], 1);
    EXPECT_LT(menu(d, 200)["tutorialBlack"].get<double>(), menu(d, 153)["tutorialBlack"].get<double>())
        << "the veil fades out";
    json s = saved(d);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["tutorialViewed0"], 1);
}

// Hint 2 in a run: asked for together with the landscape-free portrait hint, so both events
// go and the last stands; the swipe in the fade-in completes it at once and raises the
// shield; a second swipe does no more; time nearly stops meanwhile and is back at once.
TEST(ScenarioTutorial, TheShieldSwipeCompletesInTheFadeInAndStartsTheShield) {
    RunDir d("hint2");
    std::string input = IN_PLAY + "400 call inst_set oHero shieldcharge 1\n" + swipe(420, 1) +
                        "425 call inst oHero shield\n" + swipe(440, 1) + "445 call inst oHero shield\n";
    std::string out;
    ASSERT_EQ(run(d, RUN_SAVE, input, 460, {399, 401, 415, 424, 425, 445}, &out), 0);
    ASSERT_EQ(ctl(d, 399)["normalPlay"], 1) << "the run is in normal play";
    EXPECT_EQ(ctl(d, 401)["tutorialShow"], 1);
    EXPECT_EQ(ctl(d, 401)["tutorialId"], 2);
    EXPECT_LT(d.frame(415)["globals"]["SLOMO"].get<double>(), 0.1) << "time nearly stops";
    EXPECT_GE(d.frame(415)["globals"]["SLOMO"].get<double>(), 0.001);
    EXPECT_EQ(ctl(d, 415)["adrenalineDraw"], 0) << "no slow-motion look over a hint";
    EXPECT_LT(menu(d, 415)["pausef"].get<double>(), 1) << "the pause icon fades out";
    EXPECT_LT(menu(d, 424)["tutorialBlack"].get<double>(), 0.99) << "the swipe came in the fade-in";
    EXPECT_EQ(ctl(d, 424)["tutorialShow"], 0);
    EXPECT_EQ(viewed(d, 424)[2], 1);
    EXPECT_EQ(hero(d, 424)["shieldcharge"], 0);
    EXPECT_GT(hero(d, 424)["shield"].get<double>(), 0) << "the shield is up";
    EXPECT_EQ(d.frame(425)["globals"]["SLOMO"], 1) << "time is back the frame after";
    // The second swipe, in the fade-out, starts nothing: the charge is empty and the hint inert.
    EXPECT_LE(hero(d, 445)["shield"].get<double>(), hero(d, 425)["shield"].get<double>());
    json s = saved(d);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["tutorialViewed2"], 1);
}

// Hint 3: the swipe up fires the laser through the slow-motion emitter.
TEST(ScenarioTutorial, TheLaserSwipeFiresTheLaser) {
    RunDir d("hint3");
    std::string input = IN_PLAY + "400 call inst_set oHero lasercharge 1\n" + swipe(450, -1);
    ASSERT_EQ(run(d, RUN_SAVE, input, 460, {401, 454}), 0);
    EXPECT_EQ(ctl(d, 401)["tutorialId"], 3);
    EXPECT_EQ(viewed(d, 454)[3], 1);
    EXPECT_EQ(hero(d, 454)["lasercharge"], 0);
    EXPECT_GT(hero(d, 454)["laser"].get<double>(), hero(d, 454)["laserdur"].get<double>()) << "duration + 0.75 s";
    bool sound6 = false;
    const json voices = d.frame(454)["voices"];
    for (const json& v : voices) sound6 = sound6 || v.value("sound", -1) == 6;
    EXPECT_TRUE(sound6) << "the laser sound plays";
}

// Hint 6 gives its charges only on a press once the veil is up.
TEST(ScenarioTutorial, TheChargesHintGivesItsChargesOnlyWhenReady) {
    RunDir d("hint6");
    std::string input = IN_PLAY + "400 call show_tutorial 6\n" + tap(420, 540, 300) + tap(460, 540, 300);
    ASSERT_EQ(run(d, RUN_SAVE, input, 470, {430, 465}), 0);
    EXPECT_EQ(ctl(d, 430)["tutorialShow"], 1) << "too early";
    EXPECT_EQ(hero(d, 430)["shieldcharge"], 0);
    EXPECT_EQ(ctl(d, 465)["tutorialShow"], 0);
    EXPECT_EQ(hero(d, 465)["shieldcharge"], 0.5);
    EXPECT_EQ(hero(d, 465)["lasercharge"], 0.75);
}

// In the intro level nothing is written; the flags go into the first save after it, and a
// hint completed there does not come again in the first real level.
TEST(ScenarioTutorial, IntroLevelFlagsAreWrittenByTheFirstSaveAfterIt) {
    RunDir d("hintintro");
    std::string input = "300 call show_tutorial 7\n" + tap(360, 540, 300);
    ASSERT_EQ(run(d, "", input, 370, {370}), 0);
    EXPECT_EQ(viewed(d, 370)[7], 1);
    EXPECT_TRUE(saved(d).is_null()) << "nothing is saved in the intro level";
    RunDir d2("hintintro2");
    ASSERT_EQ(run(d2, "", input + "380 call end_intro_level 1\n", 390, {390}), 0);
    json s = saved(d2);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["tutorialViewed7"], 1);
}

// Hint 8 over the Main page: the menu runs at full speed, only LAB answers, and tap to play is
// off until the Lab page opens, which completes it. The cloud chooser (hint 10) over it lifts
// the lock, and hint 8 comes back once the chooser is done.
TEST(ScenarioTutorial, TheUpgradeHintLocksAllButLabUntilTheLabOpens) {
    RunDir d("hint8");
    const char* save = R"({"introLevel": 0, "level": 14, "money": 100000, "donat": 10, "tutorialViewed10": 1})";
    std::string input = tap(300, 156, 1728) + tap(320, 540, 1000) + tap(340, 540, 1728);
    ASSERT_EQ(run(d, save, input, 380, {299, 330, 345}), 0);
    EXPECT_EQ(ctl(d, 299)["tutorialShow"], 1);
    EXPECT_EQ(ctl(d, 299)["tutorialId"], 8);
    EXPECT_EQ(menu(d, 299)["blockNotLab"], 1);
    EXPECT_EQ(d.frame(299)["globals"]["SLOMO"], 1) << "the menu does not slow";
    EXPECT_EQ(menu(d, 330)["page"], 0) << "POT refused";
    EXPECT_EQ(ctl(d, 330)["play"], 0) << "tap to play off";
    EXPECT_EQ(menu(d, 345)["page"], 3);
    EXPECT_EQ(ctl(d, 345)["tutorialShow"], 0);
    EXPECT_EQ(menu(d, 345)["blockNotLab"], 0);
    EXPECT_EQ(viewed(d, 345)[8], 1);

    // The chooser comes though its flag is set; it closes here as an adopted cloud copy
    // closes it, without a choice recorded.
    RunDir d2("hint8cloud");
    std::string in2 = "300 call set oPersistent.waitController 1\n360 call inst_set oController tutorialShow 0\n";
    ASSERT_EQ(run(d2, save, in2, 420, {299, 302, 365, 420}), 0);
    EXPECT_EQ(menu(d2, 299)["blockNotLab"], 1);
    EXPECT_EQ(ctl(d2, 302)["tutorialId"], 10);
    EXPECT_EQ(menu(d2, 302)["blockNotLab"], 0) << "the chooser lifts the lock";
    EXPECT_EQ(ctl(d2, 365)["tutorialShow"], 1) << "hint 8 asked for again once the chooser was done";
    EXPECT_EQ(ctl(d2, 365)["tutorialId"], 8);
    EXPECT_EQ(viewed(d2, 365)[8], 0);
    EXPECT_EQ(menu(d2, 420)["blockNotLab"], 1);
}

// After a hint drawn in the scene's 3D view, the layers above it still draw flat on the
// screen: the bottom bar's icons show at the bottom.
TEST(ScenarioTutorial, LayersAfterTheChargesHintDrawFlat) {
    RunDir d("hint6gl");
    const char* save = R"({"introLevel": 0, "level": 14, "money": 0, "upgrades": [3, 1, 1, 0, 5, 5, 0]})";
    std::string shot = (d.path / "h6.png").string();
    const std::string input = "50 call inst_set oController intro 0\n50 call inst_set oUI page 0\n"
                              "50 call inst_set oController moveIntro 1\n60 call show_tutorial 6\n";
    ASSERT_EQ(run(d, save, input, 100, {}, nullptr, {"--shot", "100:" + shot}), 0);
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    // The bar's band (its icons 100 units above the bottom, 1.92 pixels a unit): count bright
    // pixels; the veil alone leaves that band dark.
    int bright = 0;
    for (int y = h - 260; y < h - 130; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = px + 3 * (y * w + x);
            if (p[0] + p[1] + p[2] > 300) ++bright;
        }
    stbi_image_free(px);
    EXPECT_GT(bright, 2000);
}
