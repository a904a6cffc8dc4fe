// The Worlds page: the arc's names, the lock, the top-right line by world and trusted-time
// state, the live switch and its sounds, quick taps, the settling once closed, and the fog.
#include "fixture.hpp"

#include "core/text/language.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/progression.hpp"
#include "ui/page_worlds.hpp"

namespace {

// Shorthand for the case tables; the fields run from year down to second.
double at(int y, int mo, int d, int h, int mi, int s) { return sys::date_create_datetime(y, mo, d, h, mi, s); }

// The trusted clock and the floor rebuild are replaced by hooks: the page reads its time from now,
// and world_changes counts the rebuilds that stand for a change of world.
class WorldsPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        set_language(0, false);
        // The hook captures this and reads now at each call, so a test moves the clock by
        // assigning now, without hooking again.
        hooks().services.get_secure_time = [this] { return now; };
        hooks().render.rebuild_floor = [this] { ++world_changes; };
        c->level = 1;
    }
    void open_on(double world) {
        open_page(PAGE_WORLDS);
        centre(world);
    }
    // The scroll position is a world index divided by wsd. Both x and xf are set, so the scroll
    // starts at rest on the world.
    void centre(double world) { u->worldscroll.x = u->worldscroll.xf = world / u->wsd; }
    // Jumps to the main page with no transition: the values of every page are cleared first, then
    // the main page's are set to 1.
    void close() {
        u->page = PAGE_MAIN;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[PAGE_MAIN] = u->pagefc[PAGE_MAIN] = 1;
    }
    void quick_tap(double x, double y) { release_at(x, y, false, true); }

    double now = sys::never_time();
    int world_changes = 0;
};

