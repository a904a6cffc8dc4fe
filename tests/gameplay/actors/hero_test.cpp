// The hero's level cut, heals, volleys, critical rate, laser and death.
#include "fixture.hpp"

#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/actors/weapons.hpp"

#include <cmath>
#include <numbers>

namespace {
// The pointers are valid only while the bullets live, so take the list again after clear_bullets.
// The volley test also leans on its order: main bullets first, the two diagonals last.
std::vector<oBullet*> bullets() {
    std::vector<oBullet*> out;
    rt::for_each<oBullet>([&](oBullet& b) { out.push_back(&b); });
    return out;
}
void clear_bullets() {
    rt::for_each<oBullet>([](oBullet& b) { rt::destroy(&b); });
}
}  // namespace

TEST_F(ActorsTest, HeroLossIsCutByLevelAndAgainWhenLow) {
    struct Case { double level, hp, loss, expected; };
    // hpmax 10: 20 % is 2. A loss leaving more than 2 is cut by the level; at or below, halved again.
    const Case cases[] = {
        {1, 10, 1, 9.5}, {2, 10, 1, 9.4}, {6, 10, 1, 9}, {40, 10, 1, 9},
        {1, 3, 1, 2.75}, {6, 3, 1, 2.5},   // uncut 2: at 20 %
        {6, 10, 7, 3}, {6, 10, 8, 6},      // uncut 3 stands; uncut 2 is halved
    };
    // Losses only count in normal play; without this the hit points would stay at their starting
    // value in each case.
    controller->normalPlay = 1;
    hero->hpmax = 10;
    // Level 1 takes half of a loss, so 10 - 0.5 = 9.5; level 2 takes 0.6, and level 6 already
    // takes it whole, as level 40 does. From 3 at level 1 the uncut remainder is 2, so the 0.5 is
    // halved again to 0.25 and leaves 2.75.
    for (const Case& c : cases) {
        controller->level = c.level;
        // hp and hpp start equal so that the step sees no older change. Lowering hp alone
        // afterwards is what makes the loss: the step compares the two.
        hero->hp = hero->hpp = c.hp;
        // Cleared for each case so that the hit before it cannot influence this one.
        hero->damagePause = 0;
        hero->hp = c.hp - c.loss;
        hero->step();
        EXPECT_NEAR(hero->hp, c.expected, 1e-9) << "level " << c.level << " from " << c.hp << " loses " << c.loss;
    }
}

TEST_F(ActorsTest, HeroIgnoresLossesWhileComingBackOrOutsideNormalPlay) {
    hero->hpmax = 10;
    struct Case { double normal, y, hp_after; };
    // The depth limit is tested on both sides: at 110 the loss is undone, at 111 it counts. The
    // third case stands deep enough but is outside normal play.
    const Case cases[] = {{1, 110, 10}, {1, 60, 10}, {0, 150, 10}, {1, 111, 9}};
    // At level 6 a loss is taken whole, so the one that counts gives exactly 9.
    controller->level = 6;
    for (const Case& c : cases) {
        hero->hp = hero->hpp = 10;
        hero->damagePause = 0;
        hero->y = c.y;
        controller->normalPlay = c.normal;
        hero->hp = 9;
        hero->step();
        EXPECT_EQ(hero->hp, c.hp_after) << "normal " << c.normal << " depth " << c.y;
    }
    // Gains are taken anywhere.
    controller->normalPlay = 0;
    // Both conditions that cancel a loss hold here, yet the rise from 5 to 9 must stand.
    hero->y = 60;
    hero->hp = hero->hpp = 5;
    hero->hp = 9;
    hero->step();
    EXPECT_EQ(hero->hp, 9);
}

