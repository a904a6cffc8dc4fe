// The hints over the Main page drawn on the GL backend with the generated art and fonts, at a
// fixed real-time clock, against reviewed pictures of them.
#include "../ui/fixture.hpp"

#include "core/models.hpp"
#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/random.hpp"
#include "render/camera.hpp"
#include "story/tutorial.hpp"
#include "support/gl_context.hpp"

#include <cmath>
#include <cstdlib>

namespace {

class TutorialPicture : public UiTest {
protected:
    int W = 0, H = 0;

    // The GL screen of this size with the menu object made for it, the Main page open and the
    // scene's camera at its start, looking down the road at the hero.
    bool begin(int width, int height) {
        W = width, H = height;
        if (std::string why = start_offscreen_gl(W, H); !why.empty()) return false;
        if (std::string why = load_generated_art(); !why.empty()) return false;
        set_model_source(default_model_source());
        init_models();  // with the charge icons' textures
        init_fonts();
        init_font_offsets();
        set_language(0, false);
        global.w = W;
        global.h = H;
        global.SCREEN_ORIENTATION = W > H ? 1 : 0;
        camera_start();
        rt::destroy(u);
        u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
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
    static int at(const gfx::Bytes& px, int W, int x, int y, int ch) {
        return px[(static_cast<size_t>(y) * W + x) * 4 + ch];
    }

    // Hint id with its veil fully up, at GTA 1040.
    void shows(int id) {
        show_tutorial(id);
        u->tutorialBlack = 1;
        global.GTA = 1040;
        gfx::set_background_colour(0x301010);
        gfx::begin_frame();
        u->draw_end();
        gfx::begin_gui();
        gfx::end_frame();
        gfx::Bytes px = gfx::read_frame_pixels();
        const std::string name = "hint" + std::to_string(id) + (W > H ? "_landscape" : "") + ".png";
        gfx::save_frame_png(std::string(BRV_BINARY_DIR) + "/story_" + name);
        std::string golden = std::string(BRV_SOURCE_DIR) + "/tests/story/golden/" + name;
        // After a reviewed change of the art or the layout: BRV_UPDATE_GOLDEN=1 writes the new picture.
        if (std::getenv("BRV_UPDATE_GOLDEN")) gfx::png_write(golden, W, H, px);
        int gw = 0, gh = 0;
        gfx::Bytes ref;
        ASSERT_TRUE(gfx::png_read(golden, gw, gh, ref)) << golden;
        ASSERT_EQ(gw, W);
        ASSERT_EQ(gh, H);
        long long off = 0, counted = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    off += std::abs(at(px, W, x, y, ch) - at(ref, W, x, y, ch)) > 24;
                    counted += 1;
                }
        EXPECT_LT(off, counted / 500) << "differs from " << golden << "; see " << BRV_BINARY_DIR << "/story_" << name;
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
