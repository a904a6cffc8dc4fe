#include "fixture.hpp"
#include "ui/badges.hpp"

namespace {

class HitTests : public UiTest {};

TEST_F(HitTests, ButtonCircleAnswersOnlyThePressFrameAndOnlyStrictlyInside) {
    global.w = 1000;
    global.h = 1000;
    input::script::press(130, 100);
    input::begin_frame();
    EXPECT_EQ(button_circle(100, 100, 31), 1);
    EXPECT_EQ(button_circle(100, 100, 30), 0) << "exactly at r is outside";
    input::end_frame();
    input::begin_frame();  // still held, still inside
    EXPECT_EQ(button_circle(100, 100, 31), 0);
    EXPECT_EQ(button_pressed_3d(-1000, -1000, 2000, 2000), 0);
    input::end_frame();
}

TEST_F(HitTests, ButtonPressed3dTestsTheRectangleAsTheCameraShowsIt) {
    // Camera at (0, -500, 0) looking along +y with +z up, 90 degrees, on a 1000 x 1000 GUI:
    // a point at depth d shows at (500 - 500 x / d, 500 - 500 z / d) (world +x on the left).
    // The rectangle (-100, -100, 200, 200) stood up (90 about x) and turned 45 about z: its
    // +x side comes to depth 429.3, the -x side goes to 570.7, so it shows as a trapezoid
    // from x 417.7 (y 383.5..616.5) to x 561.9 (y 412.4..587.6).
    global.w = 1000;
    global.h = 1000;
    gfx::set_perspective({0, -500, 0}, {0, 0, 0}, {0, 0, 1}, 90, 1, 1, 2000);
    gfx::set_world(gfx::build_matrix(0, 0, 0, 90, 0, 45, 1, 1, 1));
    struct Case {
        double x, y;
        double hit;
    } cases[] = {
        {500, 500, 1},
        {430, 395, 1},  // by the near, taller edge
        {550, 400, 0},  // inside the bounding box, above the slanted top edge
        {550, 420, 1},
        {415, 500, 0},  // left of the near edge
        {565, 500, 0},  // right of the far edge
    };
    for (const auto& k : cases) {
        input::script::press(k.x, k.y);
        input::begin_frame();
        EXPECT_EQ(button_pressed_3d(-100, -100, 200, 200), k.hit) << k.x << ", " << k.y;
        input::end_frame();
        input::begin_frame();
        EXPECT_EQ(button_pressed_3d(-100, -100, 200, 200), 0) << "held";
        input::end_frame();
        input::script::release();
        input::begin_frame();
        input::end_frame();
    }
}

class Badges : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        c->level = 31;
        u->page = PAGE_MAIN;
    }
};

TEST_F(Badges, PotsCountOnlyListedUnownedUnlockedAndAffordable) {
    // Pots: 0 costs 100, 1 costs 300, 2 costs 100 from level 20, 3 costs 5 golden corn.
    struct Case {
        const char* name;
        std::vector<double> list;
        double money, donat, level, owned0;
        double count;
    } cases[] = {
        {"all listed, rich", {0, 1, 2, 3}, 1000, 10, 31, 0, 4},
        {"owned pot adds nothing", {0, 1, 2, 3}, 1000, 10, 31, 1, 3},
        {"short of popcorn", {0, 1, 2, 3}, 200, 10, 31, 0, 3},
        {"golden corn pot by its own currency", {3}, 0, 5, 31, 0, 1},
        {"golden corn short", {3}, 1000, 4, 31, 0, 0},
        {"unlock level above the level", {2}, 1000, 0, 19, 0, 0},
        {"unlock level reached", {2}, 1000, 0, 20, 0, 1},
        {"not in the carousel never counts", {}, 1000, 10, 31, 0, 0},
    };
    for (const auto& k : cases) {
        u->potsList = k.list;
        global.SECURE_MONEY = k.money;
        global.SECURE_DONAT = k.donat;
        global.SECURE_OWNPOT[0] = k.owned0;
        c->level = k.level;
        update_menu_avaliable();
        EXPECT_EQ(u->updateAvaliable[0], k.count) << k.name;
        EXPECT_EQ(u->updateAvaliable[3], 0);
        EXPECT_EQ(u->updateAvaliable[4], 0);
    }
}

