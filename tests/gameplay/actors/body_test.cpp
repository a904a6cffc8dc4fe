// The body's hit rule, flash, push-back, sky-fall and departure.
#include "fixture.hpp"

#include "gameplay/actors/oAlly.hpp"

#include <cmath>

namespace {

enum class Body { hero, mate, enemy };
const char* body_name(Body b) { return b == Body::hero ? "hero" : b == Body::mate ? "mate" : "enemy"; }

struct HitCase {
    const char* name;
    double shield, brainform, died, endOfLevel, damagePause, scrsht;
    bool accepted, flashes;
};

}  // namespace

TEST_F(ActorsTest, HitRuleAcceptsOrUndoesALossForEveryBody) {
    const HitCase cases[] = {
        {"unprotected", 0, 0, 0, 0, 0, 0, true, true},
        {"shield", 1, 0, 0, 0, 0, 0, false, false},
        {"brainform", 0, 1, 0, 0, 0, 0, false, false},
        {"died", 0, 0, 1, 0, 0, 0, false, false},
        {"level won", 0, 0, 0, 1, 0, 0, false, false},
        {"invulnerable", 0, 0, 0, 0, 0.2, 0, false, true},
        {"screenshot mode", 0, 0, 0, 0, 0, 1, true, false},
    };
    controller->normalPlay = 1;
    controller->play = 1;
    controller->level = 6;  // the hero's own cut is 1 from level 6
    auto* mate = rt::create<oAlly>(50, 150);
    auto* enemy = rt::create<oPot>(0, 600);
    for (Body b : {Body::hero, Body::mate, Body::enemy}) {
        oPot* p = b == Body::hero ? static_cast<oPot*>(hero) : b == Body::mate ? static_cast<oPot*>(mate) : enemy;
        for (const HitCase& c : cases) {
            SCOPED_TRACE(std::string(body_name(b)) + ", " + c.name);
            input::pad_vibrate(0, 0, 0);
            p->hp = p->hpp = 5;
            p->y = b == Body::hero ? 150 : p->y;
            p->damaged = 0;
            p->shield = c.shield;
            p->brainform = c.brainform;
            p->died = c.died;
            p->damagePause = c.damagePause;
            controller->endOfLevel = c.endOfLevel;
            controller->scrshtMode = c.scrsht;
            p->hp = 4;
            p->step();
            EXPECT_EQ(p->hp, c.accepted ? 4 : 5);
            EXPECT_EQ(p->hpp, p->hp);
            EXPECT_EQ(p->damaged, c.flashes ? 0.25 : 0);
            // The hero vibrates the pad for a loss undone, and as feedback of a flash.
            bool vibrates = b == Body::hero && (!c.accepted || c.flashes);
            EXPECT_EQ(input::pad_vibration(0, 0), vibrates ? 1 : 0);
        }
    }
}

TEST_F(ActorsTest, OnlyTheHeroGetsInvulnerabilityAfterAHitThatStood) {
    controller->normalPlay = 1;
    controller->level = 6;
    auto* enemy = rt::create<oPot>(0, 600);
    enemy->hp = 1;
    enemy->step();
    EXPECT_EQ(enemy->damagePause, 0);
    hero->hp = hero->hpp - 1;
    hero->step();
    EXPECT_NEAR(hero->damagePause, 0.4 - 1.0 / 60, 1e-12);  // counted down by real time in the same step
    double hp = hero->hp;
    hero->hp -= 1;
    hero->step();
    EXPECT_EQ(hero->hp, hp);
    EXPECT_EQ(hero->damaged, 0.25);
}

TEST_F(ActorsTest, ABodyAtZeroKeepsItsFlashRunningUnderFurtherLosses) {
    controller->play = 1;
    auto* enemy = rt::create<oPot>(0, 600);
    enemy->hp = 0;  // the fatal hit arms the flash
    enemy->step();
    EXPECT_EQ(enemy->damaged, 0.25);
    for (int i = 0; i < 3; ++i) check_if_damaged(*enemy);
    double running = enemy->damaged;
    EXPECT_LT(running, 0.25);
    enemy->hp -= 3;
    enemy->step();
    EXPECT_EQ(enemy->hp, -3);
    EXPECT_EQ(enemy->damaged, running);
}

