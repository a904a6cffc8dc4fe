// The autopilot's taps: each lands inside the touch rectangle the menus test, on a tall
// phone screen and on a small one. The rectangles are written out here from the controls'
// own geometry (centre and half sizes in GUI units), not taken from the autopilot.
#include "scenario/autopilot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ap = scenario::autopilot;

namespace {

struct Case {
    ap::Control control;
    const char* name;
    // Rectangle: x from w + x1*k to w + x2*k, y from h + y1*k to h + y2*k, k = uis (or the
    // revive offer's unit r = 0.00225 * width in portrait).
    bool revive_unit;
    double x1, x2, y1, y2;
};

const Case CASES[] = {
    {ap::Control::roulette_cool, "Cool!", false, -140, 140, 210, 290},
    {ap::Control::roulette_none, "Play without bonuses", false, -140, 140, 310, 390},
    {ap::Control::roulette_buy, "roulette golden-corn spin", false, -140, 140, 110, 190},
    {ap::Control::roulette_video, "roulette video spin", false, -140, 140, 210, 290},
    {ap::Control::revive_no, "revive No", true, 80, 160, 0, 80},
    {ap::Control::revive_no_video_used, "revive No, video used", true, 20, 100, 0, 80},
    {ap::Control::revive_buy, "revive Buy", true, -160, -80, 0, 80},
    {ap::Control::revive_buy_video_used, "revive Buy, video used", true, -100, -20, 0, 80},
    {ap::Control::scores_continue, "Scores Continue", false, -140, 140, 170, 250},
    {ap::Control::scores_exit, "Scores Exit", false, -140, 140, 370, 450},
    {ap::Control::pause_continue, "pause Continue", false, -140, 140, -40, 40},
};

const double SIZES[][2] = {{1080, 1920}, {750, 1334}};

}  // namespace

TEST(AutopilotTaps, EachControlsTapLandsInsideItsRectangle) {
    for (const auto& size : SIZES) {
        ap::Screen s = ap::Screen::from_size(size[0], size[1]);
        const double uis = std::min(0.0018 * size[0], 0.001 * size[1]);
        const double r = 0.00225 * size[0];
        const double w = size[0] / 2, h = size[1] / 2;
        for (const Case& c : CASES) {
            double k = c.revive_unit ? r : uis, x, y;
            ap::tap_point(c.control, s, x, y);
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(size[0])) + "x" + std::to_string(int(size[1])));
            EXPECT_GT(x, w + c.x1 * k);
            EXPECT_LT(x, w + c.x2 * k);
            EXPECT_GT(y, h + c.y1 * k);
            EXPECT_LT(y, h + c.y2 * k);
        }
        // The Main page's play area: x within 150 uis of the centre, y from a quarter of
        // the height to three quarters plus 75 uis.
        double x, y;
        ap::tap_point(ap::Control::play_area, s, x, y);
        EXPECT_GT(x, w - 150 * uis);
        EXPECT_LT(x, w + 150 * uis);
        EXPECT_GT(y, 0.25 * size[1]);
        EXPECT_LT(y, 0.75 * size[1] + 75 * uis);
        // A dialog tap keeps clear of SKIP in the top-left corner (240 uis wide).
        ap::tap_point(ap::Control::dialog_tap, s, x, y);
        EXPECT_GT(x, 240 * uis);
        // LAB, the middle one of the bottom bar: within 45 uis of the centre, from 45 uis above
        // its centre (100 uis above the bottom) down to the edge.
        ap::tap_point(ap::Control::lab_button, s, x, y);
        EXPECT_GT(x, w - 45 * uis);
        EXPECT_LT(x, w + 45 * uis);
        EXPECT_GT(y, size[1] - 145 * uis);
        EXPECT_LT(y, size[1]);
        // The back button's corner: 120 uis square at the top left.
        ap::tap_point(ap::Control::back_corner, s, x, y);
        EXPECT_GT(x, 0);
        EXPECT_LT(x, 120 * uis);
        EXPECT_GT(y, 0);
        EXPECT_LT(y, 120 * uis);
    }
}

TEST(AutopilotTaps, RevivePanelUsesTheHeightInLandscape) {
    ap::Screen s = ap::Screen::from_size(1920, 1080);
    ASSERT_TRUE(s.landscape);
    const double r = 0.00225 * 1080;
    double x, y;
    ap::tap_point(ap::Control::revive_no, s, x, y);
    EXPECT_GT(x, 960 + 80 * r);
    EXPECT_LT(x, 960 + 160 * r);
    EXPECT_GT(y, 540);
    EXPECT_LT(y, 540 + 80 * r);
}

// Steering: the lane chosen keeps the hero clear of what comes at it, counting how far the
// hero can get in time, and otherwise lines it up with what it should shoot.
namespace {

// Sideways distance of the hero from a threat while the threat is on its line, heading for
// lane x: the finger follow, tick by tick, closes gain of the gap, at most speed.
double clearance(const ap::Road& road, double x, const ap::Threat& t) {
    double pos = road.x, best = 1e18;
    const double cross = t.x + t.vx * std::min(t.from, 30.0);
    for (int n = 0; n <= static_cast<int>(std::ceil(t.to)); ++n) {
        if (n >= std::floor(t.from)) best = std::min(best, std::fabs(pos - cross));
        pos += std::clamp((x - pos) * road.gain, -road.speed, road.speed);
    }
    return best;
}

}  // namespace

