/*
 * Drives scroll records through scripted touches and whole input frames, and checks where the
 * content comes to rest. A test builds a record, may write its position or velocity directly, then
 * advances it one frame at a time, since a record moves only when the scroller is called on it.
 * The raw position x may run past the range; xf is the position to show, with the overshoot
 * halved.
 */
#include "fixture.hpp"
#include "ui/scroller.hpp"

#include <cmath>

namespace {

class Scroller : public UiTest {
protected:
    // One frame of a carousel with its drag area (0, 0, 1000, 1000).
    void advance(ScrollRecord& r) {
        input::begin_frame();
        scroll_framework(r, 0, 0, 1000, 1000);
        input::end_frame();
    }
    // Takes two frames, because the press needs a frame of its own to start the drag before the
    // move can count as motion. The finger stays down, so the caller decides when to release.
    void drag(ScrollRecord& r, double x0, double x1, double y = 500) {
        input::script::press(x0, y);
        advance(r);
        input::script::move(x1, y);
        advance(r);
    }
};

TEST_F(Scroller, InitSetsTheLengthsAndPitchOnly) {
    ScrollRecord r = scroll_framework_map_init(300, -5, 100);
    EXPECT_EQ(r.xlength, 300);
    EXPECT_EQ(r.ylength, -5);
    EXPECT_EQ(r.round, 100);
    EXPECT_EQ(r.x + r.y + r.xf + r.yf + r.xp + r.yp + r.xs + r.ys + r.scroll, 0);
}

TEST_F(Scroller, APressStartsADragOnlyStrictlyInsideTheArea) {
    struct Case {
        double x, y;
        double scroll;
    } cases[] = {{500, 500, 1}, {0, 500, 0}, {1000, 500, 0}, {500, 0, 0}, {1200, 500, 0}, {1, 999, 1}};
    for (const auto& k : cases) {
        ScrollRecord r = scroll_framework_map_init(1000, 0, 0);
        input::script::press(k.x, k.y);
        advance(r);
        EXPECT_EQ(r.scroll, k.scroll) << k.x << ", " << k.y;
        // The release needs its own frame, or the next case's press would not arrive as a new one.
        input::script::release();
        advance(r);
    }
}

TEST_F(Scroller, TheContentFollowsTheFingerOppositeToItAndAnywhereUntilRelease) {
    ScrollRecord r = scroll_framework_map_init(1000, 0, 0);
    // The finger moves 100 to the left, so x grows from 0 to 100. The next move, from 400 to 1500,
    // takes 1100 off again and leaves -1000, shown as -500.
    drag(r, 500, 400);
    EXPECT_EQ(r.x, 100) << "finger left: later items come in from the right";
    input::script::move(1500, 500);  // outside the area: still dragging
    advance(r);
    EXPECT_EQ(r.x, 100 - 1100);
    EXPECT_EQ(r.xf, (100 - 1100) / 2.0) << "past the start: half of the overshoot";
    EXPECT_EQ(r.y, 0) << "the other axis stays";
}

TEST_F(Scroller, AHundredPixelsPastTheEndShowsFiftyAndComesBack) {
    ScrollRecord r = scroll_framework_map_init(300, 0, 100);
    // Starts at the end of the range, so the whole drag is overshoot: x becomes 400 and xf is 300
    // + 100 / 2.
    r.x = 300;
    drag(r, 600, 500);
    EXPECT_EQ(r.x, 400);
    EXPECT_EQ(r.xf, 350);
    input::script::release();
    for (int i = 0; i < 600; ++i) advance(r);  // until the fling's velocity has died down
    EXPECT_NEAR(r.x, 300, 1e-6);
    EXPECT_NEAR(r.xf, 300, 1e-6);
}

TEST_F(Scroller, EmptyOrNegativeRangesSpringBackToZero) {
    // A negative length must act as zero, not as a resting place at -259.2. The content returns
    // from both sides, at first even against a velocity leading away.
    for (double len : {0.0, -259.2}) {
        ScrollRecord r = scroll_framework_map_init(0, len, 100);
        r.y = 250;
        r.ys = 30;
        for (int i = 0; i < 400; ++i) advance(r);
        EXPECT_NEAR(r.y, 0, 1e-6) << len;
        r.y = -80;
        for (int i = 0; i < 400; ++i) advance(r);
        EXPECT_NEAR(r.y, 0, 1e-6) << len;
    }
}

TEST_F(Scroller, WithoutAPitchTheVelocityOnlyDecays) {
    ScrollRecord r = scroll_framework_map_init(100000, 0, 0);
    r.x = 1234;
    r.xs = 10;
    advance(r);
    // The decay comes before the move: 10 * 0.95 = 9.5 is what gets added to 1234 in this same
    // frame.
    EXPECT_NEAR(r.xs, 9.5, 1e-12);
    EXPECT_NEAR(r.x, 1243.5, 1e-12);
    for (int i = 0; i < 2000; ++i) advance(r);
    EXPECT_NEAR(r.x, 1234 + 10 * 0.95 / 0.05, 1e-6) << "a fling travels 19 times its last motion";
}

TEST_F(Scroller, AFlingSettlesOnAnItem) {
    ScrollRecord r = scroll_framework_map_init(1000, 0, 100);
    drag(r, 500, 470);
    input::script::release();
    for (int i = 0; i < 600; ++i) advance(r);
    EXPECT_NEAR(std::fmod(r.x, 100), 0, 1e-6);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x, 1000);
}