TEST_F(ActorsTest, FlashLastsASixthOfASecondOfDrawnFrames) {
    auto* p = rt::create<oPot>(0, 600);
    p->damaged = 0.25;
    int frames = 0;
    while (p->damaged > 1e-9 && frames < 100) {
        double s = check_if_damaged(*p);
        EXPECT_GE(s, 1 - 1e-12);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(check_if_damaged(*p), 1, 1e-9);
}

// A body drawn without its pot (the flying eyes, the disruptor) still runs its flash down, so
// a beaten one reaches its death instead of holding the road (and the level) for ever.
TEST_F(ActorsTest, FlashRunsDownWithThePotHidden) {
    auto* p = rt::create<oPot>(0, 600);
    p->drawPot = 0;
    p->damaged = 0.25;
    for (int i = 0; i < 10; ++i) p->draw();
    EXPECT_NEAR(p->damaged, 0, 1e-9);
}

TEST_F(ActorsTest, KnockBackFadesWithDepthAndNoBodyGoesPast1900) {
    struct Case { double y, knock, moved; };
    const Case cases[] = {{500, 1, 4.743416}, {1000, 1, 0}, {1200, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        auto* p = rt::create<oPot>(0, c.y);
        p->knockBack = c.knock;
        p->end_step();
        EXPECT_NEAR(p->y - c.y, c.moved, 1e-6) << "depth " << c.y;
        EXPECT_NEAR(p->knockBack, std::max(c.knock - 0.1, 0.0), 1e-12);
    }
    auto* deep = rt::create<oPot>(0, 1895);
    deep->vsped = 20;
    deep->end_step();
    EXPECT_EQ(deep->y, 1900);
    // A push of 1 dies out in 10 ticks.
    auto* p = rt::create<oPot>(0, 500);
    p->knockBack = 1;
    for (int i = 0; i < 10; ++i) p->end_step();
    EXPECT_NEAR(p->knockBack, 0, 1e-9);
}

TEST_F(ActorsTest, OutsideARunBodiesBeamUpWithinTwoSecondsAndTheHeroStays) {
    controller->play = 0;
    std::vector<rt::Handle<oPot>> bodies;
    for (int i = 0; i < 6; ++i) bodies.emplace_back(rt::create<oPot>(20.0 * i, 500));
    bodies.emplace_back(rt::create<oAlly>(-50, 150));
    int n = 0;
    auto alive = [&] { return std::count_if(bodies.begin(), bodies.end(), [](auto& h) { return bool(h); }); };
    while (alive() > 0 && n < 300) {
        frames(1);
        ++n;
    }
    EXPECT_EQ(alive(), 0);
    EXPECT_LE(n, 132);  // 2 s of waiting at most, then 0.2 s of beam
    EXPECT_TRUE(rt::exists<oHero>());
    EXPECT_GT(particle_store().ps.size(), 0u);  // each left a puff
}

TEST_F(ActorsTest, ABodyArrivingFromTheSkyLandsOnceAndDoesNotLeanMeanwhile) {
    controller->play = 1;
    auto* p = rt::create<oPot>(0, 600);
    p->skyfall = 0.2;
    new_sounds();
    int landings = 0;
    p->hsped = 5;  // it moves, yet does not lean until it is down
    for (int i = 0; i < 40; ++i) {
        frames(1);
        if (p->skyfall > 0) EXPECT_EQ(p->dirx, 0);
        landings += static_cast<int>(new_sounds().count(11));
    }
    EXPECT_EQ(p->skyfall, 0);
    EXPECT_EQ(landings, 1);
    EXPECT_NE(p->dirx, 0);
}