TEST_F(ActorsTest, HealsShowTheGainTimesTen) {
    hero->hpmax = 10;
    struct Case { double from, gain, hp, text; };
    const Case cases[] = {{5, 4, 9, 40}, {9, 1, 10, 10}};  // the bonus capped 9 + 4 at 10 before
    for (const Case& c : cases) {
        hero->hp = hero->hpp = c.from;
        hero->hp = c.from + c.gain;
        hero->step();
        EXPECT_EQ(hero->hp, c.hp);
        auto* t = rt::first<oDamageText>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->txt, "+" + std::to_string(static_cast<int>(c.text)));
        EXPECT_EQ(t->colorUp, 8716222);
        EXPECT_EQ(t->colorDown, 1158474);
        EXPECT_EQ(t->size, 0.5);
        // Removed so that rt::first finds the text of the next heal and not this one.
        rt::destroy(t);
    }
}

TEST_F(ActorsTest, VolleysByFireRateBrainformAdrenalineAndDiagonals) {
    struct Case {
        const char* name;
        double firerate, brainform, adrenaline, diagonals;
        size_t count;
        double speed, damage, reload;
    };
    // Damage 10 per bullet before the fire-rate cut; no critical hits (seeded below to miss).
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 2, 20, 10, 0.4},
        {"fire rate 10", 10, 0, 0, 0, 2, 20, 5, 0.1},
        {"brainform", 0, 1, 0, 0, 4, 30, 10, 0.4},
        {"adrenaline", 0, 0, 1, 0, 2, 80, 10, 0.4},
        {"brainform wins over adrenaline", 0, 1, 1, 0, 4, 30, 10, 0.4},
        {"diagonals", 0, 0, 0, 1, 4, 20, 10, 0.4},
    };
    // The expected numbers follow from s = sin(pi * firerate / 20): damage is scaled by 1 - s / 2
    // and the reload is 0.4 - 0.3 * s. At rate 0 that gives 10 and 0.4; at rate 10, s is 1, which
    // gives 5 and 0.1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_bullets();
        rt::runtime().end_frame();
        controller->abilitiesList = c.diagonals ? std::vector<double>{3} : std::vector<double>{};
        controller->achargeused = c.adrenaline;
        hero->brainform = c.brainform;
        hero->brainformScale = 0;
        // 100 % critical misses: the roll draws below 0.1 only rarely; retry on a critical.
        std::vector<oBullet*> bs;
        // A critical hit multiplies the damage by 1.5 and would break the exact comparison below,
        // so a volley with one is thrown away and fired again. The loop is bounded, so it cannot
        // hang.
        for (int tries = 0; tries < 50; ++tries) {
            clear_bullets();
            make_shoot(*hero, 10, c.firerate);
            bs = bullets();
            bool crit = std::any_of(bs.begin(), bs.end(), [](oBullet* b) { return b->critical != 0; });
            if (!crit) break;
        }
        ASSERT_EQ(bs.size(), c.count);
        // With diagonals the volley has 4 bullets, so main is 2: indices 0 and 1 are the main
        // pair, 2 and 3 the diagonals.
        size_t main = c.count - (c.diagonals ? 2 : 0);
        for (size_t i = 0; i < bs.size(); ++i) {
            // The length of the velocity is compared, not vsped, so the diagonals at 20 degrees
            // meet the same expected speed as the straight bullets.
            double speed = std::hypot(bs[i]->vsped, bs[i]->hsped);
            EXPECT_NEAR(speed, c.speed, 1e-9);
            if (i < main) EXPECT_EQ(bs[i]->damage, c.damage);
            else EXPECT_NEAR(bs[i]->damage, 10, 1.0 + 1e-9);  // the diagonals' own rounding of 9..11
        }
        EXPECT_NEAR(hero->reload, c.reload, 1e-12);
        // The volley itself starts the wait for the next one by setting pause to the full reload.
        EXPECT_EQ(hero->pause, hero->reload);
        if (c.diagonals) {
            EXPECT_NEAR(bs[main]->dir, 20, 1e-12);
            EXPECT_NEAR(bs[main + 1]->dir, -20, 1e-12);
            // Each flies outward on its own side, from the same gun as the outer main bullet.
            EXPECT_EQ(bs[main]->x, bs[0]->x);
            EXPECT_EQ(bs[main + 1]->x, bs[main - 1]->x);
            // The product of sideways speed and offset from the hero is positive on either side
            // only when the bullet moves away from him.
            for (size_t k = main; k < bs.size(); ++k) EXPECT_GT(bs[k]->hsped * (bs[k]->x - hero->x), 0);
        }
    }
}

