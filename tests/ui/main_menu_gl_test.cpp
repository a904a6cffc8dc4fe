// The Main menu page drawn on the GL backend with the generated art and fonts, against a
// reviewed picture of it.

#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "fixture.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/random.hpp"
#include "support/gl_context.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int W = 540, H = 960;

class MainMenuPicture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (std::string why = start_offscreen_gl(W, H); !why.empty()) GTEST_SKIP() << why;
        if (std::string why = load_generated_art(); !why.empty()) GTEST_SKIP() << why;
        init_fonts();
        init_font_offsets();
        set_language(0, false);
        global.w = W;
        global.h = H;
        rt::destroy(u);
        u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
        main_menu_open();
        sys::random_set_seed(7);
        // The top bar's date stamp reads the device clock.
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 4, 5, 6, 7));
    }
    void TearDown() override {
        sys::release_fixed_time();
        UiTest::TearDown();
    }

    // The frame as the app draws it: the scene's surface, the draw end over it, the screen.
    gfx::Bytes draw_frame() {
        gfx::set_background_colour(0x301010);
        gfx::begin_frame();
        u->draw_end();
        gfx::begin_gui();
        gfx::end_frame();
        gfx::Bytes px = gfx::read_frame_pixels();
        gfx::save_frame_png(std::string(BRV_BINARY_DIR) + "/ui_main_menu.png");
        return px;
    }
    static int at(const gfx::Bytes& px, int x, int y, int ch) { return px[(static_cast<size_t>(y) * W + x) * 4 + ch]; }

    // Against the reviewed picture, outside the pixels that skip() names: the channels may
    // differ a little between GL drivers.
    template <class Skip>
    static void expect_like_golden(const gfx::Bytes& px, const std::string& name, Skip skip) {
        std::string golden = std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/" + name;
        // After a reviewed change of the art or the layout: BRV_UPDATE_GOLDEN=1 writes the new picture.
        if (std::getenv("BRV_UPDATE_GOLDEN")) gfx::png_write(golden, W, H, px);
        int gw = 0, gh = 0;
        gfx::Bytes ref;
        ASSERT_TRUE(gfx::png_read(golden, gw, gh, ref)) << golden;
        ASSERT_EQ(gw, W);
        ASSERT_EQ(gh, H);
        long long off = 0, counted = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (skip(x, y)) continue;
                for (int ch = 0; ch < 3; ++ch) {
                    int d = std::abs(at(px, x, y, ch) - at(ref, x, y, ch));
                    off += d > 24;
                    counted += 1;
                }
            }
        EXPECT_LT(off, counted / 500) << "differs from " << golden << "; see " << BRV_BINARY_DIR << "/ui_" << name;
    }
};

TEST_F(MainMenuPicture, FiveCaptionedButtonsAndTheLabBadge) {
    u->updateAvaliable[2] = 3;
    gfx::Bytes px = draw_frame();
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);

    // The badge: a red disc up and to the right of the LAB icon's centre.
    double s = 0.8 * u->uis, bx = u->w, by = H - 100 * u->uis;
    int nx = static_cast<int>(bx + 36 * s), ny = static_cast<int>(by - 25 * s);
    EXPECT_GT(at(px, nx - 8, ny, 0), 150) << "red";
    EXPECT_LT(at(px, nx - 8, ny, 1), 90);

    // The badge's tint is a random hue each frame, and its copies jitter: compare outside it.
    expect_like_golden(px, "main_menu.png", [&](int x, int y) {
        return std::abs(x - bx) < 60 * u->uis && std::abs(y - by) < 70 * u->uis;
    });
}

// The bottom bar in Russian: the longest caption (six letters) shrinks all five to one
// scale, and each stays under its own button.
TEST_F(MainMenuPicture, RussianBottomBarCaptions) {
    set_language(1, false);
    ASSERT_EQ(global.bottomTextLength, 6);
    // A menu made after the switch, so its level label is in Russian too.
    rt::destroy(u);
    u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
    main_menu_open();
    gfx::Bytes px = draw_frame();
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    gfx::save_frame_png(std::string(BRV_BINARY_DIR) + "/ui_main_menu_russian.png");
    // Between two neighbouring buttons' columns no caption pixel is lit: the captions of
    // the bar's row, from 50 to 90 uis under the icons' centres, keep to their columns.
    double by = H - 100 * u->uis;
    for (int i = 0; i < 4; ++i) {
        int gap = static_cast<int>(std::lround(u->w + (i - 2) * 100 * u->uis + 50 * u->uis));
        for (int y = static_cast<int>(by + 50 * u->uis); y < static_cast<int>(by + 90 * u->uis) && y < H; ++y)
            EXPECT_LT(at(px, gap, y, 0) + at(px, gap, y, 1) + at(px, gap, y, 2), 3 * 200) << "gap " << i << " row " << y;
    }
    expect_like_golden(px, "main_menu_russian.png", [](int, int) { return false; });
}

}  // namespace
