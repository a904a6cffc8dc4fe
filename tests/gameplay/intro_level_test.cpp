// The first launch's intro level: its start, its end (normal and cloud), and the rules the
// controller applies while it runs.

#include "actors/fixture.hpp"

#include "core/formulas.hpp"
#include "core/save_container.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "core/ui_state.hpp"
#include "gameplay/input.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/loadout.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/analytics.hpp"

#include <algorithm>
#include <utility>

namespace {

// Starts every test inside a running intro level. The texts are filled before start_intro_level
// because its tracker event carries TEXT[75] as the action, and the level and boss labels are
// built from the other two.
class IntroLevelTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        kits::reset();
        kits::tracker::init("test");
        global.TEXT[75] = "English";
        global.TEXT[151] = "LVL";
        global.TEXT[156] = "BOSS";
        global.introLevel = 1;
        start_intro_level();
    }
    // The web tracker's two-part events, as (category, action).
    static std::vector<std::pair<std::string, std::string>> events() {
        std::vector<std::pair<std::string, std::string>> out;
        // Only events with exactly two arguments are kept, so other tracker calls cannot upset the
        // comparisons of whole lists.
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.call == "event" && e.args.size() == 2) out.emplace_back(e.args[0], e.args[1]);
        return out;
    }
    static int count(KindId k) { return static_cast<int>(rt::runtime().count(static_cast<int>(k))); }
    oUIState& ui() { return *rt::first<oUIState>(); }
};

TEST_F(IntroLevelTest, StartSetsUpTheDemonstrationLevel) {
    oController& c = *controller;
    EXPECT_EQ(global.world, 2);
    EXPECT_EQ(hero->skin, 1);
    EXPECT_EQ(global.skinSelected, 0);  // worn, not chosen
    EXPECT_EQ(global.SECURE_UPGRADES, (std::vector<double>{20, 20, 10, 5, 0, 0, 4}));
    // The level begins with 200 of its 500 spawn points left, which is 40 percent, the first
    // figure the progress reports send.
    EXPECT_EQ(c.adrenaline, 5);
    EXPECT_EQ(c.acharges, 5);
    EXPECT_EQ(hero->firerate, 6);
    EXPECT_EQ(hero->hp, 20);
    EXPECT_EQ(hero->hpp, 20);
    EXPECT_EQ(hero->hpmax, 20);
    EXPECT_EQ(c.level, 33);
    EXPECT_EQ(c.replayLevel, 33);
    EXPECT_DOUBLE_EQ(c.enemyhpm, formula_enemy_hp_multiplier(33));
    EXPECT_EQ(c.play, 1);
    EXPECT_EQ(c.spawnpoints, 200);
    EXPECT_EQ(c.spawnpointsfull, 500);
    EXPECT_DOUBLE_EQ(c.popcornLeftFull, formula_money_for_level(33));
    EXPECT_EQ(global.SECURE_MONEY, 0);
    EXPECT_EQ(c.intro, 0);
    EXPECT_EQ(c.introWhite, 0);
    EXPECT_EQ(c.obstaclesTime, -20);
    EXPECT_TRUE(audio::is_playing(c.music));
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"Start intro level", "English"}}));
}

