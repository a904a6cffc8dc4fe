/*
 * Checks how a frame's length becomes a game step and how advance_frame_clock() adds that step to
 * the global clocks. dt_for() is tested as a plain function; the Clock tests run real runtime
 * frames first, because the measured rate comes from those. T and GT follow SLOMO, whereas TA, GTA
 * and totalTime do not.
 */
#include "fixture.hpp"

namespace {

// Outside VR the step is micros * 60 / 1000000 held within 1 to 4, so 33000 gives 1.98 and 100000
// gives 6, cut to 4. In VR the range is 0.5 to 2. A measured 60, or 120 in VR, skips the sum: 9000
// would give 0.54 but counts 0.5.
TEST(FrameStep, DtRule) {
    struct {
        const char* name;
        double fps, micros;
        bool vr;
        double expected;
    } cases[] = {
        {"60 measured is exactly 1", 60, 16667, false, 1},
        {"60 measured whatever the frame time", 60, 50000, false, 1},
        {"100 ms counts 4, the upper clamp", 10, 100000, false, 4},
        {"10 ms counts 1, the lower clamp", 100, 10000, false, 1},
        {"30 fps", 30, 33000, false, 1.98},
        {"VR at 120 is exactly 0.5", 120, 9000, true, 0.5},
        {"VR at 60", 60, 16000, true, 0.96},
        {"VR lower clamp", 200, 5000, true, 0.5},
        {"VR upper clamp", 10, 100000, true, 2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(dt_for(c.fps, c.micros, c.vr), c.expected) << c.name;
}

class Clock : public CoreTest {
protected:
    // Runs one frame of the runtime, so that the measured rate sees a new frame.
    void frame(double seconds) {
        app::set_frame_seconds(seconds);
        app::run_frame();
    }
};

TEST_F(Clock, MeasuredRateFollowsTheFrameTimes) {
    for (int i = 0; i < 90; ++i) frame(1.0 / 60);
    EXPECT_EQ(measured_frame_rate(), 60);
    EXPECT_EQ(dt(), 1);
    for (int i = 0; i < 30; ++i) frame(0.1);
    EXPECT_EQ(measured_frame_rate(), 10);
    EXPECT_EQ(dt(), 4);
}

TEST_F(Clock, AdvanceScalesGameTimeBySlowMotionButNotRealTime) {
    frame(1.0 / 60);
    // Has to come before SLOMO is set, because the reset puts SLOMO back to 1.
    reset_frame_clock();
    global.SLOMO = 0.001;
    double VRF = 0, VRT = 0;
    for (int i = 0; i < 60; ++i) advance_frame_clock(1, VRF, VRT);
    EXPECT_DOUBLE_EQ(global.TA, 1);
    EXPECT_DOUBLE_EQ(global.T, 0.001);
    EXPECT_NEAR(global.GT, 0.06, 1e-12);
    EXPECT_DOUBLE_EQ(global.GTA, 60);
    EXPECT_DOUBLE_EQ(global.FT, 0.001 / 60);
    EXPECT_DOUBLE_EQ(global.FTA, 1.0 / 60);
    EXPECT_NEAR(global.totalTime, 1, 1e-12);
    // The developer freeze factor stops game time alone.
    advance_frame_clock(0, VRF, VRT);
    EXPECT_EQ(global.T, 0);
    EXPECT_DOUBLE_EQ(global.GTA, 61);
}

TEST_F(Clock, VrPairsMoveTheClockOnceEveryTwoFrames) {
    global.VR = 1;
    frame(1.0 / 120);
    reset_frame_clock();
    double VRF = 0, VRT = 0;
    // At 120 frames a second each frame is half a step, but the pair's whole step lands on its
    // second frame: 0.0000005 + 0.9999995 = 1. The first keeps a tiny step above zero.
    const double expected_ta[] = {0.0000005, 0.9999995, 0.0000005, 0.9999995};
    for (int i = 0; i < 4; ++i) {
        advance_frame_clock(1, VRF, VRT);
        EXPECT_NEAR(global.TA, expected_ta[i], 1e-15) << "frame " << i;
        EXPECT_EQ(VRF, i % 2 == 0 ? 1 : 0);
    }
    EXPECT_NEAR(global.GTA, 2, 1e-12);
}

TEST_F(Clock, ResetKeepsTotalTime) {
    global.GT = global.GTA = global.T = 5;
    global.SLOMO = 0.3;
    global.totalTime = 100;
    reset_frame_clock();
    EXPECT_EQ(global.GT, 0);
    EXPECT_EQ(global.GTA, 0);
    EXPECT_EQ(global.T, 0);
    EXPECT_EQ(global.SLOMO, 1);
    EXPECT_EQ(global.totalTime, 100);
}

}  // namespace