TEST(AutopilotSteering, NoThreatHeadsForTheAim) {
    ap::Road road{.x = -50, .lim = 200, .speed = 10, .gain = 0.2, .aim = 120};
    EXPECT_EQ(ap::choose_lane(road, {}), 120);
    road.aim = 500;  // beyond the edge: the edge
    EXPECT_EQ(ap::choose_lane(road, {}), 200);
}

TEST(AutopilotSteering, KeepsClearOfWhatComesAtTheHero) {
    struct Case {
        const char* name;
        ap::Road road;
        ap::Threat threat;
    };
    const Case cases[] = {
        // An enemy diving at the aim: the hero lines up beside it, not under it.
        {"diving enemy on the aim", {0, 200, 10, 0.2, 0}, {0, 0, 10, 30, 68}},
        // An enemy already on the hero's line between the hero and the aim: crossing it
        // would ram it, so the hero stays on its side.
        {"enemy beside, aim beyond", {-100, 200, 10, 0.2, 150}, {0, 0, 0, 40, 68}},
        // A bullet drifting sideways crosses where it will be, not where it is.
        {"drifting bullet", {60, 200, 10, 0.2, 60}, {0, 4, 15, 17, 43}},
        // Too little time to get round: the hero backs off rather than run through it.
        {"late threat", {30, 200, 10, 0.2, 200}, {90, 0, 3, 20, 68}},
        // The last stretch into a lane is slow: a lane just clear of the threat is reached too
        // late, so the hero must aim well past it.
        {"slow last stretch", {0, 200, 10, 0.2, 0}, {0, 0, 6, 30, 50}},
    };
    for (const Case& c : cases) {
        const double x = ap::choose_lane(c.road, {c.threat});
        EXPECT_GE(clearance(c.road, x, c.threat), c.threat.reach) << c.name << ": lane " << x;
        EXPECT_LE(std::fabs(x), c.road.lim) << c.name;
    }
}

TEST(AutopilotSteering, ApproachingProjectsOntoTheHerosLine) {
    // 100 ahead closing at 5 a step with reach 20: within reach from step 16 to step 24.
    auto t = ap::approaching(30, 100, 1, -5, 20);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->from, 16);
    EXPECT_DOUBLE_EQ(t->to, 24);
    EXPECT_DOUBLE_EQ(t->x, 30);
    // Gone by, moving away far ahead, or beyond the look-ahead: nothing.
    EXPECT_FALSE(ap::approaching(0, -30, 0, -5, 20));
    EXPECT_FALSE(ap::approaching(0, 400, 0, 2, 20));
    EXPECT_FALSE(ap::approaching(0, 1000, 0, -5, 20));
    // Hovering just ahead counts until the end of the look-ahead.
    t = ap::approaching(0, 50, 0, 0, 20);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->to, ap::LOOK_AHEAD);
}

// The charges: the shield when a hit comes soon that the lane does not avoid, the laser with
// a boss up or a crowd ahead; neither when not charged. The shield goes first.
TEST(AutopilotCharges, ShieldForAnUnavoidableHitLaserForABossOrACrowd) {
    struct Row {
        const char* what;
        bool shield, laser;
        double hit_in;
        bool boss;
        int enemies;
        ap::ChargeUse use;
    };
    const Row rows[] = {
        {"a hit in 5 steps, shield charged", true, false, 5, false, 0, ap::ChargeUse::shield},
        {"a hit in 5 steps, nothing charged", false, false, 5, false, 0, ap::ChargeUse::none},
        {"a hit far off", true, false, 60, false, 0, ap::ChargeUse::none},
        {"no hit", true, true, ap::LOOK_AHEAD + 1, false, 0, ap::ChargeUse::none},
        {"a boss, laser charged", false, true, ap::LOOK_AHEAD + 1, true, 0, ap::ChargeUse::laser},
        {"a boss, laser empty", true, false, ap::LOOK_AHEAD + 1, true, 0, ap::ChargeUse::none},
        {"a crowd ahead", false, true, ap::LOOK_AHEAD + 1, false, 6, ap::ChargeUse::laser},
        {"a few ahead", false, true, ap::LOOK_AHEAD + 1, false, 3, ap::ChargeUse::none},
        {"a hit and a boss, both charged", true, true, 3, true, 0, ap::ChargeUse::shield},
    };
    for (const Row& r : rows) {
        ap::Charges c;
        c.shield_ready = r.shield;
        c.laser_ready = r.laser;
        c.hit_in = r.hit_in;
        c.boss = r.boss;
        c.enemies_ahead = r.enemies;
        EXPECT_EQ(ap::use_charge(c), r.use) << r.what;
    }
}

// A bullet straight at the hero with walls of them either side: no lane is clear, so the
// hit is reported soon and the shield goes up; with a free lane the hit is avoided.
TEST(AutopilotCharges, AHitSteeringCannotAvoidCallsForTheShield) {
    ap::Road road;
    road.x = 0;
    road.lim = 200;
    std::vector<ap::Threat> wall;
    for (double x = -200; x <= 200; x += 20) wall.push_back({x, 0, 4, 6, 30});
    const ap::LaneChoice boxed = ap::choose_lane_ex(road, wall);
    EXPECT_LE(boxed.hit_in, ap::SHIELD_STEPS);
    ap::Charges c;
    c.shield_ready = true;
    c.hit_in = boxed.hit_in;
    EXPECT_EQ(ap::use_charge(c), ap::ChargeUse::shield);

    const std::vector<ap::Threat> one = {{0, 0, 30, 34, 30}};
    const ap::LaneChoice free = ap::choose_lane_ex(road, one);
    EXPECT_GT(free.hit_in, ap::LOOK_AHEAD);
    EXPECT_GT(std::fabs(free.x), 30);
}
