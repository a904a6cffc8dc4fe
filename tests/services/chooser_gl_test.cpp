// The cloud conflict chooser drawn on the GL backend with the generated art and fonts over
// the Main menu, at 1080 x 1920, against reviewed pictures of it.

#include "core/save.hpp"
#include "core/save_container.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/sys/random.hpp"
#include "services/cloud.hpp"
#include "services/cloud_chooser.hpp"
#include "services/oPersistent.hpp"
#include "services/register_services.hpp"
#include "story/tutorial.hpp"
#include "support/gl_picture.hpp"
#include "support/test_folder.hpp"
#include "ui/hud_rings.hpp"
#include "ui/fixture.hpp"

#include <cmath>
#include <filesystem>

namespace {

constexpr int W = 1080, H = 1920;

class ChooserPicture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dir_ = fresh_data_folder("chooser");
        global.languages = 7;
        if (std::string why = start_gl_screen(W, H); !why.empty()) GTEST_SKIP() << why;
        register_services(rt::runtime(), rt::registry());
        remake_menu();
        main_menu_open();
        sys::random_set_seed(7);
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 4, 5, 6, 7));
        global.GTA = 40;  // the cards' hues and the glitch follow real time
        global.deviceName = "PC";
        global.lastSaveTime = sys::date_create_datetime(2026, 3, 1, 21, 15, 0);
        global.SECURE_LEVEL = 14;
        global.SECURE_MONEY = 12500;
        global.SECURE_DONAT = 42;
        global.totalTime = 5400;
        global.introLevel = 0;
        p = rt::create<oPersistent>(0, 0);
        const nlohmann::json copy = {{"money", 4321}, {"donat", 77}, {"level", 25}, {"totalTime", 7265},
                                     {"deviceName", "Pixel Seven"}, {"time", datetime_text(global.lastSaveTime + 3)}};
        const io::Bytes file = container_pack(io::json_encode(copy));
        handle_cloudsync(*p, io::json_encode({{"time", datetime_text(global.lastSaveTime + 3.5)},
                                              {"data", io::base64_encode(file)},
                                              {"size", static_cast<double>(file.size())}}));
        c->tutorialShow = 1;
        c->tutorialId = 10;
        u->tutorialBlack = 1;
    }
    void TearDown() override {
        sys::release_fixed_time();
        UiTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The menu, the hint's veil, the chooser in it.
    gfx::Bytes draw_frame(const std::string& name) {
        redraw_corn(*u);  // the golden corn's icon, as the draw begin makes it
        return draw_screen(0x301010, [&] {
            u->draw_end();
            draw_tutorial_layer(*u);  // hint 10's veil and the chooser in it
        }, std::string(BRV_BINARY_DIR) + "/services_" + name);
    }
    static int at(const gfx::Bytes& px, int x, int y, int ch) { return channel_at(px, W, x, y, ch); }

    static void expect_like_golden(const gfx::Bytes& px, const std::string& name) {
        ::expect_like_golden(px, W, H, std::string(BRV_SOURCE_DIR) + "/tests/services/golden/" + name,
                             std::string(BRV_BINARY_DIR) + "/services_" + name);
    }
    // Lit pixels (any channel above 200) in a rectangle.
    static int lit(const gfx::Bytes& px, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += at(px, x, y, 0) > 200 || at(px, x, y, 1) > 200 || at(px, x, y, 2) > 200;
        return n;
    }

    std::filesystem::path dir_;
    oPersistent* p = nullptr;
};

TEST_F(ChooserPicture, TwoCardsOverTheMenu) {
    gfx::Bytes px = draw_frame("chooser_menu.png");
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    // s = 1.62: each card's rows of text lie inside its plate, the buttons' captions on them.
    for (int x : {287, 793}) {
        EXPECT_GT(lit(px, x - 150, 1000, x + 150, 1250), 200) << x;  // level, popcorn and golden corn rows
        EXPECT_GT(lit(px, x - 100, 1455, x + 100, 1505), 50) << x;   // "Leave"
    }
    EXPECT_GT(lit(px, 200, 260, 880, 400), 300);  // the header's two lines
    expect_like_golden(px, "chooser_menu.png");
}

TEST_F(ChooserPicture, TheIntroLevelsLocalCard) {
    global.introLevel = 1;
    gfx::Bytes px = draw_frame("chooser_intro.png");
    ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
    expect_like_golden(px, "chooser_intro.png");
}

}  // namespace
