// The roulette's draw, has_ability, and the adrenaline slow motion, played headless.

#include "fixture.hpp"

#include "core/ability_icons.hpp"
#include "core/formulas.hpp"
#include "core/tables.hpp"
#include "core/text/text_tables.hpp"
#include "core/text/format.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/lab_values.hpp"
#include "gameplay/run_control.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A watched obstacle that stands still but reads as closing in on the hero at 10 a tick, so
// the threat lasts exactly as long as the test keeps it. (The hero's volleys keep the real
// bullets.)
struct TestBullet : oObstacle {
    // Shares the kind of oObstacle, so the reader that the fixture sets for that kind receives
    // these bullets.
    static constexpr KindId kind = KindId::oObstacle;
    void create() override {
        // The base create runs first so that the values below win over whatever it sets.
        oObstacle::create();
        R = 5;
        hp = 1;
        atrigger = 1;
    }
    // Replaces the obstacle's own step, so the bullet stays where bullet_ahead put it.
    void step() override {}
};

// The second pair of coordinates is the earlier position. It lies 10 * global.T further off, so
// the distance covered shrinks along with time and the speed stays 10 a tick: at T = 0.5 the
// bullet seems to have moved 5. The cast is unchecked, so an oObstacle that reaches this reader
// must be a TestBullet.
bool closing_reader(const rt::Instance& i, ThreatView& v) {
    const auto& b = static_cast<const TestBullet&>(i);
    v = {b.x, b.y, b.x, b.y + 10 * global.T, b.R, b.hp, b.vsped, b.atrigger != 0};
    return true;
}

}  // namespace

// Gives a test full control of the danger on the road: the fixture registers TestBullet and its
// reader, armed() clears the road and fills the charges, and bullet_ahead() places a threat that
// lasts until it is destroyed.
class AbilityTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        rt::runtime().register_class<TestBullet>();
        set_threat_reader(KindId::oObstacle, closing_reader);
    }
    void TearDown() override {
        // Undone in reverse order: the reader goes before the base fixture takes the run down.
        clear_threat_readers();
        RunTest::TearDown();
    }
    // In play with the ADRENALINE level and full charges.
    oController& armed(double level) {
        // After clear_instances() a test has to call armed() again for a fresh controller instead
        // of keeping the old reference, as the loops below do.
        oController& c = in_play();
        // The director sends nothing more: the test's instance is the only threat.
        c.spawnpause = 1e9;
        // Pausing the spawns does not remove enemies that are already there, so these are
        // destroyed.
        rt::for_each<oEnemy>([](oEnemy& e) { rt::destroy(&e); });
        c.adrenaline = level;
        c.acharges = level;
        return c;
    }
    TestBullet* bullet_ahead(double dx = 0) {
        // Placed 60 further along y than the hero, the side from which the reader lets it close
        // in; dx moves it sideways.
        return rt::create<TestBullet>(hero().x + dx, hero().y + 60);
    }
};

TEST_F(AbilityTest, DrawsNeverRepeatTheSingleAbilities) {
    oController& c = start();
    // These seven ids may appear once in a draw of three; 0, 4, 7 and 9 may repeat.
    const std::vector<double> single = {1, 2, 3, 5, 6, 8, 10};
    bool three_nines = false;
    // Fixed seeds make a failure repeatable. The 4000 draws must also include one with three
    // copies of id 9, which shows that repeats are not barred too widely.
    for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
        sys::random_set_seed(seed);
        choose_abilities();
        ASSERT_EQ(c.abilitiesListSpin.size(), 3u);
        for (double id : c.abilitiesListSpin) {
            ASSERT_TRUE(id >= 0 && id <= 10 && id == std::floor(id)) << id;
            if (std::find(single.begin(), single.end(), id) != single.end())
                ASSERT_EQ(std::count(c.abilitiesListSpin.begin(), c.abilitiesListSpin.end(), id), 1) << seed;
        }
        if (std::count(c.abilitiesListSpin.begin(), c.abilitiesListSpin.end(), 9.0) == 3) three_nines = true;
    }
    EXPECT_TRUE(three_nines) << "three copies of HP boost can be dealt";
}

TEST_F(AbilityTest, HasAbilityCountsCopies) {
    oController& c = start();
    c.abilitiesList = {9, 9, 9, 4};
    EXPECT_EQ(has_ability(9), 3);
    EXPECT_EQ(has_ability(4), 1);
    EXPECT_EQ(has_ability(10), 0);
    // 12 lies outside the ids 0 to 10 that the draw deals, and must simply count as 0.
    EXPECT_EQ(has_ability(12), 0);
}

