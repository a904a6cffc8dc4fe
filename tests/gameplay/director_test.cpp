// The level director: the spawn walks, pacing, the obstacle phase clock, the boss call,
// level and world set-up, bonus placement, progress, the formation paths, and a whole level.
#include "fixture.hpp"

#include "core/formulas.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_kinds.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oSpawner.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

// Kind numbers as doubles, the type in which the controller keeps lastSpawned and the other values
// they are compared with.
constexpr double E = 10, TANK = 11, FAST = 12, SHOOTER = 13, MELEE = 14, DISRUPTOR = 18, MISSILE = 21;

// Fixture for the level director. It points the assets to the build's own folder, so the real
// formation paths load, and starts from level 1. Most tests then call ready() and single director
// steps in place of whole frames.
class DirectorTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        io::set_assets_dir(std::string(BRV_BINARY_DIR) + "/assets");
        global.SECURE_LEVEL = 1;
    }
    // The director ready to spawn at once.
    void ready(oController& c, double level) {
        // A time factor of 1 and 1/60 s a step, so the rates below can be worked out by dividing
        // by 60.
        global.T = global.TA = 1;
        global.FT = global.FTA = 1.0 / 60;
        c.level = c.replayLevel = level;
        // With no pause left the next step may spawn. The obstacle clock at -10 is too far from 0
        // to interfere, and 1000 points cannot run out in the few steps a test takes.
        c.spawnpause = 0;
        c.obstaclesTime = -10;
        c.bosstime = 0;
        c.spawnpoints = 1000;
    }
    // Spawners go as well as enemies, since a formation still coming in would put new enemies on
    // the road.
    void clear_road() {
        rt::for_each<oSpawner>([](oSpawner& s) { rt::destroy(&s); });
        rt::for_each<oEnemy>([](oEnemy& e) { e.hp = 1; rt::destroy(&e); });
    }
};

}  // namespace

