// Popcorn, golden corn, bonuses, the formation reward and the mates, played headless.

#include "fixture.hpp"

#include "gameplay/abilities.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/oVtext.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/run_control.hpp"

#include <cmath>

namespace {

// Counts the voices now playing the named sound, so overlapping copies add up.
int voices_of(const char* name) {
    const int s = audio::sound_by_name(name);
    int n = 0;
    for (const auto& v : audio::voices())
        if (v.sound == s) n += 1;
    return n;
}

// create takes only x and y, so the height is set afterwards. The runtime keeps the piece, and
// tests remove it with rt::destroy.
oPopcorn* drop_at(double x, double y, double z) {
    auto* p = rt::create<oPopcorn>(x, y);
    p->z = z;
    return p;
}

double sum_values() {
    double s = 0;
    rt::for_each<oPopcorn>([&](oPopcorn& p) { s += p.value; });
    return s;
}

}  // namespace

// Adds nothing to RunTest; it only groups these tests under their own name.
class PickupTest : public RunTest {};

TEST_F(PickupTest, TenPiecesAtTheHeroPayAtOnceWithOneSound) {
    oController& c = in_play();
    global.SECURE_MONEY = global.SECURE_SCORES = 0;
    create_popcorn(10, hero().x, hero().y, 60);
    ASSERT_EQ(rt::count<oPopcorn>(), 10);
    // Summed now because the pieces are gone once they have paid.
    const double worth = sum_values();
    // Each piece is worth the budget / 173, rounded down or up.
    rt::for_each<oPopcorn>([&](oPopcorn& p) {
        // With a budget of 1000, for instance, 1000 / 173 is about 5.78, so a piece would be worth
        // 5 or 6.
        EXPECT_TRUE(p.value == std::floor(c.popcornLeftFull / 173) || p.value == std::ceil(c.popcornLeftFull / 173));
    });
    frames(22);
    EXPECT_EQ(rt::count<oPopcorn>(), 10) << "the flight takes 22.5 ticks";
    EXPECT_EQ(global.SECURE_MONEY, 0);
    frame();
    EXPECT_EQ(rt::count<oPopcorn>(), 0);
    EXPECT_EQ(global.SECURE_MONEY, worth);
    EXPECT_EQ(global.SECURE_SCORES, worth);
    // All ten pay in the same frame, yet share a single voice.
    EXPECT_EQ(voices_of("sndPickUp"), 1);
    EXPECT_NEAR(c.popcornpitch, 1.4, 1e-9);
    // A second without a pickup starts the chain again.
    frames(62);
    EXPECT_EQ(c.popcornpitch, 1);
}

TEST_F(PickupTest, APieceOnItsWayWhenTheHeroDiesIsLost) {
    in_play();
    global.SECURE_MONEY = global.SECURE_SCORES = 0;
    create_popcorn(10, hero().x, hero().y, 60);
    // Ten frames leave the pieces in mid-flight, and the 30 after the death go well past the 22.5
    // ticks at which they would have paid.
    frames(10);
    death();
    frames(30);
    EXPECT_EQ(rt::count<oPopcorn>(), 0);
    EXPECT_EQ(global.SECURE_MONEY, 0);
    EXPECT_EQ(global.SECURE_SCORES, 0);
}

TEST_F(PickupTest, MagnetReachGrowsWithTheUpgrade) {
    in_play();
    // Each pair brackets the reach from one unit either side: 60 without the upgrade, 240 at a
    // force of 10.
    struct Case { double magnet, gap; bool caught; } cases[] = {
        {0, 59, true}, {0, 61, false}, {10, 239, true}, {10, 241, false},
    };
    for (const Case& k : cases) {
        hero().magnetForce = k.magnet;
        // With no forward speed and no vertical drift, the gap under test is the one set here.
        // Calling step() directly also leaves the rest of the world alone.
        global.fspeed = 0;
        auto* p = drop_at(hero().x + k.gap, hero().y, 12.1);
        p->mz = 0;  // lie still on the floor
        p->step();
        EXPECT_EQ(p->suck == 1, k.caught) << k.magnet << " " << k.gap;
        rt::destroy(p);
    }
}