TEST_F(AbilityTest, TheDrawOpensTheRouletteAndWinsNothingYet) {
    oController& c = start();
    c.abilitiesList = {3};
    choose_abilities();
    EXPECT_EQ(ui().abilitiesRoulette, 1);
    EXPECT_EQ(c.abilitiesList, std::vector<double>{3}) << "only the roulette's payout changes the list";
}

TEST_F(AbilityTest, ShortThreatIsFreeLongerOneCostsOneCharge) {
    // At 60 frames a second these threats last 0.3, 0.5 and 1.33 seconds. The first ends before a
    // charge is spent, and the last outlasts the one-second limit without costing a second charge.
    struct Case { int frames; double charges_left; } cases[] = {{18, 2}, {30, 1}, {80, 1}};
    for (const Case& k : cases) {
        oController& c = armed(2);
        TestBullet* b = bullet_ahead();
        double lowest = 1, longest = 0;
        for (int i = 0; i < k.frames; ++i) {
            frame();
            lowest = std::min(lowest, global.SLOMO);
            longest = std::max(longest, c.adrenalinetime);
        }
        rt::destroy(b);
        // Gives the game time to return to full speed. Even after the longest threat this makes 80
        // + 200 = 280 frames, fewer than the 600 or so that a refill takes, so a spent charge is
        // still missing when counted.
        frames(200);
        EXPECT_LT(lowest, 0.99) << k.frames << ": the game slows";
        EXPECT_EQ(c.acharges, k.charges_left) << k.frames;
        // The slack is one frame of 1/60 second, by which the timer may overrun the limit.
        EXPECT_LE(longest, 1 + 1.0 / 60) << "an episode lasts at most a real second";
        EXPECT_GT(global.SLOMO, 0.99);
        EXPECT_EQ(c.achargeused, 0);
        rt::runtime().clear_instances();
    }
}

TEST_F(AbilityTest, UnarmedDeadOrFarInstancesAreNoThreat) {
    oController& c = armed(1);
    TestBullet* b = bullet_ahead();
    // Each of the three instances lacks one thing that makes a threat: here the trigger, then the
    // hit points, then a place in the hero's path. The 40 frames exceed the 30 that cost a charge
    // in the test above.
    b->atrigger = 0;
    TestBullet* d = bullet_ahead();
    d->hp = 0;
    bullet_ahead(300);  // beside the road, out of the hero's way
    frames(40);
    EXPECT_EQ(c.acharges, 1);
    EXPECT_EQ(global.SLOMO, 1);
}

TEST_F(AbilityTest, NoChargeNoSlowMotion) {
    oController& c = armed(1);
    // The upgrade level stays 1, so the missing charge alone must keep the game at full speed. 40
    // frames are too few for a refill.
    c.acharges = 0;
    bullet_ahead();
    frames(40);
    EXPECT_EQ(global.SLOMO, 1);
}

TEST_F(AbilityTest, SlowMotionDepthFollowsTheUpgrade) {
    // With a threat held, SLOMO settles at 1 - (0.4 + 0.1 level).
    struct Case { double level, slomo; } cases[] = {{1, 0.5}, {3, 0.3}, {5, 0.1}};
    for (const Case& k : cases) {
        oController& c = armed(k.level);
        bullet_ahead();
        c.normalPlay = 1;
        // The rule is called below without frame(), so the time steps are set by hand.
        global.T = global.TA = 1;
        for (int i = 0; i < 400; ++i) {
            // Holding the episode timer at 0 keeps it from reaching its one-second end, so SLOMO
            // can settle. At level 3 it comes to rest at 1 - (0.4 + 0.3) = 0.3, and adrenalineFov
            // at 0.7.
            c.adrenalinetime = 0;
            adrenaline_rule(c);
        }
        EXPECT_NEAR(global.SLOMO, k.slomo, 1e-6) << k.level;
        EXPECT_NEAR(c.adrenalineFov, 1 - k.slomo, 1e-6);
        rt::runtime().clear_instances();
        // SLOMO is a global and outlives the cleared instances, so it is set back for the next
        // level.
        global.SLOMO = 1;
    }
}

