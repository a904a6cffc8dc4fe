// The Main menu page drawn on the GL backend with the generated art and fonts, against a
// reviewed picture of it.

#include "fixture.hpp"
#include "platform/sys/random.hpp"
#include "support/gl_picture.hpp"

#include <cmath>

namespace {

constexpr int W = 540, H = 960;

class MainMenuPicture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (std::string why = start_gl_screen(W, H); !why.empty()) GTEST_SKIP() << why;
        remake_menu();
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
        return draw_screen(0x301010, [&] { u->draw_end(); }, std::string(BRV_BINARY_DIR) + "/ui_main_menu.png");
    }
    static int at(const gfx::Bytes& px, int x, int y, int ch) { return channel_at(px, W, x, y, ch); }

    static void expect_like_golden(const gfx::Bytes& px, const std::string& name,
                                   const std::function<bool(int, int)>& skip = nullptr) {
        ::expect_like_golden(px, W, H, std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/" + name,
                             std::string(BRV_BINARY_DIR) + "/ui_" + name, skip);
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
    remake_menu();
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
    expect_like_golden(px, "main_menu_russian.png");
}

}  // namespace
