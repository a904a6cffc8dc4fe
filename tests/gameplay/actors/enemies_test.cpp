// The common enemy: carriers, contact, death after the flash with its rewards, separation,
// leaving the road, formations and their reward, the shooter.
#include "fixture.hpp"

#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oSpawner.hpp"
#include "platform/io/files.hpp"

#include <cmath>

namespace {

class EnemiesTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        run_on_an_open_road();
        global.fspeed = 0;
    }
    int vtexts() { return rt::runtime().count(static_cast<int>(KindId::oVtext)); }
};

}  // namespace

TEST_F(EnemiesTest, FormationKindsTakeTheirHitPointsAndSpeedFromTheLevel) {
    struct Case { KindId kind; double basehp, pathSpeed, model; };
    const Case cases[] = {
        {KindId::oEnemy, 2, 3, 72}, {KindId::oEnemyTank, 4, 4.5, 74},
        {KindId::oEnemyFast, 3, 6, 73}, {KindId::oEnemyShooter, 2, 3, 51},
    };
    controller->enemyhpm = 3;
    for (const Case& c : cases) {
        auto* e = rt::cast<oEnemy>(rt::runtime().create(0, 900, static_cast<int>(c.kind)));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->maxhp, 3 * c.basehp);
        EXPECT_EQ(e->hp, e->maxhp);
        EXPECT_EQ(e->pathSpeed, c.pathSpeed);
        EXPECT_EQ(e->model, c.model);
    }
    auto* laser = rt::create<oEnemyLaser>(0, 900);
    EXPECT_EQ(laser->maxhp, 30);
    EXPECT_EQ(laser->R, 35);
}

TEST_F(EnemiesTest, CarrierDrawNeedsTheGapTheRateAndNoLaserEye) {
    int carriers = 0;
    for (int i = 0; i < 440; ++i) {
        controller->lastFireRateBonus = 3;
        auto* e = rt::create<oEnemy>(0, 900);
        if (e->frb == 1) {
            ++carriers;
            EXPECT_EQ(controller->lastFireRateBonus, 0);
        }
        rt::destroy(e);
    }
    EXPECT_GT(carriers, 15);  // about 40 of 440 at 1 in 11
    EXPECT_LT(carriers, 70);
    EXPECT_TRUE(controller->frblist.empty());  // carriers leave the list when they go
    for (int i = 0; i < 200; ++i) {
        controller->lastFireRateBonus = i % 2 == 0 ? 2.5 : 3;  // 2.5 is not above the gap
        hero->firerate = i % 2 == 0 ? 0 : 10;
        auto* e = rt::create<oEnemy>(0, 900);
        EXPECT_EQ(e->frb, 0);
        rt::destroy(e);
        hero->firerate = 0;
        controller->lastFireRateBonus = 3;
        auto* l = rt::create<oEnemyLaser>(0, 900);
        EXPECT_EQ(l->frb, 0);
        rt::destroy(l);
    }
}

TEST_F(EnemiesTest, DeadEnemyDiesATwelfthOfASecondAfterItsFatalHitUnderSteadyFire) {
    auto* e = rt::create<oEnemy>(0, 900);
    const rt::InstanceId id = e->id();
    e->hp = 0;
    int frames_to_death = 0;
    while (rt::runtime().find(id) && frames_to_death < 30) {
        ++frames_to_death;
        e->step();
        if (!rt::runtime().find(id)) break;
        e->draw();      // the drawn frame: the flash falls
        e->hp -= 1;     // fire keeps coming
    }
    // Flash 0.25 falls 1.5 a second while drawn: at or below 0.125 after 5 drawn frames.
    EXPECT_EQ(frames_to_death, 6);
    EXPECT_GE(popcorn(), 1);
}

