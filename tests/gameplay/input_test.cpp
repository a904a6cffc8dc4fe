/*
 * Checks how touches, keys and pad buttons become steering, swipes and taps, and how forward
 * speed, vibration, hints and screen layout follow the state of the run. The tests at the top hand
 * plain numbers to the formulas, so each expected value can be worked out by hand. The play tests
 * script an input, run whole frames through the real controller, then read the hero, the
 * controller or the globals. A scripted press or release needs a frame before its effect is
 * checked, and the one-step gesture flags must be read straight after that frame.
 */
#include "fixture.hpp"
#include "gameplay/actors/obstacles.hpp"

#include "gameplay/input.hpp"
#include "gameplay/run_control.hpp"

#include <cmath>

// The target runs linearly from the middle of the screen to a margin of a twelfth of the width,
// and stays at the full swing inside the margin. With ww = 1080 the margin is 90, so a finger at
// 270 gives (540 - 270) / (540 - 90) * 200 = 120. The sign is turned round: the left of the screen
// is positive x.
TEST(Steering, FingerTargetMapsTheScreenOntoTheRoad) {
    const double ww = 1080, w = ww / 2, pamp = 200;
    struct Case {
        double a, target;
    };
    for (Case k : {Case{w, 0}, Case{ww / 12, 200}, Case{0, 200}, Case{ww - ww / 12, -200}, Case{ww, -200},
                   Case{w / 2, 120}}) {
        EXPECT_NEAR(finger_target(k.a, w, pamp), k.target, 1e-9) << "a = " << k.a;
    }
}

// Each call is a single step with T = 1, so the expected numbers follow directly from the
// arguments. Both the speed and the inertia come back in the result, and the next step would start
// from them.
TEST(Steering, KeyStyleMotionStopsSoftlyAtTheEdge) {
    // At the edge with the key towards it: no speed left.
    KeyMotion m = key_motion(5, 1, 200, 1, 200, 0.4, 10, 2, 1);
    EXPECT_EQ(m.hsped, 0);
    // Two thirds of the way out the limit is still the full speed.
    m = key_motion(30, 1, 200.0 / 3, 1, 200, 0.4, 10, 2, 1);
    // At x = 66.7 of 200 two thirds of the way to the edge is still ahead, so the edge does not
    // yet lower the limit. The 30 passed in is cut to 10 * 2 = 20.
    EXPECT_NEAR(m.hsped, 20, 1e-9);
    // Starting from rest: speed grows with the inertia ramp.
    m = key_motion(0, 0, 0, 1, 200, 0.4, 10, 2, 1);
    // The inertia rises by 0.2 before the push uses it, so the very first step already moves: 0.4
    // * 2 * 0.2 = 0.16.
    EXPECT_NEAR(m.hsped, 0.4 * 2 * 0.2, 1e-12);
    EXPECT_NEAR(m.inert, 0.2, 1e-12);
    // Reversing halves the speed before the push.
    m = key_motion(4, 1, 0, -1, 200, 0.4, 10, 2, 1);
    // The speed 4 is halved to 2, then the push of 0.4 * 2 * 1.2 = 0.96 is taken off, leaving
    // 1.04. The 1.2 is the inertia after its increment but before its cap, which is why the stored
    // value below is still 1.
    EXPECT_NEAR(m.hsped, 2 - 0.4 * 2 * 1.2, 1e-12);
    EXPECT_EQ(m.inert, 1);
    // No key: pulled towards the middle, damped while moving outwards.
    m = key_motion(0, 1, 100, 0, 200, 0.4, 10, 2, 1);
    // With x at half the swing the damping is 0.9 + 0.2 * 0.5 = 1, so the pull of 0.1 comes
    // through whole. Its sign is negative because the hero stands at positive x.
    EXPECT_NEAR(m.hsped, -0.1 * std::pow(0.9 + 0.2 * 0.5, 1), 1e-12);
    EXPECT_NEAR(m.inert, 0.9, 1e-12);
    m = key_motion(3, 1, 100, 0, 200, 0.4, 10, 2, 1);
    // Moving outwards, the pull comes first and the damping second: (3 - 0.1) * 0.9 = 2.61.
    EXPECT_NEAR(m.hsped, 2.9 * 0.9, 1e-12);
}