TEST_F(PickupTest, PiecesPerChargeAtUnitStep) {
    // Shield 100 pieces, laser 80, brainform 112, and 223 / 445 with one or two Popcorn x2.
    oController& c = start();
    global.SECURE_UPGRADES.assign(7, 0);
    // Entry 6 is the ownership of brainform; without it that charge would stay at 0 and the loop
    // would run to its limit.
    global.SECURE_UPGRADES[6] = 1;
    // The brainform counts fit 0.009 per piece, halved by each copy: 111 pieces give 0.999 and the
    // 112th passes 1; at 0.0045 it takes 223, at 0.00225 it takes 445.
    struct Case { int copies; double oHero::*charge; int pieces; } cases[] = {
        {0, &oHero::shieldcharge, 100}, {0, &oHero::lasercharge, 80}, {0, &oHero::brainformLoading, 112},
        {1, &oHero::brainformLoading, 223}, {2, &oHero::brainformLoading, 445},
    };
    for (const Case& k : cases) {
        c.abilitiesList.assign(k.copies, 7);
        oHero& h = hero();
        h.shieldcharge = h.lasercharge = h.brainformLoading = 0;
        int n = 0;
        // The tolerance absorbs rounding: a hundred additions of 0.01 may end a hair below 1 and
        // would then ask for a 101st piece.
        while (h.*k.charge < 1 - 1e-9 && n < 1000) {
            charge_from_popcorn(h, &c, 1);
            n += 1;
        }
        EXPECT_EQ(n, k.pieces) << k.copies;
    }
}

TEST_F(PickupTest, ChargesStopWhileCornedOrInUseAndBrainformWaitsForOwnership) {
    oController& c = start();
    oHero& h = hero();
    global.SECURE_UPGRADES.assign(7, 0);
    // While the corned timer is above 0 no charge may grow, so the sum of all three stays 0.
    h.disrupted = 1;
    charge_from_popcorn(h, &c, 1);
    EXPECT_EQ(h.shieldcharge + h.lasercharge + h.brainformLoading, 0);
    h.disrupted = 0;
    // An active shield or laser blocks its own charge, and the all-zero upgrades block brainform.
    h.shield = 2;
    h.laser = 1;
    charge_from_popcorn(h, &c, 1);
    EXPECT_EQ(h.shieldcharge, 0);
    EXPECT_EQ(h.lasercharge, 0);
    EXPECT_EQ(h.brainformLoading, 0) << "brainform not owned";
}

TEST_F(PickupTest, ACornedStateThatIsOverChargesAgain) {
    oController& c = start();
    oHero& h = hero();
    // The corned timer keeps falling below 0 once the state is over: only above 0 is it on.
    for (double left : {-0.5, -1.0 / 60}) {
        h.shieldcharge = h.lasercharge = 0;
        h.shield = h.laser = 0;
        h.disrupted = left;
        charge_from_popcorn(h, &c, 1);
        EXPECT_DOUBLE_EQ(h.shieldcharge, 0.01) << left;
        EXPECT_DOUBLE_EQ(h.lasercharge, 0.0125) << left;
    }
}

namespace {
// Stands in for the boss hit point reader and reports 0 for whatever instance it gets, which makes
// any boss count as dying.
double boss_at_zero(rt::Instance&) { return 0; }
}  // namespace