TEST_F(Scroller, ADragClearsTheHorizontalSwipesAlsoInTheReleaseFrame) {
    ScrollRecord r = scroll_framework_map_init(1000, 0, 100);
    drag(r, 500, 300);
    input::script::release();
    // Set after the release but before the scroller runs: the record still counts as dragging when
    // that frame begins, so it takes the swipes and only then becomes free.
    c->swiperight = c->swipeleft = 1;  // what the run controller saw in the release frame
    advance(r);
    EXPECT_EQ(c->swiperight, 0);
    EXPECT_EQ(c->swipeleft, 0);
    EXPECT_EQ(r.scroll, 0);
    c->swiperight = 1;  // a free record leaves swipes alone
    advance(r);
    EXPECT_EQ(c->swiperight, 1);
}

TEST_F(Scroller, ARecordNotAdvancedStandsStillAndAWrittenPositionShowsAtOnce) {
    ScrollRecord r = scroll_framework_map_init(1000, 0, 100);
    r.x = 350;
    r.xs = 8;
    ScrollRecord kept = r;
    for (int i = 0; i < 10; ++i) {
        input::begin_frame();  // frames pass, the owner does not call the scroller
        input::end_frame();
    }
    EXPECT_EQ(r.x, kept.x);
    EXPECT_EQ(r.xs, kept.xs);
    r.x = 700;  // an owner puts it on an item; the old velocity still applies, then decays
    r.xs = 8;
    advance(r);
    EXPECT_NEAR(r.x, 700 + 8 * 0.95, 1e-12);
    EXPECT_NEAR(r.xf, r.x, 1e-12);
}

TEST_F(Scroller, SlowMotionSlowsTheDecayButNotTheDrag) {
    // Half speed gives a frame half the decay, 0.95 to the power 0.5, so 10 drops to about 9.75.
    // The drag is tied to the finger and still covers its full 50 pixels.
    global.T = 0.5;
    ScrollRecord r = scroll_framework_map_init(100000, 0, 0);
    r.xs = 10;
    advance(r);
    EXPECT_NEAR(r.xs, 10 * std::pow(0.95, 0.5), 1e-12);
    r = scroll_framework_map_init(100000, 0, 0);
    drag(r, 500, 450);
    EXPECT_EQ(r.x, 50);
}

}  // namespace
