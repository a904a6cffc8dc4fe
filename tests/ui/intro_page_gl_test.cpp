// The stand-by screen and the date countdown drawn on the GL backend with the generated art
// and fonts at a phone's 1080 x 1920, against reviewed pictures of them.

#include "fixture.hpp"
#include "platform/sys/random.hpp"
#include "support/gl_picture.hpp"

namespace {

constexpr int W = 1080, H = 1920;

class IntroPagePicture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (std::string why = start_gl_screen(W, H); !why.empty()) GTEST_SKIP() << why;
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 1, 12, 0, 0));
        remake_menu();
        c->level = 1;
        c->moveIntro = 0;
        sys::random_set_seed(7);
    }
    void TearDown() override {
        sys::release_fixed_time();
        UiTest::TearDown();
    }

    gfx::Bytes draw_frame(const std::string& name, int scene = 0x301010) {
        return draw_screen(scene, [&] { u->draw_end(); }, std::string(BRV_BINARY_DIR) + "/ui_" + name + ".png");
    }
    static int at(const gfx::Bytes& px, int x, int y, int ch) { return channel_at(px, W, x, y, ch); }
    // Max over a box of the brightest channel: text or art drawn there.
    static int brightest(const gfx::Bytes& px, int x0, int y0, int x1, int y1) {
        return brightest_in(px, W, x0, y0, x1, y1);
    }
    // Against the reviewed picture.
    static void expect_golden(const gfx::Bytes& px, const std::string& name) {
        expect_like_golden(px, W, H, std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/" + name + ".png",
                           std::string(BRV_BINARY_DIR) + "/ui_" + name + ".png");
    }
};

TEST_F(IntroPagePicture, StandByScreen) {
    u->noiseScreen = 1;
    gfx::Bytes px = draw_frame("standby");
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    EXPECT_LT(brightest(px, 0, 0, W, H / 4), 10) << "black above";
    EXPECT_GT(brightest(px, W / 4, H / 2 - 20, 3 * W / 4, H / 2 + 20), 200) << "the caption";
    EXPECT_GT(brightest(px, 0, 5 * H / 6 - 10, W, 5 * H / 6 + 10), 200) << "the test card";
    expect_golden(px, "standby");
}

// The scene (here the frame's fill colour, one that no blend of the card's neighbouring
// colours makes) must not show between the black upper half and the test card, nor beside or
// below the card.
TEST_F(IntroPagePicture, StandByScreenHidesTheScene) {
    u->noiseScreen = 1;
    gfx::Bytes px = draw_frame("standby_cover", 0x004080);
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    long long scene = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (std::abs(at(px, x, y, 0) - 0x80) < 5 && std::abs(at(px, x, y, 1) - 0x40) < 5 && at(px, x, y, 2) < 5) {
                if (scene == 0) ADD_FAILURE() << "the scene shows at " << x << "," << y;
                ++scene;
            }
    EXPECT_EQ(scene, 0);
}

// The card's picture, drawn at the screen's width from five sixths of its height, reaches the
// black half above and the screen's edges on phone screens from 16:9 to 21:9.
TEST_F(IntroPagePicture, TheTestCardReachesTheBlackHalfOnEveryPhoneScreen) {
    const int card = gfx::sprite_find("sPleaseStandBy");
    ASSERT_GE(card, 0);
    const double w = gfx::sprite_width(card), h = gfx::sprite_height(card);
    const double ox = gfx::sprite_xorigin(card), oy = gfx::sprite_yorigin(card);
    const std::pair<double, double> screens[] = {{1080, 1920}, {750, 1334}, {1080, 2340}, {1080, 2520}};
    for (auto [ww, hh] : screens) {
        const double s = ww / 26, ay = hh * 5 / 6;
        EXPECT_LE(ww / 2 - ox * s, 0) << ww << "x" << hh;
        EXPECT_GE(ww / 2 + (w - ox) * s, ww) << ww << "x" << hh;
        EXPECT_LE(ay - oy * s, hh / 2) << ww << "x" << hh;
        EXPECT_GE(ay + (h - oy) * s, hh) << ww << "x" << hh;
    }
}

TEST_F(IntroPagePicture, CountdownShowsThisYear) {
    u->bce1337 = 4.5 + global.FTA;
    u->bceLastCentury = 20;
    gfx::Bytes px = draw_frame("countdown_2k26");
    const int y = static_cast<int>((120 + 60 * global.monobrov) * u->uis);
    EXPECT_GT(brightest(px, 0, y, W / 2, y + 80), 200) << "the year typed at the top left";
    EXPECT_LT(brightest(px, 0, H / 2, W, H), 10) << "black below";
    expect_golden(px, "countdown_2k26");
}

TEST_F(IntroPagePicture, CountdownReachesAncientGreece) {
    u->bce1337 = 1 + global.FTA;
    u->bceLastCentury = -14;
    gfx::Bytes px = draw_frame("countdown_bce");
    const int y = static_cast<int>((160 + 60 * global.monobrov) * u->uis);
    EXPECT_GT(brightest(px, 0, y, W / 2, y + 80), 200) << "the second line";
    expect_golden(px, "countdown_bce");
}

}  // namespace
