/*
 * Tests how the music drives the game and how the game drives the music. The plain tests feed byte
 * curves and stutter lengths to pure functions; the RunTest ones set controller fields or the
 * track position, step frames, and read back the controller, the globals and the audio voices.
 * Since the controller updates these during a step, a changed input needs at least one frame
 * before it is checked. Voice handles and sound ids are different things, and voice_sound() leads
 * from one to the other.
 */
#include "fixture.hpp"

#include "gameplay/director.hpp"
#include "gameplay/music.hpp"
#include "gameplay/run_control.hpp"

#include <cmath>

namespace {

std::vector<std::uint8_t> constant_curve(int n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }

// Counts voices rather than sounds, so the same track playing twice gives 2; each comparison adds
// 0 or 1.
int voices_of(int sound) {
    int n = 0;
    for (const auto& v : audio::voices()) n += v.sound == sound;
    return n;
}

}  // namespace

TEST(Intensity, ScaledByTheWorldAndCappedAtOne) {
    auto curve = constant_curve(100, 128);
    // 128 / 255 * 2 is about 1.004, just enough to reach the cap.
    EXPECT_EQ(intensity_at(curve, 10, 2), 1);
    EXPECT_NEAR(intensity_at(curve, 10, 1), 0.502, 5e-4);
    EXPECT_NEAR(intensity_at(curve, 10, 1.5), 128 / 255.0 * 1.5, 1e-12);
}

TEST(Intensity, PositionsAreClampedToTheCurve) {
    std::vector<std::uint8_t> curve(20);
    for (int i = 0; i < 20; ++i) curve[i] = static_cast<std::uint8_t>(i * 10);
    EXPECT_NEAR(intensity_at(curve, -50, 1), 0, 1e-12) << "before the start: the first byte";
    EXPECT_NEAR(intensity_at(curve, 7, 1), 70 / 255.0, 1e-12);
    // With 20 bytes the last index used is 15, whose byte is 150; the values 160 to 190 in the
    // final four bytes must never appear.
    EXPECT_NEAR(intensity_at(curve, 15, 1), 150 / 255.0, 1e-12) << "the last byte read is n - 5";
    EXPECT_NEAR(intensity_at(curve, 5000, 1), 150 / 255.0, 1e-12);
}

TEST(Intensity, AMissingOrShortCurveIsSilence) {
    EXPECT_EQ(intensity_at({}, 0, 2), 0);
    // Four bytes put the last index, n - 5, at -1, so there is nothing to read. With five it is 0,
    // and position 300 clamps to that byte.
    EXPECT_EQ(intensity_at(constant_curve(4, 255), 0, 2), 0);
    EXPECT_EQ(intensity_at(constant_curve(4, 255), 300, 2), 0);
    EXPECT_EQ(intensity_at(constant_curve(5, 255), 300, 2), 1) << "five bytes are enough";
}

TEST(Stutter, ShortStuttersRepeatMoreOften) {
    // These three values fit 2.5 + 0.5 / length, for example 2.5 + 0.5 / 0.2 = 5. At 0.001 that
    // would be 502.5, so the result is held at 60.
    EXPECT_NEAR(stutter_repeats(0.2), 5, 1e-12);
    // A jump needs more than 0.5 repeats left: 3.75, 2.75, 1.75 and 0.75 make four jumps, while
    // 7.5 stops after seven with exactly 0.5 left.
    EXPECT_NEAR(stutter_repeats(0.4), 3.75, 1e-12);   // jumps back 4 times
    EXPECT_NEAR(stutter_repeats(0.1), 7.5, 1e-12);    // 7 times
    EXPECT_EQ(stutter_repeats(0.001), 60);
}

TEST_F(RunTest, IntensityFollowsTheTrackPositionAndLooksThreeSecondsAhead) {
    std::vector<std::uint8_t> curve(1000);
    // Four neighbouring entries share a byte, so a small drift of the track position within a
    // frame does not change the expected value.
    for (int i = 0; i < 1000; ++i) curve[i] = static_cast<std::uint8_t>(i / 4);
    global.amad = {curve};  // world 1 reads curve 0 at factor 1
    global.SECURE_LEVEL = 15;
    oController& c = start();
    ASSERT_EQ(global.world, 1);
    play_button();
    // The curve holds 60 entries per second: 2 s reads entry 120, and the look-ahead reads entry
    // 300, at 5 s.
    audio::set_position(c.music, 2.0);
    frame();
    EXPECT_NEAR(global.mad, (120 / 4) / 255.0, 1e-12);
    EXPECT_NEAR(c.spawnf, (300 / 4) / 255.0, 1e-12);
    EXPECT_NEAR(c.smad, global.mad * 0.1, 1e-12) << "smoothed per step";
    // Beyond the curve: its late value.
    audio::set_position(c.music, 30);
    frame();
    EXPECT_NEAR(c.spawnf, (995 / 4) / 255.0, 1e-12);
    // In a dialog: silence now, the look-ahead keeps its value.
    c.dialog = 1;
    frame();
    EXPECT_EQ(global.mad, 0);
    EXPECT_NEAR(c.spawnf, (995 / 4) / 255.0, 1e-12);
}