TEST_F(ActorsTest, FireRateTenHalvesTheDamageButNotTheText) {
    // At fire rate 10 the damage of 100 is cut to 50, while the text keeps the uncut, slightly
    // varied number. Thirty volleys give plenty of non-critical bullets to compare.
    for (int i = 0; i < 30; ++i) make_shoot(*hero, 100, 10);
    for (oBullet* b : bullets()) {
        // The text starts with one character that is not part of the number; substr(1) drops it
        // before the conversion.
        double shown = std::stod(b->damageTxt.substr(1));
        if (b->critical == 0) {
            EXPECT_EQ(b->damage, 50);
            EXPECT_GE(shown, 90);
            EXPECT_LE(shown, 111);
        }
    }
}

TEST_F(ActorsTest, CriticalRateFollowsTheCriticalAbility) {
    struct Case { std::vector<double> abilities; double rate, factor, mark; };
    // Each copy of ability 5 adds 0.1 to the rate, 1.5 to the factor and 1 to the mark, starting
    // from 0.1, 1.5 and 1.
    const Case cases[] = {{{}, 0.1, 1.5, 1}, {{5}, 0.2, 3, 2}, {{5, 5}, 0.3, 4.5, 3}};
    for (const Case& c : cases) {
        controller->abilitiesList = c.abilities;
        int crits = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            // The roll reports a critical hit through mark, so it must be zero before each call.
            // When it stays zero the damage must come back unchanged.
            double mark = 0;
            double d = roll_critical(10, mark);
            if (mark != 0) {
                ++crits;
                EXPECT_EQ(mark, c.mark);
                EXPECT_NEAR(d, 10 * c.factor, 1e-9);
            } else {
                EXPECT_EQ(d, 10);
            }
        }
        // With 4000 rolls the standard deviation at rate 0.3 is about 0.007, so 0.025 leaves room
        // for chance but still tells neighbouring rates, 0.1 apart, from each other.
        EXPECT_NEAR(static_cast<double>(crits) / n, c.rate, 0.025) << c.abilities.size() << " copies";
    }
}

TEST_F(ActorsTest, LaserDealsTheSameDamagePerSecondAtAnyFrameStep) {
    hero->laserdmg = 11;
    hero->laserdur = 3;
    hero->x = 0;
    for (double T : {1.0, 4.0}) {
        set_step(T);
        // Only laser_damage runs in the loop, not the hero's step, so the beam stays on for the
        // whole 10 s although laserdur is 3.
        hero->laser = 2.9;  // the beam is on
        // These belong to the target and are passed by reference. pause carries the wait between
        // pulses from one call to the next, so it has to live outside the loop.
        double hp = 1e6, pause = 0, hit = 0;
        const int steps = static_cast<int>(std::round(60 * 10 / T));  // 10 s of game time
        for (int i = 0; i < steps; ++i) laser_damage(10, 800, 25, hp, pause, hit);
        EXPECT_EQ(hit, 1);
        double per_second = (1e6 - hp) / 10;
        // Five pulses of 11 a second make 55. The tolerance of 1.2 a second is 12 over the 10 s,
        // room for about one pulse more or less at the ends.
        EXPECT_NEAR(per_second, 5 * 11, 1.2) << "T " << T;  // a pulse every 0.2 s
        // Out of the lane: no damage, not marked.
        double hp2 = 100;
        // The target is 40 to the side, beyond the reach of 25. hit still holds 1 from the beam,
        // so the check for 0 proves that a miss writes it back.
        laser_damage(40, 800, 25, hp2, pause, hit);
        EXPECT_EQ(hp2, 100);
        EXPECT_EQ(hit, 0);
    }
    // A target behind the hero is in the beam too.
    set_step(1);
    // With pause at zero the first call strikes at once: 100 - 11 = 89.
    double hp = 100, pause = 0, hit = 0;
    laser_damage(0, -50, 25, hp, pause, hit);
    EXPECT_EQ(hp, 89);
}