TEST_F(AbilityTest, ChargeRefillsInTenSecondsOrFasterWithInfiniteAdrenaline) {
    // Without id 10 the range of 595 to 605 frames is about 10 seconds at 60 a second. One copy
    // cuts that to 53 to 57 frames, a little under a second.
    struct Case { double copies; int lo, hi; } cases[] = {{0, 595, 605}, {1, 53, 57}};
    for (const Case& k : cases) {
        oController& c = armed(1);
        c.acharges = 0;
        c.acharge = 0;
        c.abilitiesList.assign(static_cast<std::size_t>(k.copies), 10);
        int n = 0;
        // The bound ends the loop when no charge arrives; n is then 1000, above hi, and the test
        // fails instead of hanging.
        while (c.acharges == 0 && n < 1000) {
            frame();
            n += 1;
        }
        EXPECT_GE(n, k.lo) << k.copies;
        EXPECT_LE(n, k.hi) << k.copies;
        // The progress is used up by the new charge, with no remainder carried over.
        EXPECT_EQ(c.acharge, 0);
        rt::runtime().clear_instances();
    }
}

TEST_F(AbilityTest, VisitOrderDoesNotChangeTheOutcome) {
    // The same road, created in every order: two threats and a decoy beside the road.
    const std::vector<std::vector<double>> orders = {{0, 10, 300}, {300, 10, 0}, {10, 300, 0}};
    std::vector<std::array<double, 3>> outcomes;
    for (const auto& order : orders) {
        oController& c = armed(3);
        // The same seed in each run leaves the order of creation as the one thing that differs.
        sys::random_set_seed(11);
        for (double dx : order) bullet_ahead(dx);
        frames(45);
        outcomes.push_back({c.acharges, global.SLOMO, c.adrenalinetime});
        rt::runtime().clear_instances();
        global.SLOMO = 1;
    }
    for (const auto& o : outcomes) {
        // Compared as exact doubles, so even a rounding difference caused by the visiting order
        // would show.
        EXPECT_EQ(o, outcomes[0]);
    }
    EXPECT_EQ(outcomes[0][0], 2) << "at most one charge per episode";
}

TEST_F(AbilityTest, AnotherTriggerWaitsForTheWatchedRoad) {
    oController& c = armed(1);
    // Asks for slow motion without a bullet. The request must stay pending while the hit flash
    // lasts; the first watched frame uses it up and SLOMO drops.
    c.anotherAdrenalineTrigger = 1;
    hero().damaged = 0.5;  // a hit flash: the road is not watched
    frame();
    EXPECT_EQ(c.anotherAdrenalineTrigger, 1);
    hero().damaged = 0;
    frame();
    EXPECT_EQ(c.anotherAdrenalineTrigger, 0);
    EXPECT_LT(global.SLOMO, 1);
}

TEST_F(AbilityTest, HeldFrameCountsAsNoMotion) {
    oHero h;
    h.x = 0;
    h.y = 150;
    h.R = 25;
    // 350 from the hero, having come from 600 to 500. With time held at 0 that step must not be
    // read as speed; with 1 it means 100 a tick, which covers the 350 in 3.5 ticks.
    ThreatView far{0, 500, 0, 600, 5, 1, 0, true};
    // 20 from the hero, inside the joined radii of 25 + 5 = 30, so it is a threat even while time
    // is held.
    ThreatView touching{0, 170, 0, 300, 5, 1, 0, true};
    EXPECT_FALSE(is_threat(far, h, 20, 0));
    EXPECT_TRUE(is_threat(touching, h, 20, 0));
    EXPECT_TRUE(is_threat(far, h, 20, 1)) << "closing at 100 a tick";
}

TEST_F(AbilityTest, DeathNearlyStopsTimeAndResurrectRestoresIt) {
    in_play();
    death();
    frames(30);
    EXPECT_NEAR(global.SLOMO, 0.002, 0.001);
    resurrect();
    // One frame is enough: the speed must be exactly 1 again, with no easing back.
    frame();
    EXPECT_EQ(global.SLOMO, 1);
}

TEST_F(AbilityTest, NearStopIsFlooredAsTheRunFadesOut) {
    oController& c = start();
    c.normalPlay = 0;
    c.pause = 1;
    // Sets the floor: 1 - 0.25 = 0.75. The 200 calls below give SLOMO time to reach it, and
    // sinking past it would fail.
    c.playfc = 0.25;
    global.TA = 1;
    for (int i = 0; i < 200; ++i) adrenaline_rule(c);
    EXPECT_DOUBLE_EQ(global.SLOMO, 0.75);
    c.pause = 0;
    adrenaline_rule(c);
    EXPECT_EQ(global.SLOMO, 1);
}