TEST_F(RunTest, AMissingCurveGivesNoSpawnPace) {
    global.amad.clear();
    oController& c = start();
    // A non-zero start shows that the step really writes 0 and does not merely leave the field
    // alone.
    c.spawnf = 0.7;
    play_button();
    frame();
    EXPECT_EQ(global.mad, 0);
    EXPECT_EQ(c.spawnf, 0);
}

TEST_F(RunTest, SmoothingStagesSettle) {
    global.amad = {constant_curve(100000, 255), constant_curve(100000, 255), constant_curve(100000, 255)};
    oController& c = start();
    play_button();
    // 1500 frames are 25 s, far inside a curve of 100000 entries, so the input stays at full
    // strength while the chained stages converge.
    frames(1500);
    EXPECT_NEAR(c.smad, 1, 1e-6);
    EXPECT_NEAR(c.ssmad, 2, 1e-6) << "twice smad";
    EXPECT_NEAR(c.sssmad, 1, 1e-6);
}

TEST_F(RunTest, AStutterJumpsBackAndShowsTheBlueScreen) {
    oController& c = start();
    frames(2);
    audio::set_position(c.music, 1.0);
    audio::set_pitch(c.music, 1);
    // The wow is switched off and the pitch set to 1, so that the stutter alone moves the position
    // backwards.
    c.pitchsin = 0;
    c.musicLagLength = 0.2;
    c.musicLagN = stutter_repeats(0.2);
    c.musicLagTime = 1.0;
    int jumps = 0, blue = 0;
    double last = audio::position(c.music);
    // The limit of 100 jumps ends the loop if musicLagN never runs down.
    while (c.musicLagN > 0.5 && jumps < 100) {
        frame();
        double p = audio::position(c.music);
        if (p < last) ++jumps;
        last = p;
        blue += c.bsod == 1;
        EXPECT_EQ(c.clearColour, c.bsod == 1 ? 8519680 : 0);
    }
    EXPECT_EQ(jumps, 5);
    // The stretch plays 6 times; each of the 5 plays that end in a jump back is blue for its
    // first 0.18 s (10.8 of its 12 frames), the last one plays on as music.
    EXPECT_GE(blue, 5 * 10);
    EXPECT_LE(blue, 5 * 11 + 1);
    frames(12);
    EXPECT_EQ(c.bsod, 0);
}

TEST_F(RunTest, TheTapeEffectsStopInARun) {
    oController& c = start();
    // All three effects start switched on, so the zeros below can only come from starting the run.
    c.musicLagN = 4;
    c.bsod = 1;
    c.pitchsin = 2;
    play_button();
    frame();
    EXPECT_EQ(c.musicLagN, 0);
    EXPECT_EQ(c.bsod, 0);
    EXPECT_EQ(c.pitchsin, 0);
    EXPECT_EQ(audio::pitch(c.music), 1);
}

TEST_F(RunTest, TheMenuWowDipsAndRises) {
    oController& c = start();
    frame();
    c.pitchsin = 0.001;
    // Both extremes start outside the expected 0.9 to 1.1, so the first sample replaces them.
    double lo = 2, hi = 0;
    // The wow is over when pitchsin is back at exactly 0; 200 frames bound the wait.
    for (int i = 0; i < 200 && c.pitchsin != 0; ++i) {
        frame();
        lo = std::min(lo, audio::pitch(c.music));
        hi = std::max(hi, audio::pitch(c.music));
    }
    EXPECT_NEAR(lo, 0.9, 1e-3);
    EXPECT_NEAR(hi, 1.1, 1e-3);
}