TEST_F(DirectorTest, EachEnemyKindHasOneRowThatTheDirectorAndItsCreationRead) {
    struct Case {
        KindId kind;
        double cost, first;
        bool single;
        // An index into etsingle for the kinds that come alone and into etstack for the others, so
        // each list counts from 0.
        size_t position;  // in its list of the walk
        double basehp, pathSpeed, R, vsped, model, headsn, analCreate, analDamage;
    };
    const Case cases[] = {
        {KindId::oEnemy, 5, 1, false, 0, 2, 3, 25, 0, 72, 1, 2, 1},
        {KindId::oEnemyFast, 8, 1, false, 1, 3, 6, 25, 0, 73, 2, 4, 3},
        {KindId::oEnemyTank, 9, 2, false, 2, 4, 4.5, 25, 0, 74, 3, 6, 5},
        {KindId::oEnemyShooter, 10, 6, false, 3, 2, 3, 25, 0, 51, 0, 8, 7},
        {KindId::oEnemyDisruptor, 8, 11, true, 0, 5, 3, 25, -0.5, 49, 1, 16, 15},
        {KindId::oEnemyMelee, 10, 15, true, 1, 5, 3, 25, -1, 48, 1, 10, 9},
        {KindId::oEnemyMissile, 12, 19, true, 2, 6, 3, 25, -0.5, 45, 1, 12, 11},
        {KindId::oEnemyEnder, 14, 23, true, 3, 8, 3, 25, -0.5, 75, 4, 14, 13},
        {KindId::oEnemyHomingMissile, 16, 27, true, 4, 6, 3, 25, -0.5, 46, 1, 18, 17},
        {KindId::oEnemyRapid, 18, 32, true, 5, 8, 3, 25, -0.5, 47, 1, 20, 19},
        {KindId::oEnemyLaser, 20, 36, true, 6, 10, 3, 35, -0.5, 72, 1, 22, 21},
    };
    oController& c = start();
    // A multiplier other than 1 shows that creation uses it: the plain enemy's 2 becomes 6 hit
    // points.
    c.enemyhpm = 3;
    // The director's tables are sized by the kinds' count and filled from the rows alone.
    EXPECT_EQ(rt::runtime().kind_count(), KIND_COUNT);
    EXPECT_EQ(c.spoints.size(), static_cast<size_t>(KIND_COUNT));
    EXPECT_EQ(c.slevel.size(), static_cast<size_t>(KIND_COUNT));
    ASSERT_EQ(enemy_kind_rows().size(), std::size(cases));
    EXPECT_EQ(c.etstack.size(), 4u);
    EXPECT_EQ(c.etsingle.size(), 7u);
    double total_cost = 0;
    for (const Case& k : cases) {
        const int n = static_cast<int>(k.kind);
        SCOPED_TRACE(n);
        const EnemyKindRow* row = enemy_kind_row(n);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->cost, k.cost);
        EXPECT_EQ(row->first, k.first);
        EXPECT_EQ(row->single, k.single);
        EXPECT_TRUE(rt::runtime().is_ancestor(n, static_cast<int>(KindId::oEnemy)));
        EXPECT_EQ(c.spoints[static_cast<size_t>(n)], k.cost);
        EXPECT_EQ(c.slevel[static_cast<size_t>(n)], k.first);
        const std::vector<double>& list = k.single ? c.etsingle : c.etstack;
        ASSERT_LT(k.position, list.size());
        EXPECT_EQ(list[k.position], n);
        total_cost += k.cost;
        // What the kind's creation takes from its row.
        auto* e = rt::cast<oEnemy>(rt::runtime().create(0, 1500, n));
        // Created by number through the runtime and then cast, so a kind that does not derive from
        // oEnemy would come back null.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->basehp, k.basehp);
        EXPECT_EQ(e->maxhp, 3 * k.basehp);
        EXPECT_EQ(e->hp, e->maxhp);
        EXPECT_EQ(e->pathSpeed, k.pathSpeed);
        EXPECT_EQ(e->R, k.R);
        EXPECT_EQ(e->vsped, k.vsped);
        EXPECT_EQ(e->model, k.model);
        EXPECT_EQ(e->headsn, k.headsn);
        EXPECT_EQ(e->analCreateEvent, k.analCreate);
        EXPECT_EQ(e->analDamageEvent, k.analDamage);
        e->hp = 1;
        rt::destroy(e);
    }
    // No other kind costs anything: the behaviour bases and the bosses have no row.
    double table_cost = 0;
    // The rows add up to 32 for the formations and 98 for the singles. A cost given to any further
    // kind would raise the table's sum above 130.
    for (double v : c.spoints) table_cost += v;
    EXPECT_EQ(table_cost, total_cost);
    for (KindId none : {KindId::oEnemyAutonomous, KindId::oEnemyAutonomousEye, KindId::oSpecialBoss, KindId::oPyraboss})
        EXPECT_EQ(enemy_kind_row(static_cast<int>(none)), nullptr) << static_cast<int>(none);
}

TEST_F(DirectorTest, SpawnWalkByLevelLiveCountsAndLastKind) {
    struct Case {
        // last and lastType describe the spawn before this one. The walk avoids some repeats and,
        // once singles are open, changes between formations and singles.
        const char* name;
        double level, last, lastType;
        std::vector<std::pair<double, int>> alive;
        // Every kind that may come out. The choice is random, so 300 draws are gathered and the
        // set must match exactly: one kind too many fails, and so does one that never comes.
        std::set<double> kinds;
    };
    const Case cases[] = {
        {"level 1 after a common formation", 1, E, 0, {}, {E, FAST}},
        {"level 1 never two fast in a row", 1, FAST, 0, {}, {E}},
        {"level 2 opens the tank", 2, FAST, 0, {}, {E, TANK}},
        {"level 6 opens the shooter", 6, SHOOTER, 0, {}, {E, FAST, TANK}},
        {"level 11 a single after a formation", 11, E, 0, {}, {DISRUPTOR}},
        {"level 11 a formation after a single", 11, DISRUPTOR, 1, {}, {E, FAST, TANK, SHOOTER}},
        {"level 22 at every cap: the disruptor anyway", 22, E, 0, {{DISRUPTOR, 2}, {MELEE, 1}, {MISSILE, 1}}, {DISRUPTOR}},
        {"level 22 after a disruptor", 22, DISRUPTOR, 0, {}, {MELEE, MISSILE, DISRUPTOR}},
    };
    oController& c = start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::set<double> seen;
        for (int n = 0; n < 300; ++n) {
            clear_road();
            // Puts the listed enemies on the road to reach their caps. In the row where every
            // single is at its cap, the walk falls back to the disruptor and still spawns.
            for (const auto& [kind, count] : k.alive)
                for (int i = 0; i < count; ++i) rt::runtime().create(0, 1500, static_cast<int>(kind));
            ready(c, k.level);
            // Written after ready() and before the step, since the step reads the last kind and
            // then replaces it with its own choice.
            c.lastSpawned = k.last;
            c.lastSpawnedType = k.lastType;
            const double points = c.spawnpoints;
            spawn_director_step();
            seen.insert(c.lastSpawned);
            // The whole price is taken at once: a plain formation lowers the budget by 5, a
            // disruptor by 8.
            EXPECT_EQ(points - c.spawnpoints, c.spoints[static_cast<size_t>(c.lastSpawned)]);
        }
        EXPECT_EQ(seen, k.kinds);
    }
}