TEST_F(EnemiesTest, PopcornShareByCostMembershipAndDoubling) {
    struct Case { double cost; bool member; double full, x2, expected; };
    const Case cases[] = {
        {5, true, 100, 0, 1.5}, {5, false, 100, 0, 9}, {8, false, 100, 1, 28.8}, {10, true, 200, 2, 6},
    };
    for (const Case& c : cases) EXPECT_NEAR(enemy_popcorn_share(c.cost, c.member, c.full, c.x2), c.expected, 1e-9);
}

TEST_F(EnemiesTest, KillsOutsideNormalPlayGiveNoPopcornButTheCarrierStillDrops) {
    controller->normalPlay = 0;
    auto* e = rt::create<oEnemy>(0, 900);
    e->frb = 1;
    e->hp = e->hpp = 0;
    e->step();
    EXPECT_FALSE(e->alive());
    EXPECT_EQ(popcorn(), 0);
    EXPECT_EQ(rt::count<oBonus>(), 1);
    EXPECT_EQ(rt::first<oBonus>()->type, 0);
}

TEST_F(EnemiesTest, RammingCostsTheLevelLossAndKillsTheEnemy) {
    struct Case { double level, loss; };
    const Case cases[] = {{1, 0.5}, {2, 0.6}, {6, 1}, {20, 1}};
    for (const Case& c : cases) EXPECT_NEAR(enemy_contact_loss(c.level), c.loss, 1e-9);
    controller->level = 2;
    hero->hp = hero->hpp = 10;
    auto* e = rt::create<oEnemy>(hero->x + 10, hero->y);
    e->step();
    EXPECT_NEAR(hero->hp, 9.4, 1e-9);
    EXPECT_EQ(e->hp, -1000000);
    e->step();  // a rammed enemy deals no second loss
    EXPECT_NEAR(hero->hp, 9.4, 1e-9);
}

TEST_F(EnemiesTest, SeparationPushesOutOfObstaclesAndNeighbours) {
    auto* o = rt::create<oColumn>(0, 900);
    auto* e = rt::create<oEnemy>(10, 900);
    e->end_step();
    EXPECT_NEAR(e->x, 55, 1e-9);  // out to R 25 + 30
    rt::destroy(o);
    // Two enemies on one spot: a distance of at least 1, never 0 / 0.
    auto* a = rt::create<oEnemy>(0, 600);
    auto* b = rt::create<oEnemy>(0, 600);
    a->end_step();
    EXPECT_TRUE(std::isfinite(a->x));
    EXPECT_GT(std::hypot(a->x - b->x, a->y - b->y), 0);
}

TEST_F(EnemiesTest, LeavingTheRoadBehindTheCameraOrFarAside) {
    auto* behind = rt::create<oEnemy>(0, -1);
    auto* aside = rt::create<oEnemy>(450, 500);
    controller->dialog = 1;
    auto* aside_in_dialog = rt::create<oEnemy>(450, 600);
    behind->step();
    aside_in_dialog->step();
    EXPECT_FALSE(behind->alive());
    EXPECT_TRUE(aside_in_dialog->alive());
    controller->dialog = 0;
    aside->step();
    EXPECT_FALSE(aside->alive());
}

TEST_F(EnemiesTest, ShotDownFormationEarnsOneRewardAndAnEscapeCancelsIt) {
    io::set_assets_dir(std::string(BRV_BINARY_DIR) + "/assets");
    load_formation_paths();
    spawn_stack(static_cast<double>(KindId::oEnemy), 3, 0, 1, 0, 0.5);
    frames(80);  // three launches, 0.5 s apart
    EXPECT_EQ(rt::count<oSpawner>(), 0);
    ASSERT_EQ(rt::count<oEnemy>(), 3);
    EXPECT_EQ(controller->spawnersmap.size(), 1u);
    rt::for_each<oEnemy>([](oEnemy& e) { e.hp = 0; });
    frames(10);
    EXPECT_EQ(rt::count<oEnemy>(), 0);
    EXPECT_EQ(vtexts(), 1);
    EXPECT_TRUE(controller->spawnersmap.empty());

    spawn_stack(static_cast<double>(KindId::oEnemy), 5, 0, -1, 0, 0.5);
    frames(40);  // two launched
    ASSERT_EQ(rt::count<oEnemy>(), 2);
    oEnemy* first = rt::first<oEnemy>();
    rt::destroy(first);  // leaves the road alive
    EXPECT_EQ(rt::count<oSpawner>(), 0);
    EXPECT_TRUE(controller->spawnersmap.empty());
    rt::for_each<oEnemy>([](oEnemy& e) { e.hp = 0; });
    frames(10);
    EXPECT_EQ(vtexts(), 1);
}

