// Bullets and missiles: flight, hit tests in their order, piercing, knock-back, disrupt,
// tunnelling at low frame rates, homing turns and the light choice.
#include "fixture.hpp"

#include "gameplay/abilities.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/projectiles.hpp"

#include <cmath>
#include <numbers>

namespace {

// Fixture for shots in flight. Each test places its own actors with the two helpers and then calls
// step() on one of them, so nothing else moves between the set-up and the check and the expected
// numbers can be exact.
class ProjectilesTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        run_on_an_open_road();
    }
    // All three hit point fields get the same value, so an enemy starts unhurt and the fall of hp
    // below it is the damage taken.
    oEnemy* enemy(double x, double y, double hp = 100) {
        auto* e = rt::create<oEnemy>(x, y);
        e->hp = e->hpp = e->maxhp = hp;
        return e;
    }
    // my is 1 for the hero's shots and 0 for enemy fire. damage and fullDamage start equal, which
    // stands for a bullet that has lost no strength; a test that wants a weakened one lowers
    // damage afterwards.
    oBullet* bullet(double x, double y, double vsped, double my = 1, double dmg = 1) {
        auto* b = rt::create<oBullet>(x, y);
        b->vsped = vsped;
        b->my = my;
        b->damage = b->fullDamage = dmg;
        return b;
    }
};

}  // namespace

