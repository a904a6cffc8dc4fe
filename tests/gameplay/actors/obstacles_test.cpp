// Obstacles: hits and breaking, the hero head-on or brushing past, the lab page, lane
// clearing, the grow-in; palms and dolphins.
#include "fixture.hpp"

#include "core/ui_state.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/director.hpp"

#include <cmath>

namespace {

// Adds a run in normal play without palms and a road speed of 6 to the common world. The base
// SetUp has to come first because it creates the controller that run_on_an_open_road writes to.
class ObstaclesTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        run_on_an_open_road();
        global.fspeed = 6;
    }
};

}  // namespace

TEST_F(ObstaclesTest, BreaksOnceItsFlashIsHalfOverWithOneToThreePopcorn) {
    auto* o = rt::create<oColumn>(0, 1000);
    // Having no hit points left does not remove the obstacle at once: the first step only starts
    // the flash at 0.25, and a later step breaks it when that has fallen below half.
    o->hp = 0;
    o->step();
    EXPECT_TRUE(o->alive());
    EXPECT_EQ(o->damaged, 0.25);
    for (int i = 0; i < 6 && o->alive(); ++i) {  // below half the flash: past 1/12 s
        // The flash is counted down here and read by the step, so the loop has to call both in
        // turn.
        obstacle_flash_frame(*o);
        o->step();
    }
    EXPECT_FALSE(o->alive());
    EXPECT_GE(popcorn(), 1);
    EXPECT_LE(popcorn(), 3);
}

TEST_F(ObstaclesTest, FlashPulsesAndReturnsToFullSize) {
    auto* o = rt::create<oColumn>(0, 1000);
    o->damaged = 0.25;
    obstacle_flash_frame(*o);
    // At the start of the flash the sine is taken at pi, so the pulse begins at practically full
    // size.
    EXPECT_NEAR(o->scale, 1 + 0.2 * std::sin(4 * 3.14159265358979 * 0.25), 1e-9);
    for (int i = 0; i < 20; ++i) obstacle_flash_frame(*o);
    EXPECT_EQ(o->damaged, 0);
    EXPECT_EQ(o->scale, 1);
}