TEST_F(EnemiesTest, FormationMembersFollowTheirMirroredPathThenFlyStraight) {
    io::set_assets_dir(std::string(BRV_BINARY_DIR) + "/assets");
    load_formation_paths();
    const rt::Path* p = rt::runtime().path(0);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->empty());
    spawn_stack(static_cast<double>(KindId::oEnemy), 1, 0, -1, 0, 0.5);
    frames(2);
    auto* e = rt::first<oEnemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->x, -p->at(e->path_position).x, 1e-6);  // mirrored by side -1
    frames(2000);
    // Walked the path, then straight at its path speed toward the camera and off the road.
    EXPECT_EQ(rt::count<oEnemy>(), 0);
}

TEST_F(EnemiesTest, ShooterFiresEveryTwoSecondsOfNormalPlayOnly) {
    auto* s = rt::create<oEnemyShooter>(0, 900);
    EXPECT_GE(s->pause, 0.1);
    EXPECT_LE(s->pause, 2);
    s->pause = 0;
    s->step();
    ASSERT_EQ(rt::count<oBullet>(), 1);
    const oBullet* b = rt::first<oBullet>();
    EXPECT_EQ(b->my, 0);
    EXPECT_EQ(b->vsped, -10);
    EXPECT_EQ(b->color, 255);
    EXPECT_EQ(b->model, 93);
    EXPECT_EQ(b->analDamageEvent, 7);
    EXPECT_EQ(s->pause, 2);
    controller->normalPlay = 0;
    for (int i = 0; i < 200; ++i) s->step();
    EXPECT_EQ(s->pause, 2);
    s->shootonce = 0.5;
    for (int i = 0; i < 31; ++i) s->step();
    EXPECT_EQ(rt::count<oBullet>(), 2);  // a dialog's order fires outside normal play
}

// A scene's enemy stands still with no path. Shoved by the formations beside the road or
// behind the hero, it could never be shot and the boss would wait for it for ever: out of
// reach it flies on toward the camera and leaves; within reach, or outside normal play, it
// stands; kinds that steer themselves are left to their own steering.
TEST_F(EnemiesTest, AStandingEnemyShovedOutOfReachLeavesTheRoad) {
    ASSERT_NE(hero, nullptr);
    hero->y = 150;
    controller->pamp = 200;
    struct Case {
        const char* name;
        double x, y;
        bool normal_play;
        bool leaves;
    };
    const Case cases[] = {
        {"in front, within reach", -50, 500, true, false},
        {"at the edge of the reach", 225, 500, true, false},
        {"beside the road", -290, 500, true, true},
        {"behind the hero", -50, 49, true, true},
        {"out of reach in a scene", -290, 49, false, false},
    };
    for (const Case& c : cases) {
        controller->normalPlay = c.normal_play ? 1 : 0;
        auto* e = rt::create<oEnemy>(c.x, c.y);
        e->vsped = 0;
        e->end_step();
        EXPECT_EQ(e->vsped, c.leaves ? -e->pathSpeed : 0) << c.name;
        rt::destroy(e);
    }
    controller->normalPlay = 1;
    auto* eye = rt::create<oEnemyLaser>(-350, 1200);  // singles come from beside the road
    const double v = eye->vsped;
    eye->end_step();
    EXPECT_EQ(eye->vsped, v);
}