TEST_F(PickupTest, BrainformHeldShortOfFullOnlyAtALevelsEnd) {
    oController& c = start();
    oHero& h = hero();
    global.SECURE_UPGRADES.assign(7, 0);
    global.SECURE_UPGRADES[6] = 1;
    struct Case { double endOfLevel; bool dying_boss; double expected; } cases[] = {
        {0, false, 1}, {1, false, 0.95}, {0, true, 0.95},
    };
    for (const Case& k : cases) {
        c.endOfLevel = k.endOfLevel;
        c.boss = 0;
        boss_hp_reader() = boss_at_zero;
        // The controller refers to the boss by instance id stored as a double, so a boss must
        // really exist for the third case.
        if (k.dying_boss) c.boss = static_cast<double>(rt::runtime().create(0, 900, static_cast<int>(KindId::oBoss))->id());
        // One more piece would pass 1. Normally the charge stops at 1, but at a level's end it is
        // pulled down to 0.95, below where it started.
        h.brainformLoading = 0.999;
        charge_from_popcorn(h, &c, 1);
        EXPECT_DOUBLE_EQ(h.brainformLoading, k.expected) << k.endOfLevel << k.dying_boss;
    }
    // The reader is shared state, so leaving it set would make bosses in later tests read 0 hit
    // points.
    boss_hp_reader() = nullptr;
}

TEST_F(PickupTest, PiecesBounceOffTheFloorAndTheWalls) {
    oController& c = in_play();
    global.fspeed = 0;
    // Starting at 13 with a speed of -5 carries the piece through the floor; it must be put back
    // at 12.1 and sent upwards.
    oPopcorn* p = drop_at(0, 900, 13);
    p->vsped = -5;
    p->step();
    EXPECT_DOUBLE_EQ(p->z, 12.1);
    EXPECT_GT(p->vsped, 0);
    // Beyond the side limit an outward speed of 3 turns round and keeps 60 percent: 3 * -0.6 =
    // -1.8.
    oPopcorn* w = drop_at(c.pamp + 15, 900, 200);
    w->hsped = 3;
    w->step();
    EXPECT_DOUBLE_EQ(w->hsped, -1.8);
    // Behind the camera a piece is lost.
    oPopcorn* gone = drop_at(0, -1, 200);
    gone->step();
    EXPECT_FALSE(gone->alive());
}

TEST_F(PickupTest, GoldenCornFloatsAndTheLastOneGoneEndsTheLevel) {
    oController& c = in_play();
    global.SECURE_LEVEL = 8;
    c.endOfLevel = 1;
    auto* a = rt::create<oGoldenCorn>(0, 900);
    auto* b = rt::create<oGoldenCorn>(0, 900);
    a->z = b->z = 40;
    a->vsped = b->vsped = 0;
    global.fspeed = 0;
    a->step();
    EXPECT_GT(a->vsped, 0) << "lift below its float height";
    // The other golden corn still exists, so the level must not advance yet.
    rt::destroy(a);
    EXPECT_EQ(global.SECURE_LEVEL, 8);
    // The last one lost behind the camera ends the level as if collected.
    b->y = -5;
    b->step();
    EXPECT_EQ(global.SECURE_LEVEL, 9);
    EXPECT_EQ(ui().page, PAGE_SCORES);
    EXPECT_EQ(c.endOfLevel, 0);
    EXPECT_EQ(c.play, 1);
}

TEST_F(PickupTest, CollectedGoldenCornAddsNothing) {
    in_play();
    // The balances are taken before the pickup, since only a change in them would matter.
    const double corn = global.SECURE_DONAT, money = global.SECURE_MONEY;
    auto* g = rt::create<oGoldenCorn>(hero().x, hero().y);
    g->z = 50;
    // The id is kept because the pointer must not be used once the corn has been removed; looking
    // the id up then gives null.
    const auto id = g->id();
    rt::create<oGoldenCorn>(0, 3000)->z = 50;  // one more on the road: the level goes on
    frames(25);
    EXPECT_EQ(rt::runtime().find(id), nullptr);
    EXPECT_EQ(global.SECURE_DONAT, corn);
    EXPECT_EQ(global.SECURE_MONEY, money);
}

