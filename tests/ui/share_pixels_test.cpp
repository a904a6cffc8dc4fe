// The share card on the GL backend with the generated art: the far layer's sky by the time of
// day, the score's ring, the tunnel world's clear far layer, and the saved picture.

#include "core/tables.hpp"
#include "core/text/fonts.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/loadout.hpp"
#include "platform/gfx/sprites.hpp"
#include "share_fixture.hpp"
#include "support/gl_picture.hpp"

#include <cstdlib>

namespace {

struct Layer {
    gfx::Bytes px;
    int w = 0;
    gfx::Pixel at(int x, int y) const {
        const std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Layer read_layer(double surface) {
    Layer l;
    l.px = gfx::surface_read_pixels(static_cast<int>(surface));
    l.w = gfx::surface_width(static_cast<int>(surface));
    return l;
}

bool same(const gfx::Pixel& a, const gfx::Pixel& b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

// Pixels outside the score's box that differ from the first pixel of their row: zero for a
// far layer that holds only the vertical gradient there.
int off_gradient(const Layer& l) {
    int n = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool score_box = x > 200 && x < 440 && y > 30 && y < 220;
            if (!score_box && !same(l.at(x, y), l.at(0, y))) ++n;
        }
    return n;
}

class ShareLayers : public ShareScene {
protected:
    void SetUp() override {
        start(true);
        global.SECURE_SCORES = 0;  // one narrow glyph, well inside the score's box
        global.world = 0;
        u->worldroll = 0;  // the carousel's part of the day clock stays 0
        b->stime = 0;
    }
};

TEST_F(ShareLayers, FarLayerHoldsSunAndNightSkyOnlyAtTheirTimes) {
    take_a_shot_at(*u, 1.5);
    const Layer day = read_layer(u->surfFar);
    ASSERT_FALSE(day.px.empty());
    EXPECT_EQ(off_gradient(day), 0) << "between 1 and 2 neither sun nor night sky";
    EXPECT_EQ(day.at(5, 600).a, 255);
    take_a_shot_at(*u, 3.0);
    if (std::getenv("BRV_SHARE_DEBUG")) gfx::surface_save_png(static_cast<int>(u->surfFar), "/tmp/41/far30.png");
    EXPECT_GT(off_gradient(read_layer(u->surfFar)), 200) << "the sun";
    take_a_shot_at(*u, 3.3);
    if (std::getenv("BRV_SHARE_DEBUG")) gfx::surface_save_png(static_cast<int>(u->surfFar), "/tmp/41/far33.png");
    EXPECT_GT(off_gradient(read_layer(u->surfFar)), 200) << "sun, stars and moons";
    take_a_shot_at(*u, 0.5);
    EXPECT_GT(off_gradient(read_layer(u->surfFar)), 200) << "stars and moons";
}

TEST_F(ShareLayers, EachRetakeIsANewMomentAndANewPose) {
    take_a_shot(*u);
    const Layer far1 = read_layer(u->surfFar), near1 = read_layer(u->surfNear);
    take_a_shot(*u);
    EXPECT_NE(far1.px, read_layer(u->surfFar).px);
    EXPECT_NE(near1.px, read_layer(u->surfNear).px);
}

TEST_F(ShareLayers, TunnelFarLayerIsClearOffTheScoreAndItsRingStandsOffTheGlyphs) {
    global.world = 3;
    u->worldroll = b->stime = 3;
    ASSERT_TRUE(share_tunnel_world());
    take_a_shot_at(*u, 0.3);  // 3.3 with the carousel's 3
    const Layer far = read_layer(u->surfFar);
    int lit = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool score_box = x > 200 && x < 440 && y > 30 && y < 220;
            if (!score_box) EXPECT_EQ(far.at(x, y).a, 0) << x << "," << y;
            lit += far.at(x, y).a > 0;
        }
    EXPECT_GT(lit, 100);
    // Along the score's middle row, from the left: clear, the grey band 6.4 to 12.8 pixels
    // off the glyph, a clear gap, then the glyph.
    const int y = 124;
    int glyph = -1;
    for (int x = 0; x < 640 && glyph < 0; ++x)
        if (far.at(x, y).a > 200 && far.at(x, y).r > 100) glyph = x;
    ASSERT_GT(glyph, 20);
    EXPECT_LT(far.at(glyph - 3, y).a, 40) << "the gap";
    EXPECT_GT(far.at(glyph - 9, y).a, 100) << "the band";
    EXPECT_LT(far.at(glyph - 9, y).r, 90) << "dark grey";
    EXPECT_EQ(far.at(glyph - 17, y).a, 0) << "outside the ring";
}

class SharePicture : public ShareScene, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { start(true, GetParam().first, GetParam().second); }
};

TEST_P(SharePicture, SavedPictureIs512SquareAndOpaque) {
    open_page();
    page_frame();
    page_frame(true, button_x(0), button_y());
    ASSERT_EQ(shares, 1);
    EXPECT_TRUE(shared_image);
    int w = 0, h = 0;
    gfx::Bytes px;
    ASSERT_TRUE(gfx::png_read(io::data_path("shareImage.png"), w, h, px));
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    int clear = 0;
    for (size_t i = 3; i < px.size(); i += 4) clear += px[i] != 255;
    EXPECT_EQ(clear, 0);
}

TEST_P(SharePicture, FailedWriteSharesWithoutThePicture) {
    // A folder where the picture's temporary file would go: the write fails.
    std::filesystem::create_directories(dir / "shareImage.tmp");
    open_page();
    page_frame();
    page_frame(true, button_x(0), button_y());
    ASSERT_EQ(shares, 1);
    EXPECT_FALSE(shared_image);
    EXPECT_FALSE(io::file_exists("shareImage.png"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SharePicture,
                         ::testing::Values(std::pair<int, int>{750, 1334}, std::pair<int, int>{1080, 1920}));

}  // namespace

namespace {

// The Share page in world 0 at night against its reviewed picture. After a reviewed change of
// the art or the layout: BRV_UPDATE_GOLDEN=1 writes the new one.
class SharePageGolden : public ShareScene {
protected:
    static constexpr int W = 540, H = 960;
    void SetUp() override { start(true, W, H); }
};

TEST_F(SharePageGolden, WorldZeroAtNight) {
    init_skins();
    change_skin(0, 0);
    rt::for_each<oPalm>([](oPalm& p) { rt::destroy(&p); });  // an open road behind the hero
    global.world = 0;
    u->worldroll = b->stime = 0;
    global.SECURE_SCORES = 12345;
    open_page();
    take_a_shot_at(*u, 3.6);
    u->shareFlash = 0;
    input::script::move(u->ww / 2, u->hh / 2);
    const std::string seen = std::string(BRV_BINARY_DIR) + "/ui_share_page.png";
    const gfx::Bytes px = draw_screen(0x301010, [&] {
        input::begin_frame();
        u->layer_share_page();
        input::end_frame();
    }, seen);
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    expect_like_golden(px, W, H, std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/share_page.png", seen);
}

}  // namespace