TEST_F(DirectorTest, SinglesComeBesideTheRoadAndFormationsOfFiveToSeven) {
    oController& c = start();
    std::set<double> counts;
    for (int n = 0; n < 200; ++n) {
        clear_road();
        ready(c, 11);
        // Alternates the type of the last spawn, so the steps produce singles and formations in
        // turn. At level 11 the disruptor is the only single open.
        c.lastSpawnedType = n % 2;
        c.lastSpawned = -1;
        c.spawnf = 0;
        spawn_director_step();
        if (c.lastSpawnedType == 1) {
            const oEnemy* e = rt::first<oEnemyDisruptor>();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(std::abs(e->x), 350);
            EXPECT_GE(e->y, 1000);
            EXPECT_LE(e->y, 1800);
            EXPECT_NEAR(c.spawnpause, 0.65 - 0.2 / 60, 1e-9);  // its pause, less this step's drain
        } else {
            counts.insert(c.stack);
            EXPECT_EQ(c.stackdt, 0.5);
            EXPECT_NEAR(c.spawnpause, 1 - 0.2 / 60, 1e-9);
            // Paths from 4 up are the ones flown down from the sky, so the flag and the path
            // number must agree both ways.
            EXPECT_EQ(c.stacksky == 1, c.stackpath >= 4);
        }
    }
    EXPECT_EQ(counts, (std::set<double>{5, 6, 7}));
}

TEST_F(DirectorTest, PacingByTheMusicAheadAndHeldBackAtFifteen) {
    struct Case { double level, spawnf, per_second; };
    const Case cases[] = {{1, 0, 0.2}, {1, 0.2, 0.2}, {10, 0.5, 0.375}, {20, 1, 1}, {40, 1, 1}};
    oController& c = start();
    for (const Case& k : cases) {
        ready(c, k.level);
        // A long pause keeps the step from spawning, so the only change to it is its own drain.
        c.spawnpause = 10;
        c.spawnf = k.spawnf;
        spawn_director_step();
        // The loss in one step times 60 gives the rate per second: 0.2 at level 1 is 0.2 / 60 a
        // step.
        EXPECT_NEAR((10 - c.spawnpause) * 60, k.per_second, 1e-9) << k.level << " " << k.spawnf;
    }
    ready(c, 1);
    c.spawnf = 0;
    // Fifteen enemies alive are the limit at which spawning stops.
    for (int i = 0; i < 15; ++i) rt::runtime().create(0, 1500, static_cast<int>(E));
    const double budget = c.spawnpoints;
    for (int i = 0; i < 60; ++i) spawn_director_step();
    EXPECT_EQ(c.spawnpoints, budget);  // held back
    // Sixty steps at 0.2 a second take the pause from 0 to -0.2, so it is ready to spawn as soon
    // as the road thins out.
    EXPECT_NEAR(c.spawnpause, -0.2, 1e-9);  // and the pause kept draining
}

