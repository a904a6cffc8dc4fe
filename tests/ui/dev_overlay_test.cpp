// The developer overlay's text block for a fixed state, its gamepad line, the log line hues
// and the sound lines that only "anoise" asks for.
#include "fixture.hpp"

#include "core/text/format.hpp"
#include "render/colors.hpp"
#include "ui/dev_overlay.hpp"

namespace {

class DevOverlay : public UiTest {};

// Drops the text up to and including the first '#', which separates lines. Without a '#', npos + 1
// wraps to 0 and the whole text comes back.
std::string after_first_line(const std::string& s) { return s.substr(s.find('#') + 1); }

TEST_F(DevOverlay, TheBlockForAFixedState) {
    hero->hp = 7;
    hero->firerate = 2;
    c->spawnpoints = 12;
    c->enemyhpm = 1.5;
    c->popcornLeftFull = 0;
    c->obstaclesTime = -20.25;
    c->acharges = 2;
    c->acharge = 0.5;
    // The two averages come from these pairs: 3 / 4 prints as MINT 0.75 and 1 / 3 as KR 0.33.
    // Whole results print without decimals.
    c->devMusicInt = 3;
    c->devMusicIntN = 4;
    c->devAccuracy = 1;
    c->devAccuracyN = 3;
    c->tutorialShow = 0;
    global.fspeed = 10;
    global.skycol = 255;
    global.T = 1;
    input::script::set_pad_supported(false);
    input::begin_frame();
    EXPECT_EQ(after_first_line(dev_overlay_text()),
              "HP 7#SP 12#FR 2#EHPM 1.50#PM " + cost2kmb(0) +
                  "#OBS -20.25#ADR 2 (0.50)#MINT 0.75#KR 0.33#AL -1#CC 0#TS 0#FS 10#SHARE 0 0 -1 #VR 255 1"
                  "#GPAD 0 0 [0] 0 0 0 0#BUTT: #ORI -1 0 2");
    input::end_frame();
}

TEST_F(DevOverlay, AveragesDivideByAtLeastOne) {
    // With zero counts a plain division would be 0 / 0, not a number. The closing '#' in each
    // search pins the whole value, so "0.00" would fail.
    c->devMusicInt = c->devMusicIntN = c->devAccuracy = c->devAccuracyN = 0;
    const std::string t = dev_overlay_text();
    EXPECT_NE(t.find("#MINT 0#"), std::string::npos) << t;
    EXPECT_NE(t.find("#KR 0#"), std::string::npos) << t;
}

TEST_F(DevOverlay, GamepadLineListsHeldButtonsTriggersAndSticks) {
    EXPECT_EQ(dev_pad_line(0), "BUTT: ");
    input::script::pad_down(input::PadButton::face1);
    input::script::pad_down(input::PadButton::padr);
    // Controls at rest add nothing to the line, so the other trigger and stick are absent. A stick
    // prints as a pair with leftx second, hence LA[0;-0.25].
    input::script::axis(input::PadAxis::righttrigger, 0.5);
    input::script::axis(input::PadAxis::leftx, -0.25);
    input::begin_frame();
    EXPECT_EQ(dev_pad_line(0), "BUTT: face1 padr RT[0.50] LA[0;-0.25] ");
    input::end_frame();
}

// Each hex digit counts as its value plus one, the 10th weighted by 16: "70" gives 16 x 8 + 1 =
// 129, and "e6" gives 16 x 15 + 7 = 247.
TEST_F(DevOverlay, LogLineHuesComeFromTheirDigest) {
    // SHA-1("abc") = a9993e3647 06816aba...: the 10th and 11th digits are 7 and 0.
    EXPECT_EQ(dev_log_hue("abc"), make_color_hsv_old(16 * 8 + 1, 127, 255));
    // SHA-1("") = da39a3ee5e 6b4b0d32...: 10th 'e', 11th '6'.
    EXPECT_EQ(dev_log_hue(""), make_color_hsv_old(16 * 15 + 7, 127, 255));
    EXPECT_EQ(dev_log_hue("same line"), dev_log_hue("same line"));
}

TEST_F(DevOverlay, SoundLinesOnlyAfterAnoise) {
    // The voice starts before both reads, so the first block lacks its line because of the flag,
    // not because nothing plays.
    audio::play(101);
    EXPECT_EQ(dev_overlay_text().find("#SND "), std::string::npos);
    c->antiNoiseDev = 1;
    EXPECT_NE(dev_overlay_text().find("#SND "), std::string::npos);
}

}  // namespace