TEST_F(WorldsPage, NamesLockAndTheTopRightLine) {
    // One minute before midnight, so the cases below can cross into the next day by moving now a
    // little.
    const double stamp = at(2026, 5, 10, 23, 59, 0);
    const std::string waiting = "CONNECTING TO THE ANCIENT SERVER";
    const std::string failed = "ANCIENT SERVER\nIS UNAVAILABLE\nCHECK YOUR CONNECTION";
    const std::string reward = "PLAY TODAY\nTO GET 5   ";
    // A status of 0 means the time is still being fetched, 1 that it is known and 2 that the fetch
    // failed. The stamp is the last reward of the centred world.
    struct Case {
        const char* name;
        double level, world, status, stamp, now;
        std::array<std::string, 6> names;
        std::string lock, line;
    };
    // Each world takes ten levels, so world 4 opens at level 41 and level 10 is 90% of world 0.
    // Names show only for the centred world and its neighbours, with question marks as long as the
    // hidden name. The reward returns at calendar midnight, not after 24 hours: one given at
    // 23:59:00 shows 00:01 at 23:59:59 and is due again a second later. The hours appear only when
    // there are some, as in 01:30:00 at 22:30.
    const Case cases[] = {
        {"level 1 on Greece", 1, 0, 1, stamp, stamp, {"GREECE", "?????", "", "", "", ""}, "", "0%"},
        {"level 1 on a locked Texas", 1, 1, 1, stamp, stamp, {"GREECE", "?????", "?????", "", "", ""}, "LVL XI", ""},
        {"level 10: ninety percent", 10, 0, 0, stamp, stamp, {"GREECE", "?????", "", "", "", ""}, "", "90%"},
        {"level 11: Texas in progress", 11, 1, 0, stamp, stamp, {"GREECE", "TEXAS", "?????", "", "", ""}, "", "0%"},
        {"a passed world while the time is fetched", 11, 0, 0, stamp, stamp, {"GREECE", "TEXAS", "", "", "", ""},
         "", waiting},
        {"a passed world when the fetch failed", 11, 0, 2, stamp, stamp, {"GREECE", "TEXAS", "", "", "", ""}, "",
         failed},
        {"rewarded at 23:59, a second before midnight", 11, 0, 1, stamp, at(2026, 5, 10, 23, 59, 59),
         {"GREECE", "TEXAS", "", "", "", ""}, "", "NEXT REWARD IN\n00:01"},
        {"rewarded at 23:59, at midnight", 11, 0, 1, stamp, at(2026, 5, 11, 0, 0, 0),
         {"GREECE", "TEXAS", "", "", "", ""}, "", reward},
        {"an hour and a half to go", 11, 0, 1, at(2026, 5, 10, 9, 0, 0), at(2026, 5, 10, 22, 30, 0),
         {"GREECE", "TEXAS", "", "", "", ""}, "", "NEXT REWARD IN\n01:30:00"},
        {"never rewarded", 11, 0, 1, sys::never_time(), stamp, {"GREECE", "TEXAS", "", "", "", ""}, "", reward},
        {"level 40 on the South Pole", 40, 4, 1, stamp, stamp, {"", "", "", "TUNNEL", "??????????", "???????"},
         "LVL XLI", ""},
        {"level 41 on the South Pole", 41, 4, 1, stamp, stamp, {"", "", "", "TUNNEL", "SOUTH POLE", "???????"}, "",
         "0%"},
        {"level 41 on the Desktop", 41, 5, 1, stamp, stamp, {"", "", "", "", "SOUTH POLE", "???????"}, "LVL LI", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->level = k.level;
        c->serverTimeStatus = k.status;
        // Only the centred world gets the case's stamp, so a line built from another world's stamp
        // would show up as a wrong text.
        global.SECURE_LAST_TIME_WORLDS.assign(6, sys::never_time());
        global.SECURE_LAST_TIME_WORLDS[static_cast<size_t>(k.world)] = k.stamp;
        now = k.now;
        // The cases share one scene, so the lock's value left by the previous case is cleared
        // before the page opens again.
        u->lockedLocationF = 0;
        open_on(k.world);
        frames(30);
        EXPECT_EQ(global.world, k.world);
        const WorldsTexts& t = worlds_texts();
        EXPECT_EQ(t.names, k.names);
        EXPECT_EQ(t.lock, k.lock);
        EXPECT_EQ(t.topRight, k.line);
    }
}

TEST_F(WorldsPage, DeveloperModeAddsTheTrustedTimeAndTheDueTime) {
    global.DEVMODE = 1;
    // Calls the text function directly, without drawing a page. Rewarded at 23:00 and asked at
    // 23:30, it gives 30 minutes left, then the current time, then the midnight that ends the
    // wait.
    std::string line = worlds_top_right(0, 11, 1, at(2026, 5, 10, 23, 0, 0), at(2026, 5, 10, 23, 30, 0), true);
    EXPECT_EQ(line, "NEXT REWARD IN\n30:00\n2026-05-10 23:30:00\n2026-05-11 00:00:00");
}

TEST_F(WorldsPage, TheSceneFollowsTheArcAndTheLockSoundsOncePerStay) {
    open_on(0);
    frame();
    // Counted after the first frame, so a change made while opening the page is not included.
    int changes = world_changes;
    // Sets every palm to a value other than 0, so the zero checked below can only come from the
    // change of world.
    rt::for_each<oPalm>([](oPalm& p) { p.sf = 1; });
    centre(1);
    frame();
    EXPECT_EQ(global.world, 1);
    EXPECT_EQ(world_changes, changes + 1);
    EXPECT_EQ(plays(92), 1) << "change_world ticks on the open page";
    rt::for_each<oPalm>([](oPalm& p) { EXPECT_EQ(p.sf, 0) << "the palms sprout again"; });
    frames(5);
    EXPECT_EQ(plays(93), 1);
    // World 1 needs level 1 * 10 + 1 = 11, and world 2 below needs 21. The fixture's level 1
    // leaves both locked.
    EXPECT_EQ(u->levelUnlockNeeded, 11);
    centre(2);
    frames(5);
    EXPECT_EQ(plays(93), 1) << "still the same stay on locked worlds";
    EXPECT_EQ(u->levelUnlockNeeded, 21);
    // World 0 is unlocked, which ends the stay and clears lockedSnd; the next locked world may
    // then sound again.
    centre(0);
    frames(2);
    EXPECT_EQ(u->lockedSnd, 0);
    centre(1);
    frames(2);
    EXPECT_EQ(plays(93), 2);
}

TEST_F(WorldsPage, QuickTapsStepAlongTheBottomCornersAndLeaveElsewhere) {
    struct Case {
        const char* name;
        double level, world, x, y;
        double world_after, page_after;
    };
    const double H = 1920, W = 1080;
    // The bottom fifth starts at 0.8 * 1920 = 1536: taps at 1728 fall inside it and those at 1344
    // above it. Level 21 opens worlds 0 to 2 and level 51 opens world 5, so no step here ends on a
    // locked world.
    const Case cases[] = {
        {"bottom left steps back", 21, 1, 0.1 * W, 0.9 * H, 0, PAGE_WORLDS},
        {"bottom right steps on", 21, 1, 0.9 * W, 0.9 * H, 2, PAGE_WORLDS},
        {"bottom left on the first world stays", 21, 0, 0.1 * W, 0.9 * H, 0, PAGE_WORLDS},
        {"bottom right on the last world stays", 51, 5, 0.9 * W, 0.9 * H, 5, PAGE_WORLDS},
        {"the middle of the bottom fifth leaves", 21, 1, 0.5 * W, 0.9 * H, 1, PAGE_MAIN},
        {"above the bottom fifth leaves", 21, 1, 0.1 * W, 0.7 * H, 1, PAGE_MAIN},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->level = k.level;
        open_on(k.world);
        frame();
        quick_tap(k.x, k.y);
        EXPECT_EQ(u->page, k.page_after);
        // The step is eased, so the world is read 40 frames later. Cases that leave the page check
        // only the page.
        if (k.page_after == PAGE_WORLDS) {
            frames(40);
            EXPECT_EQ(global.world, k.world_after);
        }
    }
    // A modal does not hold the quick tap back.
    c->level = 21;
    open_on(1);
    frame();
    u->loading = 1;
    quick_tap(0.9 * W, 0.9 * H);
    frames(40);
    EXPECT_EQ(global.world, 2);
    u->loading = 0;
}

TEST_F(WorldsPage, ClosedTheSelectionSettlesOnTheNearestUnlockedWorld) {
    // Left on a locked world: the scene eases back to the world in progress, changing once.
    c->level = 11;
    open_on(3);
    frame();
    ASSERT_EQ(global.world, 3);
    close();
    // Taken after closing, so only the changes made by the settling are counted.
    int changes = world_changes;
    frame();
    // The scene switches to the target on the first frame while the carousel is still rolling. It
    // therefore never shows world 2 on the way from 3 to 1, and the count below stays at one.
    EXPECT_EQ(global.world, 1);
    EXPECT_LE(u->worldroll, 2) << "pulled back to one world beyond the target at once";
    frames(200);
    EXPECT_EQ(world_changes, changes + 1);
    EXPECT_NEAR(u->worldroll, 1, 1e-3);
    // The scroll must follow the carousel while it settles, or reopening the page would start from
    // the old place.
    EXPECT_DOUBLE_EQ(u->worldscroll.x, u->worldroll / u->wsd);
    EXPECT_EQ(plays(92), 1) << "only the open page's switch ticked";

    // Left on a passed world: it stays.
    open_on(0);
    frame();
    close();
    changes = world_changes;
    frames(50);
    EXPECT_EQ(global.world, 0);
    EXPECT_EQ(world_changes, changes);

    // The intro level holds the carousel where it is.
    global.introLevel = 1;
    // At level 11 the carousel would otherwise ease from 3 back to world 1, as in the first part.
    u->worldroll = 3;
    frames(5);
    EXPECT_EQ(u->worldroll, 3);
    global.introLevel = 0;
}

TEST_F(WorldsPage, TheFogClosesHalfWayBetweenWorlds) {
    struct Case {
        double worldroll, fogf;
    };
    // Inside the row the factor is twice the distance to the nearest half-way point: 0.25 gives
    // 0.5, so the fog runs from 250 to 1000. Beyond either end it stays 1, even at 6.5.
    const Case cases[] = {{0, 1}, {1, 1}, {0.25, 0.5}, {0.5, 0}, {2.5, 0}, {3.75, 0.5}, {5, 1}, {6.5, 1}, {-1, 1}};
    for (const Case& k : cases) {
        u->worldroll = k.worldroll;
        worlds_fog(*u);
        EXPECT_DOUBLE_EQ(u->fogf, k.fogf) << k.worldroll;
        EXPECT_DOUBLE_EQ(c->fogstart, 500 * k.fogf) << k.worldroll;
        EXPECT_DOUBLE_EQ(c->fogend, 2000 * k.fogf) << k.worldroll;
    }
    // The step takes the carousel as it is, also when a level change has just moved it.
    global.introLevel = 1;  // no settling in the draw end
    // Half way between two worlds, so the step must bring the fog start to 0 from this value
    // alone.
    u->worldroll = 1.5;
    u->step();
    EXPECT_DOUBLE_EQ(c->fogstart, 0);
    global.introLevel = 0;
}

}  // namespace