TEST(Gestures, ReleasesGiveTheirFlags) {
    const double ww = 1080, hh = 1920;
    struct Case {
        const char* name;
        double ticks, dx, dy;
        bool up, down, left, right, quick, medium;
    };
    // The rows sit on both sides of the limits. A still finger is a medium tap at 25 ticks but
    // nothing at 30, and a quick tap at 9 ticks counts as a medium one too. A drift of 9.6 pixels
    // is allowed while 19.2 is not, and the same upward swipe counts at 15 ticks but not at 21.
    const Case cases[] = {
        {"medium tap", 25, 0, hh * 0.005, false, false, false, false, false, true},
        {"too slow for a tap", 30, 0, hh * 0.005, false, false, false, false, false, false},
        {"quick tap", 9, 3, 0, false, false, false, false, true, true},
        {"too far for a tap", 5, hh * 0.01, 0, false, false, false, false, false, false},
        {"swipe up", 15, 0, -0.3 * hh, true, false, false, false, false, false},
        {"too slow up", 21, 0, -0.3 * hh, false, false, false, false, false, false},
        {"swipe down", 15, 10, 0.3 * hh, false, true, false, false, false, false},
        {"swipe left", 10, -0.3 * ww, 0, false, false, true, false, false, false},
        {"neither axis", 2, 60, 100, false, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        Gesture g = classify_release(k.dx, k.dy, k.ticks, ww, hh);
        EXPECT_EQ(g.up, k.up) << k.name;
        EXPECT_EQ(g.down, k.down) << k.name;
        EXPECT_EQ(g.left, k.left) << k.name;
        EXPECT_EQ(g.right, k.right) << k.name;
        EXPECT_EQ(g.quick, k.quick) << k.name;
        EXPECT_EQ(g.medium, k.medium) << k.name;
    }
}

TEST(ForwardSpeed, FormulaOfTheValueTheMusicAndTheLevel) {
    struct Case {
        double fval, sssmad, level, fspeed;
    };
    // Without music intensity the speed is 3 * sqrt(fval), so 4 gives 6. At full intensity the
    // factor grows with the level: 3.66 at level 8, 4 at level 25 and still 4 at level 40. A
    // negative value has to give 0, since its square root would be NaN.
    for (Case k : {Case{0.5, 0, 1, 2.1213}, Case{4, 0, 8, 6}, Case{40, 0, 8, 18.9737}, Case{40, 1, 25, 4 * std::sqrt(40)},
                   Case{40, 1, 40, 4 * std::sqrt(40)}, Case{40, 1, 8, 3.66 * std::sqrt(40)}, Case{-3, 1, 8, 0}}) {
        EXPECT_NEAR(forward_speed_value(k.fval, k.sssmad, k.level), k.fspeed, 1e-4) << k.fval << " " << k.level;
    }
}

// --- play tests ---

TEST_F(RunTest, FingerSteersTheHeroInPortrait) {
    in_play();
    hero().shield = 1e9;  // the road is live: enemies must not end the run meanwhile
    // The press lies exactly on the margin, 90 of 1080, so the target is the full +200. Two
    // seconds of frames let the hero arrive there before the check.
    input::script::press(1080.0 / 12, 1500);
    frames(120);
    EXPECT_NEAR(hero().x, 200, 1e-6);
    input::script::move(540, 1500);
    for (int i = 0; i < 120; ++i) {
        // An obstacle reaching the hero would push it aside: only the finger steers here.
        rt::for_each<oObstacle>([](oObstacle& o) { rt::destroy(&o); });
        frame();
    }
    EXPECT_NEAR(hero().x, 0, 1e-6);
}

// Each case closes one gate alone, so a failure names the gate that let the finger through. The
// press is at the margin, where an open gate would move the hero off 0.
TEST_F(RunTest, EachClosedGateStopsTheFinger) {
    struct Case {
        const char* name;
        void (*close)(oController&, oUIState&, oHero&);
    };
    const Case cases[] = {
        {"pause", [](oController& c, oUIState&, oHero&) { c.pause = 1; }},
        {"dialog", [](oController& c, oUIState&, oHero&) { c.dialog = 1; }},
        {"hero dead", [](oController&, oUIState&, oHero& h) { h.died = 1; }},
        {"pause veil", [](oController&, oUIState& u, oHero&) { u.pauseblack = 0.5; }},
        {"page", [](oController&, oUIState& u, oHero&) { u.page = 3; }},
        {"roulette", [](oController&, oUIState& u, oHero&) { u.abilitiesRouletteF = 0.2; }},
        {"no run", [](oController& c, oUIState&, oHero&) { c.play = 0; }},
    };
    oController& c = in_play();
    for (const Case& k : cases) {
        // The controller and the UI state are copied whole and put back after the case, so one
        // closed gate does not leak into the next. The hero is not copied, hence the reset of x
        // and died by hand below.
        oController saved = c;
        oUIState saved_ui = ui();
        hero().x = 0;
        hero().died = 0;
        k.close(c, ui(), hero());
        input::script::press(1080.0 / 12, 1500);
        frames(3);
        EXPECT_EQ(hero().x, 0) << k.name;
        // The release gets its own frame while the gate is still closed, so the next case starts
        // with a new press.
        input::script::release();
        frame();
        c = saved;
        ui() = saved_ui;
    }
}

TEST_F(RunTest, BothHalvesInLandscapeSteerNowhereAndTheHeroGlidesBack) {
    oController& c = in_play();
    hero().shield = 1e9;  // the road is live: enemies must not end the run meanwhile
    set_orientation(1);
    c.playf = 1;
    hero().x = 100;
    // The two pointers hold opposite halves of the screen. Their pushes cancel out, which leaves
    // the same drift to the middle as with no finger at all.
    input::script::press(100, 500, 0);
    input::script::press(1800, 500, 1);
    frames(300);
    EXPECT_LT(std::abs(hero().x), 5);
    // One finger in the left half pushes towards +x, to the edge and no further.
    input::script::release(1);
    frames(300);
    EXPECT_NEAR(hero().x, 200, 1);
    EXPECT_LE(hero().x, 200);
}

// LEFT leads to +200 and RIGHT to -200, the same turned sign as for the finger.
TEST_F(RunTest, ArrowsSteerOnTheDesktopInLandscape) {
    sys::set_os_type(sys::OsType::desktop);
    in_play();
    hero().shield = 1e9;  // the road is live: enemies must not end the run meanwhile
    set_orientation(1);
    input::script::key_down(input::key::LEFT);
    frames(300);
    EXPECT_NEAR(hero().x, 200, 1);
    // The speed limit shrinks to 0 at the edge, so the hero rests there even though the key is
    // still down.
    EXPECT_NEAR(hero().hsped, 0, 1e-9) << "rests at the edge";
    input::script::key_up(input::key::LEFT);
    input::script::key_down(input::key::RIGHT);
    frames(300);
    EXPECT_NEAR(hero().x, -200, 1);
}

TEST_F(RunTest, GesturesShowAtTheirReleaseFrameForOneStep) {
    oController& c = in_play();
    input::script::press(540, 1000);
    frames(5);
    // The finger goes up 600 of 1920 pixels within a few ticks, far enough and fast enough for a
    // swipe and much too far for a tap.
    input::script::move(540, 400);
    frame();
    input::script::release();
    frame();
    EXPECT_EQ(c.swipeup, 1);
    EXPECT_EQ(c.mediumtap, 0);
    frame();
    EXPECT_EQ(c.swipeup, 0);
    input::script::press(540, 1000);
    // About 20 ticks lie between the limits of the two taps, so only the medium one may show.
    frames(20);
    input::script::release();
    frame();
    EXPECT_EQ(c.mediumtap, 1);
    EXPECT_EQ(c.quicktap, 0);
}

// The controller has no start point or time for this finger. Taken as it is, a release that has
// not moved would look like a tap and could press something in the menu.
TEST_F(RunTest, AReleaseWithoutARecordedPressIsNoTap) {
    input::script::press(540, 960);
    frame();  // the press happens before the controller exists
    oController& c = start();
    input::script::release();
    frame();
    EXPECT_EQ(c.quicktap, 0);
    EXPECT_EQ(c.mediumtap, 0);
}

TEST_F(RunTest, ArrowKeysAndFaceButtonsAreSwipes) {
    sys::set_os_type(sys::OsType::desktop);
    oController& c = start();
    input::script::key_down(input::key::UP);
    frame();
    EXPECT_EQ(c.swipeup, 1);
    input::script::key_up(input::key::UP);
    input::script::key_down(input::key::DOWN);
    frame();
    EXPECT_EQ(c.swipedown, 1);
    EXPECT_EQ(c.swipeup, 0);
    // DOWN is still held here, yet the new button press gives its own swipe.
    input::script::pad_down(input::PadButton::face4, 0);
    frame();
    EXPECT_EQ(c.swipeup, 1);
    input::script::pad_down(input::PadButton::face3, 0);
    frame();
    EXPECT_EQ(c.swipedown, 1);
}

TEST_F(RunTest, ForwardSpeedThroughARun) {
    oController& c = start();
    frames(600);
    EXPECT_NEAR(global.fspeed, 2.1213, 1e-3) << "the menus ease towards 0.5";
    play_button();
    frame();
    EXPECT_EQ(c.fval, 4);
    EXPECT_NEAR(global.fspeed, 6, 1e-9);
    // The value grows by 0.03 a frame: 4 + 1199 * 0.03 = 39.97, and one more frame brings it to
    // 40.
    frames(1199);
    EXPECT_NEAR(c.fval, 39.97, 1e-6);
    frame();
    EXPECT_EQ(c.fval, 40);
    // A dialog eases it towards 1, or 5 with a boss on the road.
    c.dialog = 1;
    c.boss = 1;
    frame();
    // Each step covers 2 percent of the distance to the target, here from 40 towards 5, which
    // gives 39.3.
    EXPECT_NEAR(c.fval, 40 - 35 * 0.02, 1e-9);
    // The roulette holds it.
    c.dialog = 0;
    c.fval = 10;
    ui().abilitiesRouletteF = 0.6;
    frame();
    EXPECT_EQ(c.fval, 10);
    ui().abilitiesRouletteF = 0;
    // The brainform's middle reaches 80.
    hero().brainformdur = 4;
    // Two of the four seconds are left, which is the middle of the effect.
    hero().brainform = 2;
    frame();
    EXPECT_NEAR(global.fspeed, 80, 1e-9);
    hero().brainform = 0;
    // The warp adds 40 per second of warp.
    c.warp = 1;
    c.warptime = 2;
    const double intensity = c.sssmad;  // the forward speed reads it before the music step moves it
    frame();
    EXPECT_NEAR(global.fspeed, forward_speed_value(c.fval, intensity, c.level) + 80, 1e-9);
}

TEST_F(RunTest, VibrationCountsRealTime) {
    start();
    input::script::connect_pad(0, true);
    frame();
    // If the buzz counted slowed time, its 5 ticks would last about 5000 frames.
    global.SLOMO = 0.001;  // the revive offer's near stop
    frame();
    gamepad_vibration(1, 1, 5);
    EXPECT_EQ(input::pad_vibration(0, 0), 1);
    EXPECT_NEAR(hero().alarm_[0], 5, 1e-9);
    frames(5);
    EXPECT_EQ(input::pad_vibration(0, 0), 0) << "the buzz ends after 5 real ticks";
    // The held frame of the VR mode has no step at all: still finite, at least a frame.
    global.TA = 0;
    // A duration divided by a zero step would be infinite or NaN, and the alarm that ends the buzz
    // would never run out.
    gamepad_vibration(1, 1, 2);
    EXPECT_TRUE(std::isfinite(hero().alarm_[0]));
    EXPECT_GE(hero().alarm_[0], 1);
}

TEST_F(RunTest, VibrationWithoutAPadDoesNothing) {
    start();
    gamepad_vibration(1, 1, 10);
    // An alarm at -1 is not running, so no buzz was started.
    EXPECT_EQ(hero().alarm_[0], -1);
}

TEST_F(RunTest, TheFirstConnectedPadIsChosenAndKeptWhenItGoes) {
    start();
    input::script::connect_pad(3, true);
    frame();
    EXPECT_EQ(global.GAMEPAD, 3);
    input::script::connect_pad(1, true);
    frame();
    // The lowest slot wins, not the pad that came first: slot 1 takes over from slot 3.
    EXPECT_EQ(global.GAMEPAD, 1);
    input::script::connect_pad(1, false);
    input::script::connect_pad(3, false);
    frame();
    EXPECT_EQ(global.GAMEPAD, 1);
}

TEST_F(RunTest, TurningThePhoneRelaysTheScreenOnce) {
    oController& c = start();
    int resized = 0;
    // The hook holds a reference to a local counter, so it is valid only while this test body
    // runs.
    hooks().render.resize_surfaces = [&](double, double) { ++resized; };
    input::script::orientation(input::orient::LANDSCAPE_FLIPPED);
    frames(3);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(global.SCREEN_ORIENTATION, 1);
    EXPECT_EQ(global.w, 1920);
    EXPECT_EQ(global.h, 1080);
    EXPECT_EQ(c.ww, 1920);
    // The controller keeps half the height in h but the full width in ww.
    EXPECT_EQ(c.h, 540);
    EXPECT_NEAR(global.camratio, 1920.0 / 1080, 1e-12);
    // The smaller product decides: 1920 * 0.0018 = 3.456 against 1080 * 0.001 = 1.08.
    EXPECT_NEAR(ui().uis, std::min(1920 * 0.0018, 1080 * 0.001), 1e-12);
    EXPECT_NEAR(ui().fonts, ui().uis * 0.7, 1e-12);
}

TEST_F(RunTest, SteeringHintsFollowTheOrientation) {
    oController& c = in_play();
    std::vector<int> shown;
    hooks().story.show_tutorial = [&](int id) { shown.push_back(id); };
    frame();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 0);
    global.tutorialViewed[0] = 1;
    hero().firerate = 1;
    shown.clear();
    frame();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 7) << "the last request of the step stands";
    c.pause = 1;
    frame();
    // Requests from the first paused frame are thrown away, so only the next frame is judged.
    shown.clear();
    frame();
    EXPECT_TRUE(shown.empty()) << "only in normal play";
}

TEST_F(RunTest, TheVrLayoutGivesEachEyeHalfTheDisplayEvenWhenRepeated) {
    start();
    sys::set_display_size(1920, 1080);
    global.VR = 1;
    set_orientation(1);
    EXPECT_EQ(global.w, 960);
    EXPECT_EQ(global.h, 1080);
    // The width has to come from the display and not from global.w, or the second call would give
    // 480.
    set_orientation(1);
    EXPECT_EQ(global.w, 960) << "a second lay-out does not halve again";
    EXPECT_EQ(global.h, 1080);
    sys::set_display_size(0, 0);
}