TEST_F(ActorsTest, SwipeUpDuringBrainformKeepsTheLaserCharge) {
    controller->normalPlay = 1;
    hero->laserdmg = 11;
    hero->lasercharge = 1;
    hero->brainform = 3;
    hero->brainformdur = 6;
    controller->swipeup = 1;
    hero->step();
    EXPECT_EQ(hero->laser, 0);
    EXPECT_EQ(hero->lasercharge, 1);
    // The swipe and the charge are both still set, so ending the brainform is enough for the next
    // step to fire the laser and spend the charge.
    hero->brainform = 0;
    hero->step();
    EXPECT_EQ(hero->laser, 3.75);
    EXPECT_EQ(hero->lasercharge, 0);
}

TEST_F(ActorsTest, ADueRocketWaitsForATarget) {
    controller->normalPlay = 1;
    hero->rocketreload = 2;
    hero->rocketdamage = 7;
    // A long pause keeps the ordinary volleys out of this step.
    hero->pause = 100;
    hero->step();
    EXPECT_EQ(rt::count<oHomingMissile>(), 0);
    // The wait is not started again when no target is found, so the rocket stays due and can leave
    // as soon as one appears.
    EXPECT_LE(hero->rocketpause, 0);
}

TEST_F(ActorsTest, DeathAtZeroAndReturnFromBehindTheCameraAfterTheRun) {
    controller->normalPlay = 1;
    controller->play = 1;
    controller->level = 6;
    hero->hp = hero->hpp = 1;
    // The loss of 2 is whole at level 6 but halved to 1 because the uncut remainder is under 20 %.
    // That leaves exactly 0, which must already count as death.
    hero->hp = -1;
    hero->step();
    EXPECT_EQ(hero->died, 1);
    EXPECT_EQ(controller->rewarded, 1);
    controller->play = 0;
    controller->normalPlay = 0;
    // The return takes many frames; the limit turns a hero who never comes back into a failed
    // check instead of an endless loop.
    int n = 0;
    while (hero->died != 0 && n++ < 2000) frames(1);
    EXPECT_EQ(hero->died, 0);
    EXPECT_EQ(hero->hp, hero->hpmax);
    EXPECT_LT(hero->y, 150);
}

TEST_F(ActorsTest, WoundStagesFollowTheHitPointRatio) {
    struct Case { double hp, wounds; };
    // The cases fit one stage for each tenth begun, less one: 8.5 of 10 has lost 1.5 tenths,
    // rounded up to 2, so stage 1. Full hit points give -1, and 0 is held at 8 where the rule
    // would give 9.
    const Case cases[] = {{10, -1}, {9.5, 0}, {9, 0}, {8.5, 1}, {5, 4}, {2.5, 7}, {1.9, 8}, {0, 8}};
    for (const Case& c : cases) EXPECT_EQ(hero_wounds(c.hp, 10), c.wounds) << c.hp;
}

namespace {
// A story boss stands in with the body alone: make_shoot only asks its ancestry.
struct TestStoryBoss : oPot {
    static constexpr KindId kind = KindId::oBossMother;
};
}  // namespace