TEST_F(AbilityTest, HeroRingRedrawSetsTheWoundLevel) {
    // With hpmax at 10, whole hit points give 9 - hp wounds: 10 gives -1, 5 gives 4, 2 gives 7.
    // Half a point gives the same 8 as one point.
    struct Case { double hp, wounds, headsn; } cases[] = {{10, -1, 0}, {5, 4, 0}, {1, 8, 1}, {0.5, 8, 1}, {2, 7, 1}};
    oController& c = start();
    double is_hero = -1;
    hooks().ui.redraw_hp = [&](rt::Instance&, double h, double) { is_hero = h; };
    ui().page = PAGE_MAIN;
    for (const Case& k : cases) {
        hero().hp = k.hp;
        hero().hpmax = 10;
        // ring_pictures clears this request once it has redrawn, so it is raised again for each
        // case.
        hero().redrawhp = 1;
        ring_pictures(c);
        EXPECT_EQ(hero().wounds, k.wounds) << k.hp;
        EXPECT_EQ(hero().headsn, k.headsn) << k.hp;
        EXPECT_EQ(hero().redrawhp, 0);
        EXPECT_EQ(is_hero, 1);
    }
}

TEST_F(AbilityTest, LookFlagsFollowSlowMotion) {
    oController& c = in_play();
    // Slow motion is set by hand, without a threat, so that the look is tested alone. The hint
    // below must hide it although SLOMO is still 0.5.
    c.achargeused = 1;
    global.SLOMO = 0.5;
    adrenaline_look_step();
    EXPECT_EQ(c.adrenalineDraw, 1);
    EXPECT_GT(c.adrenalineUsedFactor, 0);
    c.tutorialShow = 1;
    adrenaline_look_step();
    EXPECT_EQ(c.adrenalineDraw, 0) << "no look under a hint";
}

TEST_F(AbilityTest, PotsPagePreviewAddsItsHitPointsToTheRing) {
    oController& c = start();
    init_skins();
    global.SECURE_OWNPOT.assign(16, 0);
    // Pot 0 is owned and the rest are not, so choosing pot 3 is a preview and its hit points reach
    // the hook as the bonus.
    global.SECURE_OWNPOT[0] = 1;
    double is_hero = -1, bonus = -1;
    hooks().ui.redraw_hp = [&](rt::Instance&, double h, double b) { is_hero = h, bonus = b; };
    ui().page = PAGE_POTS;
    const int pot = 3;
    ui().skinPrevious = pot;
    hero().redrawhp = 1;
    ring_pictures(c);
    EXPECT_EQ(is_hero, 0);
    EXPECT_EQ(bonus, skin_value(pot, SKIN_HP));
    ui().skinPrevious = 0;  // owned: its points are in the hero's already
    hero().redrawhp = 1;
    ring_pictures(c);
    EXPECT_EQ(bonus, 0);
}

TEST_F(AbilityTest, LabMonitorShowsTheSelectedUpgrade) {
    oController& c = start();
    init_upgrades();
    init_roman();
    global.SECURE_UPGRADES.assign(7, 0);
    ui().page = PAGE_LAB;
    c.spage = 1;
    ui().upgradeSelected = 0;
    LabScreen s = lab_screen(c, ui());
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.value, global.upgradescost[0][0]);
    EXPECT_EQ(s.gain, global.upgrades[0][1]);
    EXPECT_EQ(s.price, global.upgradescost[0][1]);
    // Column 0 of upgrades holds the highest level, so this puts the upgrade at its top.
    global.SECURE_UPGRADES[0] = global.upgrades[0][0];
    s = lab_screen(c, ui());
    EXPECT_EQ(s.level, s.maxLevel);
    EXPECT_EQ(s.gain, 0) << "at the top there is nothing more to gain";
    EXPECT_EQ(s.price, 0);
}

