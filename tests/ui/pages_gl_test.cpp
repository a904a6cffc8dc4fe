// The Pots and Worlds pages drawn on the GL backend with the generated art, models and fonts,
// against reviewed pictures of them.

#include "core/models.hpp"
#include "core/tables.hpp"
#include "fixture.hpp"
#include "platform/sys/random.hpp"
#include "support/gl_picture.hpp"
#include "ui/page_pots.hpp"

namespace {

constexpr int W = 540, H = 960;

class PagesPicture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const std::string why = start_gl_screen(W, H, [] {
            set_model_source(default_model_source());
            init_models();
            gfx::shader_load("shader_silhouette_black");
            gfx::shader_load("shader_silhouette_alpha");
        });
        if (!why.empty()) GTEST_SKIP() << why;
        init_skins();
        global.camratio = double(W) / H;
        global.SECURE_OWNPOT.assign(16, 0);
        global.SECURE_OWNPOT[0] = 1;
        global.SECURE_LEVEL = c->level = 2;
        remake_menu();
        sys::random_set_seed(7);
    }

    gfx::Bytes draw_frame(const std::string& name) {
        return draw_screen(0x301010, [&] { u->draw_end(); }, std::string(BRV_BINARY_DIR) + "/" + name);
    }
    static int at(const gfx::Bytes& px, int x, int y, int ch) { return channel_at(px, W, x, y, ch); }

    // Against the reviewed picture.
    void compare(const gfx::Bytes& px, const std::string& file, const std::string& out) {
        expect_like_golden(px, W, H, std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/" + file,
                           std::string(BRV_BINARY_DIR) + "/" + out);
    }
};

TEST_F(PagesPicture, PotsPageOnTheTrashCanAtLevelTwo) {
    open_page(PAGE_POTS);
    u->skinscroll.x = u->skinscroll.xf = global.skinidreverse[2] / u->ssd;
    global.GT = 30;  // the pots' turn
    for (int i = 0; i < 30; ++i) {
        u->step();
        u->draw_end();
    }
    ASSERT_EQ(pots_texts().name, "TRASH CAN");
    gfx::Bytes px = draw_frame("ui_pots_page.png");
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);

    // The strip: the centred pot is drawn in its colours in the middle of the lower screen;
    // the locked watermelon to its right is a black shape inside a white outline.
    int strip_y = static_cast<int>(0.65 * H + 0.175 * H);
    int lit = 0;
    for (int x = W / 2 - 20; x < W / 2 + 20; ++x) lit += at(px, x, strip_y, 0) + at(px, x, strip_y, 1) > 60;
    EXPECT_GT(lit, 20) << "a pot stands in the middle";
    compare(px, "pots_page.png", "ui_pots_page.png");
}

TEST_F(PagesPicture, WorldsPageOnALockedTexas) {
    open_page(PAGE_WORLDS);
    global.world = 1;
    u->worldroll = 1;
    u->worldscroll.x = u->worldscroll.xf = 1 / u->wsd;
    for (int i = 0; i < 30; ++i) {
        u->step();
        u->draw_end();
    }
    gfx::Bytes px = draw_frame("ui_worlds_page.png");
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    compare(px, "worlds_page.png", "ui_worlds_page.png");
}

}  // namespace