TEST_F(PickupTest, BonusKindsActOnTouch) {
    oController& c = in_play();
    oHero& h = hero();
    // Each row differs from the baseline of 3, 5, 0, 0 in at most one column, so a bonus acting on
    // the wrong value fails. Healing gives 4, and BONUS_SONIC touches none of these fields.
    struct Case { double kind; double firerate, hp, laser, shield; } cases[] = {
        {BONUS_FIRE_RATE, 4, 5, 0, 0}, {BONUS_LASER, 3, 5, 1, 0}, {BONUS_SHIELD, 3, 5, 0, 1},
        {BONUS_HEAL, 3, 9, 0, 0}, {BONUS_SONIC, 3, 5, 0, 0},
    };
    for (const Case& k : cases) {
        h.firerate = 3;
        h.hp = h.hpp = 5;
        h.hpmax = 10;
        h.lasercharge = h.shieldcharge = 0;
        oBonus* b = spawn_bonus(h.x, h.y + 10, k.kind);
        const auto id = b->id();
        EXPECT_EQ(c.bonuslist.size(), 1u);
        // The effect comes on the step of the touch, while the bonus itself stays for its
        // animation: 0.25 s is 15 frames, and 20 are allowed below.
        b->step();
        EXPECT_GT(b->picked, 0);
        EXPECT_EQ(h.firerate, k.firerate) << k.kind;
        EXPECT_EQ(h.hp, k.hp) << k.kind;
        EXPECT_EQ(h.lasercharge, k.laser) << k.kind;
        EXPECT_EQ(h.shieldcharge, k.shield) << k.kind;
        frames(20);  // the 0.25 s pickup animation
        EXPECT_EQ(rt::runtime().find(id), nullptr);
        EXPECT_TRUE(c.bonuslist.empty()) << "its entry leaves bonuslist";
    }
}

TEST_F(PickupTest, BonusCapsAtTheirTop) {
    in_play();
    oHero& h = hero();
    // Both values start at their top, so any gain at all would show.
    h.firerate = 10;
    h.hp = h.hpmax = 10;
    for (double kind : {BONUS_FIRE_RATE, BONUS_HEAL}) {
        oBonus* b = spawn_bonus(h.x, h.y + 10, kind);
        b->step();
        rt::destroy(b);
    }
    EXPECT_EQ(h.firerate, 10);
    EXPECT_EQ(h.hp, 10);
    EXPECT_EQ(h.healEffect, 1) << "it still flashes";
}

TEST_F(PickupTest, BonusesSlideOffEachOtherAndLeaveBehindTheCamera) {
    oController& c = in_play();
    oBonus* a = spawn_bonus(100, 2000, BONUS_LASER);
    oBonus* b = spawn_bonus(100, 2000, BONUS_SHIELD);
    // Two bonuses dropped on the same spot end up one diameter apart, the first one ahead, so
    // their circles just touch.
    EXPECT_EQ(a->y - b->y, 2 * a->R);
    EXPECT_EQ(b->frTex, c.bonusFrTex[2]);
    EXPECT_EQ(b->col, c.bonusColors[2]);
    // This one starts just 10 ahead of the camera edge, so ten frames of road movement lose it
    // while the two at 2000 remain.
    oBonus* m = spawn_bonus(-100, 10, BONUS_MATE, 1);
    EXPECT_EQ(m->col, 11262720);
    EXPECT_EQ(m->frTex, 5);
    EXPECT_EQ(c.bonuslist.size(), 3u);
    const auto id = m->id();
    frames(10);
    EXPECT_EQ(rt::runtime().find(id), nullptr);
    EXPECT_EQ(c.bonuslist.size(), 2u);
}

TEST_F(PickupTest, MateBonusBringsAMateFromBehindTheCamera) {
    in_play();
    oHero& h = hero();
    // Each bonus is destroyed right after its step, so it cannot act again in the second round.
    for (int i = 0; i < 2; ++i) {
        oBonus* b = spawn_bonus(h.x, h.y + 10, BONUS_MATE, 0);
        b->step();
        rt::destroy(b);
    }
    ASSERT_EQ(rt::count<oMate>(), 2) << "a second copy joins";
    oMate* m = rt::first<oMate>();
    EXPECT_LT(m->y, 0);
    // Something to aim at beside the road: a mate straight behind the hero is held back by it.
    rt::runtime().create(150, 900, static_cast<int>(KindId::oEnemy));
    frames(300);
    EXPECT_NEAR(m->y, 200, 25) << "it flies 50 ahead of the hero";
}

