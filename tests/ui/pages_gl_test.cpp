// The Pots and Worlds pages drawn on the GL backend with the generated art, models and fonts,
// against reviewed pictures of them.

#include "core/models.hpp"
#include "core/tables.hpp"
#include "core/text/fonts.hpp"
#include "core/text/language.hpp"
#include "fixture.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/random.hpp"
#include "support/gl_context.hpp"
#include "ui/page_pots.hpp"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int W = 540, H = 960;

class PagesPicture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (std::string why = start_offscreen_gl(W, H); !why.empty()) GTEST_SKIP() << why;
        if (std::string why = load_generated_art(); !why.empty()) GTEST_SKIP() << why;
        set_model_source(default_model_source());
        init_models();
        gfx::shader_load("shader_silhouette_black");
        gfx::shader_load("shader_silhouette_alpha");
        init_fonts();
        init_font_offsets();
        set_language(0, false);
        init_skins();
        global.w = W;
        global.h = H;
        global.camratio = double(W) / H;
        global.SECURE_OWNPOT.assign(16, 0);
        global.SECURE_OWNPOT[0] = 1;
        global.SECURE_LEVEL = c->level = 2;
        rt::destroy(u);
        u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
        sys::random_set_seed(7);
    }

    void open(int page) {
        u->page = page;
        u->buttonPage = page;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[page] = u->pagefc[page] = 1;
    }
    gfx::Bytes draw_frame(const std::string& name) {
        gfx::set_background_colour(0x301010);
        gfx::begin_frame();
        u->draw_end();
        gfx::begin_gui();
        gfx::end_frame();
        gfx::Bytes px = gfx::read_frame_pixels();
        gfx::save_frame_png(std::string(BRV_BINARY_DIR) + "/" + name);
        return px;
    }
    static int at(const gfx::Bytes& px, int x, int y, int ch) { return px[(static_cast<size_t>(y) * W + x) * 4 + ch]; }

    // Against the reviewed picture: the channels may differ a little between GL drivers.
    // After a reviewed change of the art or the layout: BRV_UPDATE_GOLDEN=1 writes the new one.
    void compare(const gfx::Bytes& px, const std::string& file, const std::string& out) {
        std::string golden = std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/" + file;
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
                    off += std::abs(at(px, x, y, ch) - at(ref, x, y, ch)) > 24;
                    counted += 1;
                }
        EXPECT_LT(off, counted / 500) << "differs from " << golden << "; see " << BRV_BINARY_DIR << "/" << out;
    }
};

TEST_F(PagesPicture, PotsPageOnTheTrashCanAtLevelTwo) {
    open(PAGE_POTS);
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
    open(PAGE_WORLDS);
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