TEST_F(ProjectilesTest, PlayerBulletHitsByPointOrSweptSegment) {
    struct Case {
        const char* name;
        double T, vsped, enemy_dy;  // the enemy's depth ahead of the bullet
        bool hit;
    };
    // A bullet moves vsped * T in a step. In the fifth row that is 20 * 4 = 80, which lands 40
    // beyond an enemy 40 ahead and outside its R of 25, so the path has to be tested and not just
    // the landing point. In the third row the bullet lands at 80, still 70 short of the enemy at
    // 150, and the hit comes from looking one more step ahead, to 160. In the last row 80 leaves
    // it 120 short.
    const Case cases[] = {
        {"slow bullet on the enemy", 1, 20, 25, true},        // lands at 20 from it: inside R 25
        {"slow bullet short of it", 1, 20, 60, false},
        {"fast bullet sweeps one tick ahead", 1, 80, 150, true},
        {"fast bullet skips nothing on its first step", 1, 80, 40, true},
        {"T=4 slow bullet travels 80 past the enemy", 4, 20, 40, true},
        {"T=4 fast bullet", 4, 80, 200, true},
        {"T=4 beyond the sweep", 4, 20, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_step(c.T);
        oEnemy* e = enemy(0, 500 + c.enemy_dy);
        oBullet* b = bullet(0, 500, c.vsped);
        b->step();
        EXPECT_EQ(e->hp, c.hit ? 99 : 100);
        EXPECT_EQ(b->alive(), !c.hit);
        // Both actors go before the next row, or its bullet could hit an enemy left at another
        // depth.
        rt::destroy(e);
        rt::destroy(b);
    }
}

TEST_F(ProjectilesTest, ObstacleTakesTheBulletBeforeTheEnemyBehindIt) {
    // The bullet lands at 520, on the column and also within 25 of the enemy at 530. Both tests
    // would succeed there, so the result depends on the obstacle being tested first: it drops from
    // 10 to 7 and the bullet is used up.
    auto* o = rt::create<oColumn>(0, 520);
    o->hp = o->hpp = 10;
    oEnemy* e = enemy(0, 530);
    oBullet* b = bullet(0, 500, 20, 1, 3);
    b->step();
    EXPECT_EQ(o->hp, 7);
    EXPECT_EQ(e->hp, 100);
    EXPECT_FALSE(b->alive());
    EXPECT_EQ(rt::count<oBulletFlash>(), 1);
    // An enemy bullet is stopped by an obstacle and does it no harm.
    oBullet* eb = bullet(0, 530, -10, 0, 3);
    eb->step();
    EXPECT_FALSE(eb->alive());
    EXPECT_EQ(o->hp, 7);
}

TEST_F(ProjectilesTest, SkyFallEnemiesPassBulletsButNotMissiles) {
    oEnemy* e = enemy(0, 520);
    // The bullet lands exactly on this enemy at 520, so the unchanged hp comes from skyfall and
    // not from a miss.
    e->skyfall = 1;
    oBullet* b = bullet(0, 500, 20);
    b->step();
    EXPECT_EQ(e->hp, 100);
    // Starts 5 short of the same enemy and explodes on it, taking 100 to 95.
    auto* m = rt::create<oMissile>(0, 515);
    m->dvec = {0, 1, 0};
    m->z = 50;
    m->damage = 5;
    m->step();
    EXPECT_EQ(e->hp, 95);
    EXPECT_FALSE(m->alive());
}

TEST_F(ProjectilesTest, PiercingDeals100_70_40_10PercentDownARow) {
    // Ability 1 is the piercing one. Each enemy hit costs the bullet 30% of its full damage, so 10
    // deals 10, 7, 4 and 1 and nothing is left for the fifth enemy.
    controller->abilitiesList = {1};
    std::vector<oEnemy*> row;
    // The enemies stand 200 apart, far more than the 20 the bullet moves in a step, so it meets
    // them one at a time.
    for (int i = 0; i < 5; ++i) row.push_back(enemy(0, 520 + 200 * i));
    oBullet* b = bullet(0, 500, 20, 1, 10);
    // The limit of 200 steps ends the loop if the bullet is never used up.
    for (int k = 0; k < 200 && b->alive(); ++k) b->step();
    const double expected[] = {90, 93, 96, 99, 100};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(row[i]->hp, expected[i], 1e-9) << "enemy " << i;
}

TEST_F(ProjectilesTest, HitsPushEnemiesBackButNotStoryBosses) {
    oEnemy* e = enemy(0, 520);
    bullet(0, 500, 20, 1, 4)->damage = 2;  // a bullet at half its full damage
    rt::for_each<oBullet>([](oBullet& b) { b.step(); });
    // Knock-back scales with the share of full damage left: 2 / 4 = 0.5.
    EXPECT_NEAR(e->knockBack, 0.5, 1e-9);
    rt::destroy(e);
    auto* boss = rt::create<oBossMother>(0, 520);
    boss->x = boss->xto = 0;  // dropped onto the road by its dialog
    boss->hp = boss->hpp = 100;
    bullet(0, 500, 20, 1, 4)->step();
    EXPECT_EQ(boss->knockBack, 0);
    // The boss did lose the 4, so its zero knock-back above is not the result of a miss.
    EXPECT_EQ(boss->hp, 96);
}

TEST_F(ProjectilesTest, BossIsHitOnlyOnceArrivedByThePointTest) {
    auto* boss = rt::create<oPyraboss>(0, 1000);
    boss->hp = 50;
    // The controller refers to its boss by instance id, stored as a double.
    controller->boss = static_cast<double>(boss->id());
    // zc stands for the arrival: at 0.5 the shot does nothing, at 1 the same shot from the same
    // place takes 1.
    boss->zc = 0.5;
    bullet(0, 950, 20)->step();
    EXPECT_EQ(boss->hp, 50);
    boss->zc = 1;
    bullet(0, 950, 20)->step();
    EXPECT_EQ(boss->hp, 49);
}

TEST_F(ProjectilesTest, EnemyBulletsHurtTheHeroUnlessAnEnemyShieldsIt) {
    hero->hp = hero->hpp = 10;
    oBullet* b = bullet(hero->x, hero->y + 10, -10, 0, 1);
    b->step();
    EXPECT_EQ(hero->hp, 9);
    EXPECT_FALSE(b->alive());
    oEnemy* e = enemy(300, 600);
    // Starts within the enemy's R, 10 from its centre. The bullet is used up there and costs the
    // enemy nothing.
    oBullet* shielded = bullet(300, 610, -10, 0, 1);
    shielded->step();
    EXPECT_FALSE(shielded->alive());
    EXPECT_EQ(e->hp, 100);
}

TEST_F(ProjectilesTest, DisruptOnAShieldJoltsAndVibratesWithoutHarm) {
    hero->shield = 5;
    // Clears any vibration left over, so the 1 read below can only come from this hit.
    input::pad_vibrate(0, 0, 0);
    oBullet* b = bullet(hero->x, hero->y + 5, -10, 0, 1);
    b->disrupt = 1;
    b->step();
    EXPECT_EQ(hero->disrupted, 0);
    EXPECT_EQ(controller->jolt, 0.5);
    EXPECT_EQ(input::pad_vibration(0, 0), 1);
    // The same bullet without the shield: now the hero is disrupted, with the value 3.
    hero->shield = 0;
    oBullet* b2 = bullet(hero->x, hero->y + 5, -10, 0, 1);
    b2->disrupt = 1;
    b2->step();
    EXPECT_EQ(hero->disrupted, 3);
}

TEST_F(ProjectilesTest, EnemyBulletsDoNotTunnelThroughTheHeroAtLowFrameRates) {
    set_step(4);
    hero->hp = hero->hpp = 10;
    // -10 and a quarter of the road: about 60 units a frame at T = 4, past the hero's 50 width.
    global.fspeed = 20;
    // Starts 35 ahead of the hero and ends about 25 behind, so a test of the landing point alone
    // could miss.
    oBullet* b = bullet(hero->x, hero->y + 35, -10, 0, 1);
    b->step();
    EXPECT_EQ(hero->hp, 9);
}

TEST_F(ProjectilesTest, BulletsLeaveTheFieldWithAFlashOnlyInsideTheRoadDepth) {
    bullet(0, 1990, 20)->step();   // beyond 2000: no flash
    EXPECT_EQ(rt::count<oBulletFlash>(), 0);
    // Steps from x 999 to 1004, over the side edge, at a depth well inside the road: this one
    // leaves a flash.
    bullet(999, 800, 20)->hsped = 5;
    rt::for_each<oBullet>([](oBullet& b) { b.step(); });
    EXPECT_EQ(rt::count<oBullet>(), 0);
    EXPECT_EQ(rt::count<oBulletFlash>(), 1);
    auto* f = rt::first<oBulletFlash>();
    // The limit of 10 keeps a flash that never dies from hanging the test.
    int frames_alive = 0;
    while (f->alive() && frames_alive < 10) bullet_flash_frame(*f), ++frames_alive;
    EXPECT_EQ(frames_alive, 4);  // 1/16 s: drawn four times at 60 fps
}

// A story scene that brings an enemy in must not lose it to the hero's last shots: the
// rockets still in flight explode harmlessly and the bullets fly through. Enemy fire goes on
// (a scene can have an enemy shoot a body).
TEST_F(ProjectilesTest, TheHerosShotsHarmNobodyDuringAStoryScene) {
    // dialog on and normalPlay off together make the story scene that the hero's shots check.
    controller->dialog = 1;
    controller->normalPlay = 0;
    oEnemy* e = enemy(0, 520);
    oBullet* b = bullet(0, 500, 20);
    b->step();
    EXPECT_EQ(e->hp, 100);
    EXPECT_TRUE(b->alive());
    auto* m = rt::create<oHomingMissile>(0, 515);
    m->dvec = {0, 1, 0};
    m->z = 50;
    m->damage = 5;
    // The rocket is aimed at the very enemy it must not hurt, and it still has to explode once.
    m->target = static_cast<double>(e->id());
    m->step();
    EXPECT_EQ(e->hp, 100);
    EXPECT_FALSE(m->alive());
    EXPECT_EQ(rt::count<oExplosion>(), 1);
    ASSERT_NE(hero, nullptr);
    const double hp = hero->hp;
    oBullet* eb = bullet(hero->x, hero->y + 10, -10, 0, 1);
    eb->step();
    EXPECT_EQ(hero->hp, hp - 1);
}

TEST_F(ProjectilesTest, StraightMissileFliesItsBearingAndExplodesWhenTheRunStops) {
    auto* m = rt::create<oMissile>(0, 500);
    m->z = 50;
    m->sped = 10;
    m->dir = 90;  // toward the camera
    // draw() comes before step() because it turns dir and sped into dvec and vsped: bearing 90 at
    // speed 10 gives (0, -10), and the step then moves y from 500 to 490.
    m->draw();
    EXPECT_NEAR(m->dvec[0], 0, 1e-6);
    EXPECT_NEAR(m->dvec[1], -10, 1e-6);
    EXPECT_NEAR(m->vsped, -10, 1e-6);
    EXPECT_NEAR(m->flarear[1], 507, 1e-4);  // 7 behind the nose
    m->step();
    EXPECT_NEAR(m->y, 490, 1e-6);
    controller->play = 0;
    m->step();
    EXPECT_FALSE(m->alive());
    EXPECT_EQ(rt::count<oExplosion>(), 1);
}

TEST_F(ProjectilesTest, HomingTurnIsCappedAndWeavesNearCourse) {
    struct Case { double to_deg, step, expected_deg; };
    const Case cases[] = {
        {90, 5, 5},      // far off: the turn rate
        {2, 5, 5},       // nearly on course: still the full rate, past the line
        {179, 5, 1},     // straight away: 180 - 179
    };
    // The identity matrix, whose first axis points along +x, so the start heading is 0 degrees and
    // the heading read back is the turn itself.
    const std::array<double, 16> id{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const Case& c : cases) {
        const double a = c.to_deg * std::numbers::pi / 180;
        // The turn is the smaller of the step and 180 minus the angle to the target. With the
        // target at 2 degrees it still turns 5 and ends 3 past the line, which makes a rocket
        // weave around its course.
        auto m = turn_toward(id, std::cos(a), std::sin(a), 0, c.step);
        double heading = std::atan2(m[1], m[0]) * 180 / std::numbers::pi;
        EXPECT_NEAR(heading, c.expected_deg, 1e-6) << "target at " << c.to_deg;
    }
}

TEST_F(ProjectilesTest, PlayerRocketFindsANewTargetWhenItsOwnIsGone) {
    auto* m = rt::create<oHomingMissile>(0, 300);
    m->z = 50;
    m->fullsped = 10;
    m->dm = 5;
    m->target = 12345678;  // gone
    m->dvec = {0, 0, 0};
    oEnemy* e = enemy(100, 900);
    m->step();
    EXPECT_EQ(m->target, static_cast<double>(e->id()));
    // Speed starts at 40% of fullsped and gains 1/60 of the other 60% in the first step: 10 * 0.41
    // = 4.1.
    EXPECT_NEAR(m->sped, 10 * (0.4 + 0.6 / 60), 1e-9);
}

TEST_F(ProjectilesTest, LightChoicePrefersANearExplosionAndRecountsEveryThirdStep) {
    auto* body = rt::create<oEnemy>(0, 500);
    auto* b = bullet(0, 600, 0);
    b->color = 255;
    // The light table is indexed by the bullet's barn and keeps the colour in column 4, so the
    // colour is written there as well as on the bullet.
    controller->bulletlar[static_cast<int>(b->barn)][4] = 255;
    // Zero makes the first call recount at once; the calls after it reuse the choice until the
    // third.
    body->nbullettime = 0;
    calc_bullet_light(*body);
    EXPECT_EQ(body->nbullet, b->barn);
    EXPECT_EQ(body->nbulletcolor, 255);
    // 200 from the body, within the limit of 300, so at the next recount it is chosen as the
    // light.
    auto* ex = rt::create<oExplosion>(0, 700);
    calc_bullet_light(*body);
    calc_bullet_light(*body);
    EXPECT_EQ(body->nexplosion, -1);  // not yet: every third step
    calc_bullet_light(*body);
    EXPECT_EQ(body->nexplosion, ex->earn);
    rt::destroy(ex);
    controller->explosions = 0;
    auto* far = rt::create<oExplosion>(0, 900);  // beyond 300
    (void)far;
    for (int i = 0; i < 3; ++i) calc_bullet_light(*body);
    EXPECT_EQ(body->nexplosion, -1);
    EXPECT_EQ(body->nbullet, b->barn);
}