TEST_F(DirectorTest, ObstaclePhaseClock) {
    struct Case { const char* name; double level, intro; bool boss; bool runs; };
    const Case cases[] = {
        {"level 5", 5, 0, false, false}, {"level 6", 6, 0, false, true},
        {"intro level", 6, 1, false, false}, {"boss on the road", 6, 0, true, false},
    };
    oController& c = start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ready(c, k.level);
        c.spawnpause = 10;
        c.obstaclesTime = -5;
        global.introLevel = k.intro;
        // A real boss is created, because c.boss holds an instance id and the phase clock must
        // find a boss on the road.
        c.boss = k.boss ? create_level_boss(24, 0, 1000) : 0;
        spawn_director_step();
        EXPECT_NEAR(c.obstaclesTime, k.runs ? -5 + 1.0 / 60 : -5, 1e-9);
        if (auto* b = rt::runtime().find(static_cast<rt::InstanceId>(c.boss))) rt::destroy(b);
        c.boss = 0;
    }
    global.introLevel = 0;
    // At 0 it waits for the road to clear, with no spawns and no pacing; then 10 s of phase.
    ready(c, 6);
    c.obstaclesTime = 0;
    // One enemy is enough to hold the clock at 0 and the pause where it is; the step after its
    // removal opens the phase.
    auto* e = rt::runtime().create(0, 1500, static_cast<int>(E));
    const double pause = c.spawnpause;
    spawn_director_step();
    EXPECT_EQ(c.obstaclesTime, 0);
    EXPECT_EQ(c.spawnpause, pause);
    EXPECT_EQ(rt::count<oSpawner>(), 0);
    rt::destroy(e);
    spawn_director_step();
    EXPECT_EQ(c.obstaclesTime, 10);
    // 600 steps are the 10 s of the phase. The clock is then set to a new random wait between 20
    // and 40 s, written as a negative number that climbs to 0.
    for (int i = 0; i < 600; ++i) spawn_director_step();
    EXPECT_EQ(rt::count<oSpawner>(), 0);  // no spawn in the phase
    EXPECT_LE(c.obstaclesTime, -20);
    EXPECT_GE(c.obstaclesTime, -40);
}

TEST_F(DirectorTest, BossCallByLevelOnlyOnAClearRoad) {
    struct Case { double level, replay; std::set<double> kinds; double y; };
    // The replay row may bring either of two bosses, so 40 rounds are gathered and compared as a
    // set. Elsewhere each level has one boss.
    const Case cases[] = {
        {1, 0, {24}, 1000}, {2, 0, {25}, 1000}, {10, 0, {27}, 700}, {30, 0, {28}, 700}, {40, 0, {29}, 700},
        {19, 1, {24, 25}, 1000},
    };
    oController& c = start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        std::set<double> seen;
        for (int n = 0; n < 40; ++n) {
            ready(c, k.level);
            c.replay = k.replay;
            c.spawnpoints = 0;
            c.bosstime = 1;  // the budget was spent on an earlier step
            c.boss = 0;
            c.endOfLevel = 0;
            // The budget is spent, but this enemy keeps the road occupied, so the first step must
            // not call the boss; the second, after its removal, must.
            auto* e = rt::runtime().create(0, 1500, static_cast<int>(E));
            spawn_director_step();
            EXPECT_EQ(c.bosstime, 1);
            EXPECT_EQ(c.boss, 0);  // an enemy is still on the road
            rt::destroy(e);
            spawn_director_step();
            rt::Instance* b = rt::runtime().find(static_cast<rt::InstanceId>(c.boss));
            ASSERT_NE(b, nullptr);
            seen.insert(b->kind());
            // A depth of 700 marks the story bosses, which wait at x 1000; the others appear in
            // the middle at depth 1000.
            EXPECT_EQ(b->x, k.y == 700 ? 1000 : 0);  // a story boss waits off the road for its dialog
            EXPECT_EQ(b->y, k.y);
            rt::destroy(b);
        }
        EXPECT_EQ(seen, k.kinds);
    }
}

