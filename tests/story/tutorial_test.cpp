// The hints over the menu object alone (null drawing, scripted input): the request, the veil's
// readiness at either frame rate, the hints drawn in the scene leaving the hero's own halo
// alone, and the cloud chooser's completion through its hook.
#include "../ui/fixture.hpp"

#include "core/save.hpp"
#include "platform/io/files.hpp"
#include "render/oAlphaDraw.hpp"
#include "story/tutorial.hpp"
#include "support/test_folder.hpp"
#include "ui/hud_rings.hpp"

#include <filesystem>

namespace {

class TutorialTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dir_ = fresh_data_folder("tutorial");
        global.introLevel = 0;
        hooks().story.draw_tutorial = [] { draw_tutorial_layer(*ui()); };
    }
    void TearDown() override {
        UiTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // One frame at a frame step of TA ticks of 1/60 s.
    void frame_at(double TA) {
        global.TA = TA;
        global.T = TA * global.SLOMO;
        global.GTA += TA;
        global.GT += global.T;
        frame();
    }
    void press_at(double TA) {
        input::script::press(540, 300);
        frame_at(TA);
        input::script::release();
    }
    std::vector<std::string> tracker() const {
        std::vector<std::string> out;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker)) {
            std::string s;
            for (const auto& a : e.args) s += a + "/";
            out.push_back(s);
        }
        return out;
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(TutorialTest, ARequestSetsTheHintFreesTheHeroAndSendsItsEvent) {
    c->level = 12;
    hero->disrupted = 3;
    show_tutorial(7);
    EXPECT_EQ(c->tutorialShow, 1);
    EXPECT_EQ(c->tutorialId, 7);
    EXPECT_EQ(hero->disrupted, 0) << "no longer corned";
    show_tutorial(9);  // a second one in the same frame: both sent, the last stands
    EXPECT_EQ(c->tutorialId, 9);
    std::vector<std::string> ev = tracker();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "Tutorial show/7/12/"), ev.end());
    EXPECT_NE(std::find(ev.begin(), ev.end(), "Tutorial show/9/12/"), ev.end());
    for (int bad : {-1, 11, 40}) {
        show_tutorial(bad);
        EXPECT_EQ(c->tutorialId, 9) << bad;
    }
}

// The veil eases by min(0.1 TA, 1) of the gap: past 0.99 after 44 frames at 60 fps and 21 at
// 30 fps. A press the frame before does nothing; one after completes and records the hint.
TEST_F(TutorialTest, APressCountsOnlyOnceTheVeilIsUpAtEitherFrameRate) {
    struct Case {
        double TA;
        int frames;
    } cases[] = {{1, 44}, {2, 21}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.TA);
        u->tutorialBlack = 0;
        global.tutorialViewed[0] = 0;
        show_tutorial(0);
        for (int i = 1; i < k.frames - 1; ++i) frame_at(k.TA);
        press_at(k.TA);
        EXPECT_LT(u->tutorialBlack, 0.99);
        EXPECT_EQ(c->tutorialShow, 1) << "a press the frame before the veil is up";
        frame_at(k.TA);
        EXPECT_GT(u->tutorialBlack, 0.99);
        press_at(k.TA);
        EXPECT_EQ(c->tutorialShow, 0);
        EXPECT_EQ(global.tutorialViewed[0], 1);
        EXPECT_TRUE(std::filesystem::exists(dir_ / SAVE_FILE));
        press_at(k.TA);  // a press in the fade-out does nothing more
        EXPECT_EQ(c->tutorialShow, 0);
    }
}

// The brainform hint draws a halo of its own: the hero's stored halo is not built, its
// rebuild flag not taken, its turn not advanced.
TEST_F(TutorialTest, TheBrainformHintLeavesTheHerosHaloAlone) {
    // The transparent pass's object in place of the bare one the controller made here.
    const int kind = static_cast<int>(KindId::oAlphaDraw);
    while (rt::Instance* bare = rt::runtime().first(kind)) rt::destroy(bare);
    rt::runtime().register_class<oAlphaDraw>();
    oAlphaDraw* alpha = rt::create<oAlphaDraw>(0, 0);
    ASSERT_EQ(rt::first<oAlphaDraw>(), alpha);
    alpha->brainformVbuffRebuild = 1;
    hero->brainformLoadingDir = 33;
    show_tutorial(9);
    for (int i = 0; i < 60; ++i) frame_at(1);
    EXPECT_EQ(alpha->brainformVbuff, -1);
    EXPECT_EQ(brainform_halo_buffer(), -1);
    EXPECT_EQ(alpha->brainformVbuffRebuild, 1);
    EXPECT_EQ(hero->brainformLoadingDir, 33);
}

// The cloud chooser completes hint 10 through its hook once the veil is up; over the upgrade
// hint it lifts that hint's lock.
TEST_F(TutorialTest, TheCloudChooserCompletesThroughItsHookAndLiftsTheUpgradeLock) {
    main_menu_open();
    bool chosen = false;
    hooks().services.draw_cloud_conflict = [&] { return chosen ? 1.0 : 0.0; };
    global.tutorialViewed[10] = 1;  // shown again whatever its flag
    show_tutorial(8);
    frames(5);
    EXPECT_EQ(u->blockNotLab, 1);
    show_tutorial(10);
    frame_at(1);
    EXPECT_EQ(u->blockNotLab, 0);
    chosen = true;
    frame_at(1);  // a choice while the veil is still coming in (about half way)
    EXPECT_EQ(c->tutorialShow, 1) << "dropped before the veil is up";
    for (int i = 0; i < 44; ++i) frame_at(1);
    EXPECT_EQ(c->tutorialShow, 0);
    EXPECT_EQ(global.tutorialViewed[8], 0) << "the replaced hint stays unseen";
    std::vector<std::string> ev = tracker();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "Tutorial finished/10/"), ev.end());
}
