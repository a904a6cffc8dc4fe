// The hints over the Main page drawn on the GL backend with the generated art and fonts, at a
// fixed real-time clock, against reviewed pictures of them.
#include "../ui/fixture.hpp"

#include "core/models.hpp"
#include "platform/sys/random.hpp"
#include "render/camera.hpp"
#include "render/oAlphaDraw.hpp"
#include "story/tutorial.hpp"
#include "support/gl_picture.hpp"

namespace {

// The transparent pass's object, for the charge gauges' meshes it keeps, without its pass.
struct QuietAlphaDraw : oAlphaDraw {
    void step() override {}
    void draw() override {}
};

class TutorialPicture : public UiTest {
protected:
    int W = 0, H = 0;

    // The GL screen of this size with the menu object made for it, the Main page open and the
    // scene's camera at its start, looking down the road at the hero.
    bool begin(int width, int height) {
        W = width, H = height;
        const std::string why = start_gl_screen(W, H, [] {
            set_model_source(default_model_source());
            init_models();  // with the charge icons' textures
        });
        if (!why.empty()) return false;
        global.SCREEN_ORIENTATION = W > H ? 1 : 0;
        camera_start();
        rt::runtime().register_class<QuietAlphaDraw>();
        while (rt::Instance* bare = rt::runtime().first(static_cast<int>(KindId::oAlphaDraw))) rt::destroy(bare);
        rt::create<QuietAlphaDraw>(0, 0);
        remake_menu();
        main_menu_open();
        hooks().story.draw_tutorial = [] { draw_tutorial_layer(*ui()); };
        sys::random_set_seed(7);
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 4, 5, 6, 7));
        return true;
    }
    void TearDown() override {
        sys::release_fixed_time();
        UiTest::TearDown();
    }
    // Hint id with its veil fully up, at GTA 1040.
    void shows(int id) {
        show_tutorial(id);
        u->tutorialBlack = 1;
        global.GTA = 1040;
        const std::string name = "hint" + std::to_string(id) + (W > H ? "_landscape" : "") + ".png";
        const std::string seen = std::string(BRV_BINARY_DIR) + "/story_" + name;
        gfx::Bytes px = draw_screen(0x301010, [&] { u->draw_end(); }, seen);
        expect_like_golden(px, W, H, std::string(BRV_SOURCE_DIR) + "/tests/story/golden/" + name, seen);
    }
};

TEST_F(TutorialPicture, HintsOverTheMainPage) {
    if (!begin(1080, 1920)) GTEST_SKIP() << "no GL context or no generated art";
    hero->shieldur = 5;
    hero->laserdmg = 30;
    hero->brainformdur = 6;
    hero->drawy = hero->y;
    for (int id : {0, 7, 6, 9, 8}) {
        SCOPED_TRACE(id);
        // The gauges' hints come in a run: the HUD instead of the bar, the icons at full fade.
        const bool run = id == 6 || id == 9;
        c->play = c->playf = c->playfc = run ? 1 : 0;
        shows(id);
    }
}

TEST_F(TutorialPicture, TheTapSidesHintInLandscape) {
    if (!begin(1920, 1080)) GTEST_SKIP() << "no GL context or no generated art";
    shows(1);
}

}  // namespace