TEST_F(DirectorTest, TheBossCallsBossesTheLaserReachesInBothFamilies) {
    oController& c = start();
    for (double kind : {27.0, 24.0}) {
        // Placed at the hero's x, so that his beam is in line with the boss.
        c.boss = create_level_boss(kind, hero().x, 700);
        c.play = c.normalPlay = 1;
        rt::Instance* b = rt::runtime().find(static_cast<rt::InstanceId>(c.boss));
        ASSERT_NE(b, nullptr);
        // Sets the arrived state by hand and switches off the dialog, because a boss still
        // arriving would not take the hit.
        if (auto* w = rt::cast<oBoss>(b)) {
            w->zc = 1;  // arrived
            w->dialogTrigger = 0;
        }
        // boss_target() gives a pointer to the boss's hit points, which may be null before the
        // step; 0 stands in then.
        const double hp0 = boss_target().hp ? *boss_target().hp : 0;
        hero().laser = 1;
        hero().laserdmg = 5;
        b->step();
        ASSERT_TRUE(boss_target()) << kind;
        EXPECT_DOUBLE_EQ(*boss_target().hp, hp0 - 5) << kind;
        rt::destroy(b);
    }
}

TEST_F(DirectorTest, ChangeLevelSetsTheLevelAndItsWorld) {
    struct Case { double L, level, world, overMax; };
    // Levels are rounded down and held between 1 and 40: 7.5 becomes 7, 0 becomes 1, and 45
    // becomes 40 with overMaxLvl set. The world follows the level so found, 0 for level 7, 1 for
    // 11 and 16, 3 for 40.
    const Case cases[] = {{45, 40, 3, 1}, {11, 11, 1, 0}, {16, 16, 1, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}, {7.5, 7, 0, 0}};
    oController& c = start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.L);
        // Cleared for each row, since the first one sets it; bossPercent gets 30 so that its
        // return to 0 can be seen.
        c.overMaxLvl = 0;
        c.bossPercent = 30;
        change_level(k.L);
        EXPECT_EQ(c.level, k.level);
        EXPECT_EQ(c.replayLevel, k.level);
        EXPECT_EQ(global.SECURE_LEVEL, k.level);
        EXPECT_EQ(global.world, k.world);
        EXPECT_EQ(c.overMaxLvl, k.overMax);
        EXPECT_EQ(c.spawnpoints, formula_level_weight(k.level));
        EXPECT_EQ(c.spawnpointsfull, c.spawnpoints);
        EXPECT_GE(c.obstaclesTime, -40);
        EXPECT_LE(c.obstaclesTime, -20);
        EXPECT_EQ(c.bossPercent, 0);
        EXPECT_EQ(global.attemptsWas, 1);
    }
    // All seven slots are emptied, so a value in the last one can only come from the change to
    // level 16.
    global.SECURE_UPGRADES.assign(7, 0);
    change_level(16);
    EXPECT_GE(global.SECURE_UPGRADES[6], 1);  // the brainform from level 16
}

TEST_F(DirectorTest, BonusesSlideOffOthersAndObstaclesAndTakeTheirLook) {
    oController& c = start();
    spawn_bonus(0, 2000, 3);
    rt::create<oColumn>(0, 1960);
    // Traced from 2000: the first bonus is in the way, so it slides to 1960; the column stands
    // there, so it slides on to 1900. The search must go on after the first move, or it would end
    // inside the column.
    oBonus* b = spawn_bonus(0, 2000, 4, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->y, 1900);  // past the bonus (2 x 20), then past the obstacle (2 x 30)
    EXPECT_EQ(b->frTex, 5);
    EXPECT_EQ(b->col, 11262720);
    EXPECT_EQ(c.bonuslist, (std::vector<double>{3, 4}));
    auto* heal = rt::first<oBonus>();
    EXPECT_EQ(heal->col, 65280);
    EXPECT_EQ(heal->frTex, 1);
}

TEST_F(DirectorTest, ProgressNeverFallsWithinALevel) {
    oController& c = start();
    c.spawnpointsfull = 100;
    // 60 of the 100 points are spent, but three enemies are still on the road and progress reads
    // 57, not 60.
    c.spawnpoints = 40;
    for (int i = 0; i < 3; ++i) rt::runtime().create(0, 1500, static_cast<int>(E));
    calc_percent();
    EXPECT_EQ(c.bossPercent, 57);
    EXPECT_EQ(c.bossPercentString, global.TEXT[156] + " 57%");
    // Only 40 points would now count as spent, so a fresh calculation would give less; the higher
    // value reached before is kept.
    c.spawnpoints = 60;
    calc_percent();
    EXPECT_EQ(c.bossPercent, 57);
}

