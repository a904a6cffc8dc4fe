// The Lab page: presses that land on the monitor as the scene projects it, and the two
// carousels' choices with their sounds, the lab mate's re-dressing and the repeat rule.
#include "fixture.hpp"

#include "core/tables.hpp"
#include "gameplay/actors/oMate.hpp"
#include "platform/io/files.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"
#include "render/lab.hpp"
#include "render/oBackground.hpp"
#include "ui/badges.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

class LabPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        data = std::filesystem::temp_directory_path() / ("lab_page_test_" + std::to_string(::getpid()));
        io::set_data_dir(data.string());
        // The controller made a bare backdrop record before its class was known: a real one instead.
        while (rt::Instance* old = rt::runtime().first(rt::kind_of<oBackground>())) rt::destroy(old);
        rt::runtime().register_class<oBackground>();
        rt::runtime().register_class<oMate>();
        bg = rt::create<oBackground>(0, 0);
        hooks().ui.button_pressed_3d = &button_pressed_3d;
        global.soundsGain = 1;
        u->page = PAGE_LAB;
        u->pagef[PAGE_LAB] = u->pagefc[PAGE_LAB] = 1;
        c->level = 14;
        c->matesUnlocked = 1;
    }
    // The lab camera with the page open by f, as the scene sets it.
    void lab_camera(double f) {
        const double m = std::min(1080.0 / 1920, 0.56) * 357 - 200;
        global.camx = global.tarx = -20;
        global.camy = m * f;
        global.tary = m * f + 300;
        global.camz = global.tarz = 90;
        global.upvx = 0;
        global.upvz = 1;
        global.camfov = 65;
        global.camratio = 1080.0 / 1920;
        start3d();
    }
    // One lab frame, the pointer pressed at (x, y) when asked.
    void lab_frame(double f, double x = -1, double y = -1) {
        if (x >= 0) input::script::press(x, y);
        input::begin_frame();
        lab_camera(f);
        draw_lab(f, 1);
        input::end_frame();
        if (x < 0) return;
        input::script::release();
        input::begin_frame();  // the release is seen before the next press
        input::end_frame();
    }
    void TearDown() override {
        UiTest::TearDown();
        std::filesystem::remove_all(data);
    }
    oBackground* bg = nullptr;
    std::filesystem::path data;
};

TEST_F(LabPage, APressOnAPicturePixelLandsOnItsButtonAtEveryPageFactor) {
    for (double f : {0.5, 1.0}) {
        SCOPED_TRACE(f);
        c->spage = 0;
        bg->screenNoise = 0;
        lab_frame(f);  // draws the monitor where this factor puts it
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(lab_monitor_point(85, 128).c_str(), "%lf,%lf", &x, &y), 2);
        EXPECT_GT(x, 0);
        EXPECT_LT(x, 1080);
        lab_frame(f, 1079, 1919);  // off the monitor: nothing
        EXPECT_EQ(c->spage, 0);
        lab_frame(f, x, y);  // the left third's middle
        EXPECT_EQ(c->spage, 1);
        // BACK of the upgrade screen, once the static is over.
        bg->screenNoise = 0;
        lab_frame(f);
        ASSERT_EQ(std::sscanf(lab_monitor_point(407, 209).c_str(), "%lf,%lf", &x, &y), 2);
        lab_frame(f, x, y);
        EXPECT_EQ(c->spage, 0);
    }
}

TEST_F(LabPage, BuyIsPressedByTheRectangleThatHoldsTheWholePlate) {
    // The plate is drawn 172 x 54 from (320, 118); the press rectangle reaches to (494, 173), so a
    // press just past the drawn corner still buys.
    c->spage = 1;
    u->upgraderoll = 0;
    global.SECURE_UPGRADES.assign(7, 1);
    global.SECURE_MONEY = 1e6;
    lab_frame(1);
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(lab_monitor_point(493.5, 172.5).c_str(), "%lf,%lf", &x, &y), 2);
    lab_frame(1, x, y);
    EXPECT_EQ(global.SECURE_UPGRADES[0], 2);
}

TEST_F(LabPage, TheMateCarouselCentresOnlyUnlockedMatesAndRedressesTheLabMate) {
    c->spage = 2;
    u->matesf = u->matesfc = 1;
    global.characters.assign(12, CharacterRow{});
    global.matesArray[0].character = 1;
    global.matesArray[1].character = 10;
    // No mate unlocked (a lower cloud copy): nothing can be centred but the first place.
    c->matesUnlocked = 0;
    u->mateSelected = 1;
    u->matescroll.y = u->matescroll.yf = u->m2;
    frame();
    EXPECT_EQ(u->mateSelected, 0);
    EXPECT_FALSE(clicked(99));
    // Both unlocked: scrolled to the second, it is centred with the toggle and the mate changes.
    c->matesUnlocked = 2;
    auto* mate = rt::create<oMate>(0, 0);
    c->labMate = static_cast<double>(mate->id());
    mate->rolljiggle = 0;
    u->matescroll.ylength = u->m2;
    u->matescroll.y = u->matescroll.yf = u->m2;
    frame();
    EXPECT_EQ(u->mateSelected, 1);
    EXPECT_TRUE(clicked(99));
    EXPECT_EQ(mate->character_id, 10);
    EXPECT_EQ(mate->rolljiggle, 1);
}

TEST_F(LabPage, ARepeatOfAPurchaseDiesWithAMoveOfTheScreenOrTheCentredEntry) {
    struct Case {
        const char* name;
        void (*move)(oController&, oUI&);
        double trigger;
    } cases[] = {
        {"nothing moves", [](oController&, oUI&) {}, 1},
        {"another upgrade centred", [](oController&, oUI& u) { u.upgradeSelected = 5; }, 0},
        {"another screen", [](oController& c, oUI&) { c.spage = 0; }, 0},
        {"another mate centred", [](oController& c, oUI& u) { c.matesUnlocked = 2; u.mateSelected = 1; }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->spage = 1;
        c->matesUnlocked = 2;
        u->upgradeSelected = 6;
        u->mateSelected = 0;
        frame();
        u->triggerBuyButton = 1;  // the exchange went through over the locked brainform
        k.move(*c, *u);
        frame();
        EXPECT_EQ(u->triggerBuyButton, k.trigger);
    }
}

TEST_F(LabPage, TheUpgradeCarouselTicksOnAChangeOfTheCentredUpgrade) {
    c->spage = 1;
    u->upgradesf = u->upgradesfc = 1;
    u->upgradeSelected = 0;
    const double pitch = u->upgradescroll.round;
    u->upgradescroll.y = u->upgradescroll.yf = 3 * pitch;
    frame();
    EXPECT_EQ(u->upgradeSelected, 3);
    EXPECT_DOUBLE_EQ(u->upgraderoll, 3);
    EXPECT_TRUE(clicked(92));
}

}  // namespace