TEST_F(ObstaclesTest, HeroMeetingAnObstacle) {
    // An obstacle breaks only when it is met head-on in normal play; other contacts push the hero
    // out to a distance of 55. An open lab page, even halfway, switches off both.
    struct Case {
        const char* name;
        double ox, oy;        // the obstacle relative to the hero
        double hero_dx;       // the hero's sideways step this frame
        double normal, lab;   // normal play, lab page open
        bool breaks, pushed;
    };
    const Case cases[] = {
        {"head-on in normal play", 0, 40, 0, 1, 0, true, false},
        {"head-on outside normal play", 0, 40, 0, 0, 0, false, true},
        {"oblique", 40, 10, 0, 1, 0, false, true},
        {"lab page partly open", 0, 40, 0, 1, 0.5, false, false},
        {"centres together", 0, 0, 0, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->normalPlay = c.normal;
        if (oUIState* ui = rt::first<oUIState>()) ui->pagef[3] = c.lab;
        hero->x = hero->xprevious = 0;
        hero->y = 150;
        hero->x += c.hero_dx;
        hero->hp = hero->hpp = 10;
        // The step moves the obstacle by fspeed before testing for contact. For an offset of 40 it
        // starts at 196 and is tested at 190, exactly 40 from the hero.
        auto* o = rt::create<oColumn>(c.ox, 150 + c.oy + global.fspeed);  // it moves fspeed first
        o->hp = o->hpp = 100;
        o->step();
        // The hero's own step is not run, so the loss is the obstacle's plain 1, without the cut
        // by level.
        EXPECT_EQ(hero->hp, c.breaks ? 9 : 10);
        EXPECT_EQ(o->alive(), !c.breaks);
        const double d = std::hypot(hero->x - c.ox, hero->y - 150 - c.oy);
        // With the centres together there is no direction to push in, and dividing by the zero
        // distance would give NaN.
        EXPECT_TRUE(std::isfinite(hero->x) && std::isfinite(hero->y));
        if (c.pushed) {
            EXPECT_NEAR(d, 55, 1e-6);
        }
        // A survivor would still be standing near the hero when the next case is set up.
        if (o->alive()) rt::destroy(o);
    }
}

TEST_F(ObstaclesTest, OutsideARunTheHerosLaneIsCleared) {
    controller->play = 0;
    hero->drawx = 0;
    // An offset of 30 from the hero's drawx lies in his lane; 120 lies outside it.
    auto* in_lane = rt::create<oColumn>(30, 900);
    auto* aside = rt::create<oColumn>(120, 900);
    in_lane->step();
    aside->step();
    EXPECT_FALSE(in_lane->alive());
    EXPECT_TRUE(aside->alive());
}

TEST_F(ObstaclesTest, GrowInCurves) {
    struct Case { double f, height, width; };
    // The height rises as 13 * (f / 0.6)^2, overshoots to 13 at 0.6 and settles at 9: f = 0.5
    // gives 25 / 36 * 13, about 9.03. The width narrows to 0.5 at the halfway point and is back at
    // 1 at the end.
    const Case cases[] = {{0, 0, 1}, {0.5, 25.0 / 4 / 9 * 13, 0.5}, {0.6, 13, 1 - std::cos(0.1 * 3.14159265358979) * 0.5}, {1, 9, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(grow_in_height(c.f), c.height, 1e-9) << c.f;
        EXPECT_NEAR(grow_in_width(c.f), c.width, 1e-9) << c.f;
    }
}

TEST_F(ObstaclesTest, WorldKindsAndAWorldChangeRestartsThem) {
    struct Case { int world; KindId kind; double H, shadow, hitSnd; };
    const Case cases[] = {
        {0, KindId::oColumn, 200, 2.4, 8}, {1, KindId::oShinyCorn, 200, 2.4, 8},
        {2, KindId::oDolphinVertical, 200, 2.4, 8}, {3, KindId::oIcicle, 200, 0, 37},
        {4, KindId::oSnowman, 150, 2, 8}, {5, KindId::oColumn, 200, 2.4, 8},
    };
    auto* o = rt::create<oColumn>(0, 1000);
    // A world change gives the obstacle another kind under the same id, so the test keeps the id
    // and looks the instance up again instead of trusting the old pointer.
    const rt::InstanceId id = o->id();
    for (const Case& c : cases) {
        // Worn down and fully grown beforehand, so the checks for full hit points and a zero sf
        // prove a real restart.
        if (auto* live = rt::cast<oObstacle>(rt::runtime().find(id))) live->hp = 1, live->sf = 1;
        change_world(c.world);
        auto* now = rt::cast<oObstacle>(rt::runtime().find(id));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->rt::Instance::kind(), static_cast<int>(c.kind)) << c.world;
        EXPECT_EQ(now->H, c.H);
        EXPECT_EQ(now->shadow, c.shadow);
        EXPECT_EQ(now->damageSnd, c.hitSnd);
        EXPECT_EQ(now->hp, now->maxhp);  // full hit points again
        EXPECT_EQ(now->sf, 0);           // growing in again
        EXPECT_EQ(now->x, 0);
        EXPECT_EQ(now->y, 1000);
    }
}

TEST_F(ObstaclesTest, PalmsGrowInBelow1700AndGoBehindTheCamera) {
    auto* p = rt::create<oPalm>(250, 1800);
    p->step();
    // Beyond 1700 the palm's step leaves sf at 0; it starts to grow only once it is nearer.
    EXPECT_EQ(p->sf, 0);
    p->y = 1600;
    p->step();
    EXPECT_GT(p->sf, 0);
    p->y = -45;
    p->step();
    EXPECT_FALSE(p->alive());
}

TEST_F(ObstaclesTest, DolphinLeapsFor2Point8SecondsAndSplashesOnce) {
    auto* d = rt::create<oDolphin>(0, 1000);
    int frames_alive = 0;
    while (d->alive() && frames_alive < 500) d->step(), ++frames_alive;
    // 2.8 s at 60 steps a second are 168; one step either way is allowed for rounding.
    EXPECT_NEAR(frames_alive, 168, 1);
    EXPECT_EQ(new_sounds().count(audio::sound_by_name("sndDolphin")), 1u);
}