TEST_F(RunTest, RollingHalfWayPlaysBothMenuTracksAtHalfGain) {
    global.SECURE_LEVEL = 15;  // worlds 0 and 1 reachable
    oController& c = start();
    change_world(0);
    frames(70);  // past the menu music's fade-in
    ui().worldroll = 0.5;
    frames(2);
    ASSERT_TRUE(audio::is_playing(c.musicNext));
    EXPECT_EQ(audio::voice_sound(c.musicNext), c.menuMusic[1]);
    EXPECT_NEAR(audio::gain(c.musicNext), 0.5, 1e-9);
    EXPECT_NEAR(audio::gain(c.music), 0.5, 1e-9);
    // The roll passes into world 1: the tracks swap roles.
    change_world(1);
    // In world 1 the gain follows the roll: 0.8 for the current track, and the remaining 0.2 for
    // the neighbour.
    ui().worldroll = 0.8;
    frame();
    EXPECT_EQ(audio::voice_sound(c.music), c.menuMusic[1]);
    EXPECT_EQ(audio::voice_sound(c.musicNext), c.menuMusic[0]);
    EXPECT_NEAR(audio::gain(c.music), 0.8, 1e-9);
    EXPECT_NEAR(audio::gain(c.musicNext), 0.2, 1e-9);
    // Settled on world 1: the neighbour stops.
    ui().worldroll = 1;
    frame();
    EXPECT_FALSE(audio::is_playing(c.musicNext));
    EXPECT_EQ(c.nextMusicIs, -1);
    EXPECT_EQ(voices_of(c.menuMusic[0]), 0);
}

TEST_F(RunTest, AWorldBeyondReachPlaysTheNoiseTrack) {
    oController& c = start();  // saved level 8: only world 0
    frame();
    ui().worldroll = 0.5;
    frames(2);
    EXPECT_EQ(audio::voice_sound(c.musicNext), audio::sound_by_name("musicMenuNoise"));
    // A world change the roll did not carry over replaces the track at once.
    ui().worldroll = 2;
    change_world(2);
    frames(2);
    EXPECT_EQ(voices_of(audio::sound_by_name("musicMenuNoise")) >= 1, true);
    EXPECT_EQ(c.musicIs, 2);
}

TEST_F(RunTest, InARunTheMusicGainComesBackNextStepUnlessADialogRuns) {
    oController& c = in_play();
    audio::set_gain(c.music, 0);
    frame();
    EXPECT_EQ(audio::gain(c.music), global.musicGain);
    c.dialog = 1;
    // With a dialog open the gain must be left alone, so 0.3 has to survive three steps.
    audio::set_gain(c.music, 0.3);
    frames(3);
    EXPECT_NEAR(audio::gain(c.music), 0.3, 1e-12);
    global.SLOMO = 0.25;
    frame();
    EXPECT_NEAR(audio::pitch(c.music), 0.25, 1e-12);
    EXPECT_NEAR(audio::emitter_pitch(global.emitterSlomo), 0.25, 1e-12);
    EXPECT_NEAR(audio::emitter_gain(global.emitterSlomo), 0.5 * global.soundsGain, 1e-12);
}

TEST_F(RunTest, VoicePhrasesInNormalPlayNeverTheSameTwice) {
    oController& c = in_play();
    std::vector<int> played;
    int last = -1;
    for (int i = 0; i < 20000 && played.size() < 6; ++i) {
        hero().shield = 1e9;  // the road is live: enemies must not end the run meanwhile
        frame();
        // last holds the voice handle, so one phrase is not recorded twice, while played holds the
        // sound ids that are compared later.
        if (audio::is_playing(c.rpsnd) && c.rpsnd != last) {
            last = c.rpsnd;
            played.push_back(audio::voice_sound(c.rpsnd));
            audio::stop(c.rpsnd);
        }
    }
    ASSERT_EQ(played.size(), 6u);
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_GE(played[i], 24);
        EXPECT_LE(played[i], 29);
        if (i) {
            // Only neighbours are compared: a phrase may return later, but not directly after
            // itself.
            EXPECT_NE(played[i], played[i - 1]);
        }
    }
}

TEST_F(RunTest, PopcornPitchResetsAfterASecondWithoutPickups) {
    oController& c = start();
    c.popcornpitch = 1.4;
    c.popcornpitcht = 1;
    // 59 frames leave 1/60 s on the timer; two more take it past zero despite rounding.
    frames(59);
    EXPECT_EQ(c.popcornpitch, 1.4);
    frames(2);
    EXPECT_EQ(c.popcornpitch, 1);
}