// The test first dirties everything the end has to reset: objects on the road, a boss, pause,
// warp, slow motion, money and the hero's place and laser. A reset that was left out then shows as
// a leftover value.
TEST_F(IntroLevelTest, NormalEndClearsTheRoadAndSavesAFreshStart) {
    oController& c = *controller;
    const KindId road[] = {KindId::oPopcorn, KindId::oGoldenCorn, KindId::oEnemyFast, KindId::oSpawner,
                           KindId::oBonus,   KindId::oMate,       KindId::oBullet,    KindId::oHomingMissile,
                           KindId::oVtext,   KindId::oDolphin};
    for (KindId k : road) rt::runtime().create(0, 500, static_cast<int>(k));
    // These counts are taken before the end, because palms have to survive it and exactly one more
    // oBRV has to appear.
    const int palms = count(KindId::oPalm), logos = count(KindId::oBRV);
    rt::Instance* boss = rt::runtime().create(0, 700, static_cast<int>(KindId::oBoss));
    // The controller refers to the boss by instance id, so destroying the boss is not enough: the
    // field must also go back to -1, the value for no boss.
    c.boss = static_cast<double>(boss->id());
    c.bosstime = 4;
    c.pause = 1;
    c.warptime = 2;
    global.SLOMO = 0.3;
    global.SECURE_MONEY = 777;
    hero->x = 80;
    hero->laser = 1;
    // Drops the start event, so that the list checked below holds the end event alone.
    kits::clear_events();

    end_intro_level(1);

    EXPECT_EQ(global.introLevel, 0);
    EXPECT_EQ(c.play, 0);
    EXPECT_EQ(c.pause, 0);
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.replayLevel, 1);
    EXPECT_EQ(c.moveIntro, 0);
    EXPECT_EQ(c.intro, 1.5);
    EXPECT_EQ(c.warptime, 0);
    EXPECT_EQ(c.boss, -1);
    EXPECT_EQ(c.bosstime, 0);
    EXPECT_EQ(c.bossPercentString, "BOSS 0%");
    EXPECT_EQ(global.SLOMO, 1);
    EXPECT_EQ(ui().noiseScreen, 1);
    EXPECT_EQ(ui().levelroman, "I");
    EXPECT_EQ(ui().levelromanmain, "LVL I");
    EXPECT_EQ(global.world, 0);
    // The points left and the full count must agree, so that level 1 starts from its beginning and
    // not partly done as the intro level does.
    EXPECT_EQ(c.spawnpoints, formula_level_weight(1));
    EXPECT_EQ(c.spawnpointsfull, formula_level_weight(1));
    EXPECT_EQ(hero->x, 0);
    EXPECT_EQ(hero->y, 150);
    EXPECT_EQ(hero->laser, 0);
    EXPECT_EQ(hero->wounds, -1);
    EXPECT_EQ(hero->skin, 0);
    for (KindId k : road) EXPECT_EQ(count(k), 0) << rt::runtime().kind_name(static_cast<int>(k));
    EXPECT_EQ(count(KindId::oBoss), 0);
    EXPECT_EQ(count(KindId::oPalm), palms);
    EXPECT_EQ(count(KindId::oBRV), logos + 1);
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"End intro level normal", "English"}}));

    // The first save of the game holds the fresh start with the intro level over.
    auto bytes = io::read_file("WAKEUP");
    ASSERT_TRUE(bytes);
    // The save is a packed container, so it is unpacked and its status checked before the text is
    // parsed as JSON.
    Unpacked u = container_unpack(*bytes);
    ASSERT_EQ(u.status, Unpacked::ok);
    auto o = io::json_parse(u.text);
    ASSERT_TRUE(o);
    // The 777 set above must not reach the file: the fresh start replaces the money earned in the
    // intro level.
    EXPECT_EQ((*o)["money"], 600);
    EXPECT_EQ((*o)["donat"], 10);
    EXPECT_EQ((*o)["level"], 1);
    EXPECT_EQ((*o)["introLevel"], 0);
    EXPECT_EQ((*o)["upgrades"], io::Json({1, 0, 0, 1, 1, 1, 0}));
}

TEST_F(IntroLevelTest, CloudEndKeepsTheAdoptedProgress) {
    oController& c = *controller;
    // Stands for progress that was adopted before the intro level ends. With argument 0 the end
    // must build the level, world and labels from these values instead of writing the fresh start
    // over them.
    global.SECURE_LEVEL = 12;
    global.SECURE_MONEY = 5000;
    global.SECURE_UPGRADES = {7, 3, 2, 1, 2, 2, 1};
    end_intro_level(0);
    EXPECT_EQ(global.introLevel, 0);
    EXPECT_EQ(c.level, 12);
    EXPECT_EQ(c.moveIntro, 1);
    EXPECT_EQ(global.world, 1);
    EXPECT_EQ(global.SECURE_MONEY, 5000);
    EXPECT_EQ(global.SECURE_UPGRADES, (std::vector<double>{7, 3, 2, 1, 2, 2, 1}));
    EXPECT_EQ(ui().levelroman, "XII");
    // The start event is still in the list here, so only the last entry is compared.
    EXPECT_EQ(events().back(), (std::pair<std::string, std::string>{"End intro level cloud", "English"}));
    EXPECT_TRUE(io::file_exists("WAKEUP"));
}

// A second caller in the same frame, or one outside the intro level, must not reset real
// progress and save it.
TEST_F(IntroLevelTest, EndOutsideTheIntroLevelDoesNothing) {
    // This call really ends the level and writes a save. The file is deleted afterwards, so if it
    // exists at the end, the second call must have written it.
    end_intro_level(1);
    io::delete_file("WAKEUP");
    global.SECURE_MONEY = 4321;
    global.SECURE_LEVEL = 9;
    kits::clear_events();
    end_intro_level(1);
    EXPECT_EQ(global.SECURE_MONEY, 4321);
    EXPECT_EQ(global.SECURE_LEVEL, 9);
    EXPECT_FALSE(io::file_exists("WAKEUP"));
    EXPECT_TRUE(events().empty());
}

// The money doubles as the sign that popcorn was collected: at 0 the step grants nothing, and at 3
// it raises both upgrades to 14 and brings the hero's own shield and laser values up to date.
TEST_F(IntroLevelTest, FirstPopcornGrantsShieldAndLaserOnce) {
    intro_level_grant_step();
    EXPECT_EQ(global.SECURE_UPGRADES[4], 0);  // no popcorn yet
    global.SECURE_MONEY = 3;
    intro_level_grant_step();
    EXPECT_EQ(global.SECURE_UPGRADES[4], 14);
    EXPECT_EQ(global.SECURE_UPGRADES[5], 14);
    EXPECT_GT(hero->shieldur, 0);
    EXPECT_GT(hero->laserdmg, 0);
    // The 7 is a marker: a second grant would put it back to 14.
    global.SECURE_UPGRADES[5] = 7;
    global.SECURE_MONEY = 50;
    intro_level_grant_step();
    EXPECT_EQ(global.SECURE_UPGRADES[5], 7);
}

