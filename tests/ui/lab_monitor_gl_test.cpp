// Pixel tests on llvmpipe of the lab monitor's picture: the BUY and BACK plates, the level
// bar's marks, the steady and the pulsing price, the lock screen, and a golden shot of the
// upgrade screen.
#include "hud_fixture.hpp"

#include "core/text/fonts.hpp"
#include "gameplay/lab_values.hpp"
#include "support/gl_picture.hpp"
#include "ui/lab_monitor.hpp"

#include <cstdlib>
#include <filesystem>

namespace {

struct Px {
    int r, g, b, a;
};
// 0xBBGGRR as a pixel.
bool near_colour(const Px& p, int colour, int tol = 40) {
    return std::abs(p.r - (colour & 255)) <= tol && std::abs(p.g - ((colour >> 8) & 255)) <= tol &&
           std::abs(p.b - ((colour >> 16) & 255)) <= tol;
}

class LabMonitorGl : public HudGlTest<> {
protected:
    void SetUp() override {
        HudGlTest::SetUp();
        if (IsSkipped()) return;
        fonts_and_target(LABSCREEN_W, LABSCREEN_H);
    }
    template <class Draw>
    void draw(Draw d) {
        gfx::surface_set_target(target);
        gfx::reset_state();
        d();
        gfx::surface_reset_target();
        pixels = gfx::surface_read_pixels(target);
    }
    // A picture pixel, counted from the picture's top left.
    Px at(int x, int y) const {
        const int row = y;  // read back top row first, as the PNG export writes it
        const size_t i = (static_cast<size_t>(row) * LABSCREEN_W + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    void upgrade_screen(double level, double maxLevel, double price) {
        draw([&] { labscreen_upgrades("SHIELD", "", "TIME", 2.5, 0.5, maxLevel, level, price); });
    }
    // The middle of level mark i of a bar of max level M.
    Px mark(int i, double M) const { return at(static_cast<int>(245 + (i + 0.4) * 240 / M), 96); }

    gfx::Bytes pixels;
};

TEST_F(LabMonitorGl, PlatesAndMarksOfAnUpgradeBelowItsTop) {
    global.SECURE_MONEY = 10;  // the price is out of reach: steady sky blue
    upgrade_screen(2, 5, 2400);
    EXPECT_TRUE(near_colour(at(330, 125), LAB_SKY)) << "BUY in the price colour";
    EXPECT_TRUE(near_colour(at(330, 230), LAB_MAGENTA)) << "BACK in magenta";
    EXPECT_TRUE(near_colour(at(240, 84), LAB_YELLOW)) << "the bar's frame";
    EXPECT_TRUE(near_colour(mark(0, 5), LAB_MAGENTA));
    EXPECT_TRUE(near_colour(mark(1, 5), LAB_MAGENTA));
    EXPECT_TRUE(near_colour(mark(2, 5), LAB_SKY)) << "the next level's mark in the price colour";
    EXPECT_TRUE(near_colour(mark(3, 5), 0)) << "levels beyond the next stay dark";
    EXPECT_EQ(at(100, 240).a, 255) << "the picture is opaque";
}

TEST_F(LabMonitorGl, AtTheTopTheButtonIsYellowAndAtMaxLevelZeroThereAreNoMarks) {
    upgrade_screen(5, 5, 0);
    EXPECT_TRUE(near_colour(at(330, 125), LAB_YELLOW));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(near_colour(mark(i, 5), LAB_MAGENTA)) << i;
    upgrade_screen(0, 0, 0);
    for (int x = 246; x < 486; x += 10) EXPECT_TRUE(near_colour(at(x, 96), 0)) << "no mark at " << x;
}

TEST_F(LabMonitorGl, AnAffordablePricePulsesAndAnUnaffordableOneStaysSteady) {
    auto plate_at = [&](double money, double gt) {
        global.SECURE_MONEY = money;
        global.GT = gt;
        upgrade_screen(1, 5, 2400);
        return at(330, 125);
    };
    // sin(0.4 GT) at GT 0 is 0 (halfway) and at GT 3.927 it is 1 (light cyan).
    const Px still_a = plate_at(100, 0), still_b = plate_at(100, 3.927);
    EXPECT_TRUE(near_colour(still_a, LAB_SKY, 8));
    EXPECT_TRUE(near_colour(still_b, LAB_SKY, 8));
    const Px pulse = plate_at(1e6, 3.927);
    EXPECT_TRUE(near_colour(pulse, LAB_CYAN, 12));
    EXPECT_FALSE(near_colour(pulse, LAB_SKY, 12));
}

TEST_F(LabMonitorGl, TheLockScreenShowsOnlyTheLockTheLevelAndBack) {
    draw([] { labscreen_locked(); });
    EXPECT_TRUE(near_colour(at(330, 125), 0)) << "no BUY plate";
    EXPECT_TRUE(near_colour(at(330, 230), LAB_MAGENTA)) << "BACK";
    int lock = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 120; x < 160; ++x) {
            const Px p = at(x, y);
            lock += p.r > 100 && p.b > 100 && p.g < p.r / 2 ? 1 : 0;  // the lock tinted magenta
        }
    EXPECT_GT(lock, 20) << "the lock in magenta at (140, 120)";
}

TEST_F(LabMonitorGl, TheStartScreenPlatesDarkenWithoutTouchingTheAlpha) {
    c->level = 5;  // the first mate is still locked: the middle plate and the lock show
    draw([] { labscreen_mainmenu(); });
    for (auto [x, y] : {std::pair{210, 40}, std::pair{470, 40}, std::pair{256, 100}})
        EXPECT_EQ(at(x, y).a, 255) << x << "," << y;
    int lock = 0;
    for (int y = 110; y < 130; ++y)
        for (int x = 246; x < 266; ++x) lock += at(x, y).r > 120 ? 1 : 0;
    EXPECT_GT(lock, 10) << "the lock over the middle icon";
}

TEST_F(LabMonitorGl, GoldenUpgradeScreen) {
    global.SECURE_MONEY = 10;
    global.GT = 0;
    draw([] {
        labscreen_upgrades("SHIELD MARK I", "PERSONAL SHIELD. SWIPE DOWN TO ACTIVATE", "TIME", 2.5, 0.5, 5, 1, 2400);
    });
    const std::string out = std::string(BRV_BINARY_DIR) + "/lab_upgrade_screen.png";
    ASSERT_TRUE(gfx::surface_save_png(target, out));
    expect_saved_like_golden(out, std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/lab_upgrade_screen.png", "");
}

}  // namespace