TEST_F(PickupTest, FormationRewardBurstsIntoTenPieces) {
    oController& c = in_play();
    // The reward bursts after 2.5 s, or after 0.5 s when a dialog is open.
    struct Case { double dialog; int frames_to_burst; } cases[] = {{0, 150}, {1, 30}};
    for (const Case& k : cases) {
        // Pieces from the previous case would otherwise spoil the count of 10.
        rt::for_each<oPopcorn>([](oPopcorn& p) { rt::destroy(&p); });
        c.dialog = k.dialog;
        create_vtext(0, 0, 400, 100);
        // Checking two frames before and two after allows for a little rounding in the timer.
        frames(k.frames_to_burst - 2);
        EXPECT_EQ(rt::count<oVtext>(), 1) << k.dialog;
        EXPECT_EQ(rt::count<oPopcorn>(), 0);
        frames(4);
        EXPECT_EQ(rt::count<oVtext>(), 0) << k.dialog;
        EXPECT_EQ(rt::count<oPopcorn>(), 10);
    }
}

TEST_F(PickupTest, MateAimLeadsItsTarget) {
    // The lead fits dx times distance / 20. In the first row 200 / 20 = 10 steps at 2 give 20; in
    // the second the distance is 0, so there is no lead; in the third 190 + 20 * 3 = 250 is held
    // to 200.
    struct Case { double ex, ey, dx, my, aim; } cases[] = {
        {0, 400, 2, 200, 20}, {100, 200, 5, 200, 100}, {190, 600, 3, 200, 200}, {-190, 600, -3, 200, -200},
    };
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(mate_aim(k.ex, k.ey, k.dx, k.my, 200), k.aim);
}

TEST_F(PickupTest, MateBehindTheHeroHoldsFire) {
    oController& c = in_play();
    c.normalPlay = 1;
    auto* m = rt::create<oMate>(0, 100);
    rt::runtime().create(0, 900, static_cast<int>(KindId::oEnemy));
    m->pause = 0;
    // Only the change in the count matters, so bullets already in the air do no harm.
    const int before = rt::count<oBullet>();
    m->step();
    EXPECT_EQ(rt::count<oBullet>(), before) << "behind the hero it holds fire";
    m->y = 190;
    // The pause is cleared again so that only the new position can explain the volley.
    m->pause = 0;
    m->step();
    EXPECT_GT(rt::count<oBullet>(), before) << "ahead of it the volley goes";
}

TEST_F(PickupTest, MatesKeepTheirDistanceAndDieAtZero) {
    in_play();
    auto* a = rt::create<oMate>(-10, 300);
    auto* b = rt::create<oMate>(0, 300);
    // Only b steps, yet the pair, 10 apart before, must end exactly touching.
    b->step();
    EXPECT_NEAR(std::hypot(a->x - b->x, a->y - b->y), a->R + b->R, 1e-9);
    a->hp = 0;
    // Zero hit points alone do not remove a mate: at 0.2 the flash still keeps it, at 0.1 it goes.
    a->damaged = 0.2;
    a->step();
    EXPECT_TRUE(a->alive()) << "the hit flash runs half out first";
    a->damaged = 0.1;
    a->step();
    EXPECT_FALSE(a->alive());
}

TEST_F(PickupTest, ALevelStartsWithEmptyCharges) {
    start();
    hero().shieldcharge = hero().lasercharge = hero().brainformLoading = 0.7;
    play_button();
    EXPECT_EQ(hero().shieldcharge + hero().lasercharge + hero().brainformLoading, 0);
}