TEST_F(DirectorTest, FormationPathsLoadAndABadFileLeavesEnemiesFlyingStraight) {
    start();
    for (int p = 0; p < 7; ++p) EXPECT_NE(rt::runtime().path(p), nullptr) << p;
    // The reset drops the paths loaded at the start, and the kinds must be defined again before
    // anything else uses the runtime.
    rt::runtime().reset();
    define_game_kinds(rt::runtime());
    const auto dir = std::filesystem::temp_directory_path() / "brv_bad_paths";
    std::filesystem::create_directories(dir);
    // JSON cut off in the middle. The stream is a temporary, so the file is closed and written out
    // by the end of the statement, before it is loaded.
    std::ofstream(dir / "paths.json") << "{\"paths\": [ {\"number\": 2, \"points\": 7";
    io::set_assets_dir(dir.string());
    load_formation_paths();
    // A file that cannot be read leaves no path at all, not even the one it began to describe.
    for (int p = 0; p < 7; ++p) EXPECT_EQ(rt::runtime().path(p), nullptr) << p;
    std::filesystem::remove_all(dir);
}

TEST_F(DirectorTest, InTheTunnelEveryFormationFallsFromTheSkyAndNoDolphinsCome) {
    oController& c = start();
    change_world(3);
    for (int n = 0; n < 50; ++n) {
        clear_road();
        // Level 5 is below the first single at 11, so every step here brings a formation and must
        // set the sky flag.
        ready(c, 5);
        spawn_director_step();
        EXPECT_EQ(c.stacksky, 1);
    }
    c.dolphinspawn = 100;
    roadside_step();
    EXPECT_EQ(rt::count<oDolphin>(), 0);
}

TEST_F(DirectorTest, ALevelOneRunSpendsItsBudgetAndCallsItsBoss) {
    // The history outlives a single run, so earlier spawns would spoil the count at the end.
    clear_spawn_history();
    oController& c = in_play();
    ASSERT_EQ(c.normalPlay, 1);
    EXPECT_EQ(c.spawnpointsfull, 100);
    int frames_run = 0;
    // The limit of 20000 frames ends a run that never calls its boss, and the message below then
    // shows what held it up.
    while (c.boss == 0 && frames_run < 20000) {
        // Renewed in every frame, because nobody steers and a dead hero would end the run early.
        hero().shield = 100;
        frame();
        ++frames_run;
    }
    ASSERT_NE(c.boss, 0) << "spawnpoints " << c.spawnpoints << " bosstime " << c.bosstime << " enemies "
                         << rt::count<oEnemy>() << " obstaclesTime " << c.obstaclesTime << " normalPlay " << c.normalPlay
                         << " play " << c.play << " pause " << c.pause;
    EXPECT_LE(c.spawnpoints, 0);
    EXPECT_EQ(c.bosstime, 1);
    rt::Instance* b = rt::runtime().find(static_cast<rt::InstanceId>(c.boss));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind(), 24);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 1000);
    const auto h = nlohmann::json::parse(spawn_history());
    // Plain formations alone cost 5 each, so 100 buys 20. With a fast one every second time a pair
    // costs 13: 14 formations cost 91 and 15 at most 99, so a 16th is needed to spend it all.
    EXPECT_GE(h.size(), 16u);  // a budget of 100 buys 16 to 20 formations
    EXPECT_LE(h.size(), 20u);
    // No kind has this number, so the first formation may be of either kind and the rule against
    // two fast ones starts with the second.
    double last = -1;
    for (const auto& s : h) {
        EXPECT_EQ(s["single"], 0);
        EXPECT_TRUE(s["kind"] == E || s["kind"] == FAST);
        EXPECT_FALSE(s["kind"] == FAST && last == FAST);
        last = s["kind"];
    }
}