TEST_F(ActorsTest, StoryBossesAndMatesFireTheirOwnVolleys) {
    rt::runtime().register_class<TestStoryBoss>();
    auto* boss = rt::create<TestStoryBoss>(30, 900);
    boss->drawy = 900;
    // At fire rate 1 the damage is 10 * (1 - 0.156 / 2), about 9.2, floored to 9. A boss's damage
    // has no random spread, so it can be compared exactly.
    make_shoot(*boss, 10, 1);
    auto bs = bullets();
    ASSERT_EQ(bs.size(), 2u);
    for (oBullet* b : bs) {
        EXPECT_EQ(b->vsped, -10);  // toward the camera
        EXPECT_EQ(b->my, 0);
        EXPECT_EQ(b->model, 93);
        EXPECT_EQ(b->color, 255);
        EXPECT_EQ(b->y, 875);
        EXPECT_EQ(b->analDamageEvent, 38);
        EXPECT_EQ(b->critical, 0);
        EXPECT_EQ(b->damage, std::floor(10 * (1 - std::sin(std::numbers::pi / 20) / 2)));
    }
    clear_bullets();
    // A mate (fire rate 5) never rolls a critical hit.
    auto* mate = rt::create<oAlly>(60, 150);
    // At the hero's base rate of 0.1, forty volleys would very likely contain a critical hit, so
    // finding none is meaningful. The damage is 10 * (1 - 0.707 / 2), about 6.5, floored to 6.
    for (int i = 0; i < 40; ++i) make_shoot(*mate, 10, 5);
    for (oBullet* b : bullets()) {
        EXPECT_EQ(b->critical, 0);
        EXPECT_EQ(b->damage, std::floor(10 * (1 - std::sin(std::numbers::pi / 4) / 2)));
        EXPECT_EQ(b->my, 1);
    }
    EXPECT_NEAR(mate->reload, 0.4 - 0.3 * std::sin(std::numbers::pi / 4), 1e-12);
}

TEST_F(ActorsTest, ShieldBySwipeDownAndBrainformWithItsMusicSwap) {
    controller->normalPlay = 1;
    controller->play = 1;
    hero->pause = 100;  // no volley in the way
    hero->shieldcharge = 1;
    controller->swipedown = 1;
    // The result is dropped on purpose: the call marks the voices already playing as seen, so the
    // next one counts only what the step starts.
    new_sounds();
    hero->step();
    EXPECT_EQ(hero->shield, 2.5);
    EXPECT_EQ(hero->shieldcharge, 0);
    EXPECT_EQ(new_sounds().count(33), 1u);
    // Left set, the swipe would still be there for the brainform steps below.
    controller->swipedown = 0;

    audio::Play loop;
    loop.loop = true;
    controller->gameMusic[0] = 107;
    controller->music = audio::play(107, loop);
    audio::update(1.5);  // 1.5 s into the game music
    hero->brainformdur = 6;
    // This flag makes the next step begin the brainform, which lasts brainformdur and swaps the
    // music voice held by the controller.
    hero->brainformLoading = 1;
    hero->step();
    EXPECT_EQ(hero->brainform, 6);
    EXPECT_EQ(audio::voice_sound(static_cast<audio::Voice>(controller->music)), audio::sound_by_name("musicBrainform"));
    // The place in the game music is kept so that the track can go on from there later.
    EXPECT_NEAR(controller->musicPositionWas, 1.5, 1e-6);
    hero->step();
    EXPECT_LE(hero->shield, 1);  // brainform cuts the shield to a second
    // Less than one step of 1/60 s, so the brainform runs out in this step and must end at exactly
    // 0, not below.
    hero->brainform = 0.001;
    hero->step();
    EXPECT_EQ(hero->brainform, 0);
    EXPECT_EQ(hero->drawJet, 1);
    EXPECT_EQ(audio::voice_sound(static_cast<audio::Voice>(controller->music)), 107);
    // No audio::update has run since the swap, so the restored track must stand exactly at the
    // saved 1.5 s rather than at its start.
    EXPECT_NEAR(audio::position(static_cast<audio::Voice>(controller->music)), 1.5, 1e-6);
}