// Every upgrade at levels 0, 1 and its max, and both mates below and from their unlock level.
TEST_F(AbilityTest, LabMonitorValuesOfEveryUpgradeAndMate) {
    oController& c = start();
    init_upgrades();
    init_mates();
    init_roman();
    for (int i = 0; i < 7; ++i) global.TEXT[170 + i] = "U" + std::to_string(i);
    global.TEXT[151] = "LVL";
    ui().page = PAGE_LAB;
    c.spage = 1;
    // High enough to keep the seven upgrades unlocked; the lock itself is tried below with 15 and
    // 16.
    c.level = 40;
    for (int u = 0; u < 7; ++u) {
        const double M = global.upgrades[u][0];
        for (double L : {0.0, 1.0, M}) {
            SCOPED_TRACE("upgrade " + std::to_string(u) + " level " + std::to_string(L));
            global.SECURE_UPGRADES.assign(7, 0);
            global.SECURE_UPGRADES[u] = L;
            ui().upgradeSelected = u;
            const LabScreen s = lab_screen(c, ui());
            ASSERT_EQ(s.kind, LabScreenKind::values);
            EXPECT_EQ(s.title, L > 0 ? "U" + std::to_string(u) + " MARK " + roman(L) : "U" + std::to_string(u));
            EXPECT_EQ(s.value, L > 0 ? global.upgrades[u][L] : global.upgradescost[u][0]);
            // The top level is tested first, so column L + 1 is not read beyond it. From level 0
            // the gain is the whole of upgrades[u][1], not its difference from the starting value
            // in upgradescost[u][0].
            EXPECT_EQ(s.gain, L >= M ? 0 : L > 0 ? global.upgrades[u][L + 1] - global.upgrades[u][L] : global.upgrades[u][1]);
            EXPECT_EQ(s.price, L >= M ? 0 : global.upgradescost[u][L + 1]);
            EXPECT_EQ(s.maxLevel, M);
        }
    }
    // The loop ended with upgrade 6 raised and the others at 0, so upgrade 2 is read here before
    // its first level.
    EXPECT_EQ(lab_upgrade_screen(2).value, 100) << "the magnet shows 100 before its first level";
    c.level = 15;
    ui().upgradeSelected = 6;
    EXPECT_EQ(lab_screen(c, ui()).kind, LabScreenKind::locked);
    c.level = 16;
    EXPECT_EQ(lab_screen(c, ui()).kind, LabScreenKind::values);

    global.characters.assign(20, CharacterRow{});
    global.characters[static_cast<size_t>(global.matesArray[0].character)].v[CHARACTER_NAME] = 190;
    global.characters[static_cast<size_t>(global.matesArray[1].character)].v[CHARACTER_NAME] = 191;
    global.TEXT[190] = "BETARD";
    global.TEXT[191] = "2D CHAN";
    c.spage = 2;
    global.SECURE_MATES = {3, 20};
    // Mate 0 opens at level 9 and mate 1 at 21. Below that the title has one question mark per
    // character, 6 for BETARD and 7 for 2D CHAN with its blank, while the numbers stay the same.
    struct Case {
        int mate;
        double level;
        std::string title;
    } cases[] = {{0, 9, "BETARD LVL III"}, {0, 8, "??????"}, {1, 21, "2D CHAN LVL XX"}, {1, 20, "???????"}};
    for (const Case& k : cases) {
        c.level = k.level;
        ui().mateSelected = k.mate;
        const LabScreen s = lab_screen(c, ui());
        const double U = global.matesArray[k.mate].tier, L = global.SECURE_MATES[k.mate];
        EXPECT_EQ(s.title, k.title);
        EXPECT_EQ(s.value, formula_mate_damage(U, L));
        // Mate 1 stands at level 20, the top, so its gain and price are 0. Mate 0 at level 3 shows
        // the step to level 4 and that level's price.
        EXPECT_EQ(s.gain, L >= 20 ? 0 : formula_mate_damage(U, L + 1) - formula_mate_damage(U, L));
        EXPECT_EQ(s.price, L >= 20 ? 0 : global.matePrice[k.mate][L + 1]);
        EXPECT_EQ(s.maxLevel, 20);
    }
}

// The ability icons stand beside the abilities: one per id that the roulette deals, in id
// order, each naming the ability whose name the text table gives that id.
TEST(AbilityIcons, OneIconPerAbilityInAbilityOrder) {
    // Has to stop the test on a mismatch, because the loop indexes ABILITY_ICONS by ids up to
    // ABILITIES.
    ASSERT_EQ(abilities_art::ABILITY_ICON_COUNT, ABILITIES);
    std::map<int, std::string> names;
    for (const TextEntry& e : text_table_english().entries) names[e.entry] = e.text;
    for (int id = 0; id < ABILITIES; ++id) {
        const abilities_art::AbilityIcon& icon = abilities_art::ABILITY_ICONS[id];
        SCOPED_TRACE(icon.name);
        EXPECT_EQ(icon.id, id);
        std::string name = names[id];
        // The table breaks a name over two lines where the icon has it on one: the text of entry 0
        // must match as "More rockets".
        std::replace(name.begin(), name.end(), '\n', ' ');
        EXPECT_EQ(name, icon.name);
    }
    std::set<std::string> pictures;
    for (const auto& icon : abilities_art::ABILITY_ICONS) pictures.insert(icon.picture);
    EXPECT_EQ(pictures.size(), static_cast<size_t>(ABILITIES)) << "two abilities share a picture";
}