TEST_F(Badges, WorldsCountOnceTheTrustedTimeIsKnownByCalendarDate) {
    double now = sys::date_create_datetime(2024, 3, 2, 0, 0, 0);
    hooks().services.get_secure_time = [&] { return now; };
    auto& stamps = global.SECURE_LAST_TIME_WORLDS;
    stamps[0] = sys::date_create_datetime(2024, 3, 1, 23, 59, 0);  // yesterday, just before midnight
    stamps[1] = sys::date_create_datetime(2024, 3, 2, 0, 0, 0);    // today
    stamps[2] = sys::never_time();                                 // never rewarded
    stamps[3] = sys::date_create_datetime(2020, 1, 1, 0, 0, 0);    // world 3 is not passed at level 31
    struct Case {
        const char* name;
        double status, level;
        double count;
    } cases[] = {
        {"time known", 1, 31, 2},
        {"time awaited", 0, 31, 0},
        {"time failed", 2, 31, 0},
        {"only passed worlds", 1, 11, 1},
        {"first world in progress", 1, 10, 0},
    };
    for (const auto& k : cases) {
        c->serverTimeStatus = k.status;
        c->level = k.level;
        update_menu_avaliable();
        EXPECT_EQ(u->updateAvaliable[1], k.count) << k.name;
    }
    c->serverTimeStatus = 1;
    c->level = 31;
    now = sys::date_create_datetime(2024, 3, 2, 23, 59, 59);  // same day as world 1's stamp
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[1], 2);
    now = sys::date_create_datetime(2024, 3, 3, 0, 0, 0);
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[1], 3);
}

TEST_F(Badges, LabCountsUpgradesAndMatesAndCentresOnTheLastAffordable) {
    global.SECURE_MONEY = 100;  // the first level of anything that is at 0
    global.SECURE_UPGRADES = {0, 5, 0, 5, 5, 0, 0};
    global.SECURE_MATES = {0, 0};
    c->level = 15;  // the brainform (6) is not offered yet; mate 1 unlocks at 21
    u->upgradescroll.round = 378;
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[2], 3 + 1);
    EXPECT_EQ(u->updateAvaliableLab[0], 1);
    EXPECT_EQ(u->updateAvaliableLab[1], 1);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(u->updateAvaliableLab[i], 0);
    EXPECT_EQ(u->upgradescroll.y, 5 * 378);
    EXPECT_EQ(u->matescroll.y, 0 * u->m2);

    c->level = 21;
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[2], 4 + 2);
    EXPECT_EQ(u->upgradescroll.y, 6 * 378);
    EXPECT_EQ(u->matescroll.y, 1 * u->m2);

    global.SECURE_MONEY = 49;  // nothing affordable: counts and flags back to 0, positions stay
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[2], 0);
    EXPECT_EQ(u->updateAvaliableLab[0], 0);
    EXPECT_EQ(u->upgradescroll.y, 6 * 378);

    global.SECURE_MONEY = 100;
    u->page = PAGE_LAB;  // on the Lab page the carousels never move here
    u->upgradescroll.y = 17;
    u->matescroll.y = 18;
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[2], 6);
    EXPECT_EQ(u->upgradescroll.y, 17);
    EXPECT_EQ(u->matescroll.y, 18);
}

TEST_F(Badges, MaxedEntriesAndAMissingRecordCountNothing) {
    global.SECURE_MONEY = 1e9;
    global.SECURE_UPGRADES.assign(7, 5);
    global.SECURE_MATES.assign(2, 20);
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[2], 0);
    global.SECURE_UPGRADES.clear();  // a record shorter than the table reads as level 0
    update_menu_avaliable();
    EXPECT_EQ(u->updateAvaliable[2], 7);
}

}  // namespace