TEST_F(IntroLevelTest, ProgressReportsRunDownEachOnce) {
    oController& c = *controller;
    kits::clear_events();
    std::vector<std::string> sent;
    // The share left is rounded up to a multiple of 5 and sent when it is a new low. Of 500
    // points, 181 is 36.2 percent and still counts as 40, 175 gives 35, and 3 is 0.6 percent and
    // gives 5. The jump from 175 to 100 sends 20 without the steps between, and -20 adds nothing
    // after 0.
    for (double left : {200.0, 200.0, 181.0, 180.0, 175.0, 100.0, 99.0, 3.0, 0.0, -20.0}) {
        c.spawnpoints = left;
        intro_level_reports_step();
    }
    for (const auto& [cat, action] : events())
        if (cat == "Intro percent") sent.push_back(action);
    EXPECT_EQ(sent, (std::vector<std::string>{"40", "35", "20", "5", "0"}));
}

// Without a boss the hero cannot fall below 5 hit points, so the demonstration cannot be lost
// early. With one on the road, reaching 0 ends the intro level instead of the hero's life, so
// neither died nor rewarded may be set.
TEST_F(IntroLevelTest, HitsBeforeTheBossStopAtFiveAndZeroWithTheBossEndsIt) {
    oController& c = *controller;
    hero->hp = hero->hpp = 1;
    frames(1);
    EXPECT_EQ(hero->hp, 5);
    EXPECT_EQ(global.introLevel, 1);
    rt::Instance* boss = rt::runtime().create(0, 700, static_cast<int>(KindId::oBoss));
    c.boss = static_cast<double>(boss->id());
    hero->hp = hero->hpp = 0;
    frames(1);
    EXPECT_EQ(global.introLevel, 0);
    EXPECT_EQ(hero->died, 0);
    EXPECT_EQ(c.rewarded, 0);
}

TEST_F(IntroLevelTest, NothingIsWrittenWhileItRuns) {
    // 400 frames are about 6.7 seconds. The autosave, a skin change and a direct save call are all
    // tried, and none may leave a file.
    frames(400);  // past the 3-second autosave
    change_skin(2, 1);
    save();
    EXPECT_FALSE(io::file_exists("WAKEUP"));
}

// The entry look: the warp played backwards over the first second, then none.
TEST_F(IntroLevelTest, EntryLookFollowsTheClock) {
    oController& c = *controller;
    frames(1);
    EXPECT_NEAR(c.warptime, 3, 1e-9);
    frames(29);
    // The look is set from the clock before the clock advances. After 30 frames introLevelTime is
    // 0.5, but warptime was worked out from 29/60.
    EXPECT_NEAR(c.warptime, 3 - 29.0 / 60, 1e-9);
    EXPECT_NEAR(c.introLevelTime, 0.5, 1e-9);
    frames(40);
    // Counting on would still give 3 - 69/60 = 1.85 here, so the 0 shows that the look is cut off
    // once its second is over.
    EXPECT_EQ(c.warptime, 0);
    EXPECT_NEAR(c.introLevelTime, 70.0 / 60, 1e-9);
}

// Hints wait for two seconds of the intro level, and the fire-rate and brainform hints never
// come in it (the hero starts with both).
TEST_F(IntroLevelTest, HintsWaitTwoSecondsAndSkipFireRateAndBrainform) {
    oController& c = *controller;
    std::vector<int> shown;
    hooks().story.show_tutorial = [&](int id) { shown.push_back(id); };
    std::fill(global.tutorialViewed.begin(), global.tutorialViewed.end(), 0.0);
    global.tutorialViewed[0] = global.tutorialViewed[1] = 1;  // steering seen: the next would be fire rate
    c.normalPlay = 1;
    // The clock is set by hand and tutorial_requests called directly, without a frame, so the time
    // stays exactly on the chosen side of the two seconds.
    c.introLevelTime = 1.9;
    tutorial_requests(c);
    EXPECT_TRUE(shown.empty());
    c.introLevelTime = 2.1;
    tutorial_requests(c);
    // The message is built only when the check fails, so shown[0] is not read while the list is
    // empty.
    EXPECT_TRUE(shown.empty()) << shown[0];
    // With the steering hint unseen again the same call must ask for it, which shows that hints
    // are open by now and that the silence above came from the skipped ones.
    global.tutorialViewed[0] = 0;
    tutorial_requests(c);
    EXPECT_EQ(shown, std::vector<int>{0});
}

}  // namespace
