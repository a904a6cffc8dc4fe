// The dialog box drawn on the GL backend at 1080 x 1920: a hero line with its name tab, the
// narrator without one, a four-line text whose box is 42 s taller, and a Japanese line. Each
// picture is also written to the build folder (story_box_*.png) to look at.

#include "core/text/fonts.hpp"
#include "fixture.hpp"
#include "gameplay/loadout.hpp"
#include "platform/gfx/sprites.hpp"
#include "story/dialog_staging.hpp"
#include "support/gl_context.hpp"

#include <cstdlib>
#include <filesystem>

namespace {

using S = std::string;
constexpr int W = 1080, H = 1920;
constexpr int BACKGROUND = 0x202020;

class BoxPixels : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        if (std::string why = start_offscreen_gl(W, H); !why.empty()) GTEST_SKIP() << why;
        ASSERT_EQ(load_generated_art(), "");
        init_fonts();
        init_font_offsets();
    }
    void TearDown() override {
        gfx::shutdown();
        StoryTest::TearDown();
    }

    // Draws the dialog's box (fully open, the text typed) over a plain background.
    gfx::Bytes draw(oDialog& d, const std::string& name) {
        d.txtf = 1;
        d.start = 1;
        d.black = 1;
        d.blacksin = 1;
        d.printed = d.txtl;
        gfx::set_background_colour(BACKGROUND);
        gfx::begin_frame();
        gfx::begin_gui();
        d.draw_end();
        gfx::end_frame();
        gfx::save_frame_png(std::string(BRV_BINARY_DIR) + "/story_box_" + name + ".png");
        gfx::Bytes px = gfx::read_frame_pixels();
        gfx::present();
        return px;
    }
    static int colour_at(const gfx::Bytes& px, int x, int y) {
        size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
        return px[i] | (px[i + 1] << 8) | (px[i + 2] << 16);
    }
    // The first row from the top, in column x, that is not the background.
    static int top_of_box(const gfx::Bytes& px, int x) {
        for (int y = 0; y < H; ++y)
            if (colour_at(px, x, y) != BACKGROUND) return y;
        return -1;
    }
    // Pixels of a rectangle that are nearly white.
    static int white_in(const gfx::Bytes& px, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = std::max(y1, 0); y < std::min(y2, H); ++y)
            for (int x = std::max(x1, 0); x < std::min(x2, W); ++x) {
                int c = colour_at(px, x, y);
                n += (c & 0xFF) > 230 && ((c >> 8) & 0xFF) > 230 && ((c >> 16) & 0xFF) > 230;
            }
        return n;
    }
    oDialog* line(double speaker, const std::string& text) {
        if (dlg()) rt::destroy(dlg());
        ctl->dialog = 0;
        oDialog* d = play({S("/speak"), speaker, S(text)});
        d->step();
        return d;
    }
};

TEST_F(BoxPixels, HeroNarratorFourLinesAndJapanese) {
    const double s = W / 750.0, fs = 0.75 * s;
    const int cx = W / 2;
    // The name sits 45 fs above the box's top, left at x + 41 s.
    auto name_area = [&](const gfx::Bytes& px, double y) {
        double x = W / 2.0 - 350 * s;
        return white_in(px, static_cast<int>(x + 41 * s), static_cast<int>(y - 45 * fs),
                        static_cast<int>(x + 300 * s), static_cast<int>(y - 45 * fs + 40 * fs));
    };
    oDialog* hero_line = line(0, "HELLO THERE");
    gfx::Bytes a = draw(*hero_line, "hero");
    ASSERT_FALSE(a.empty());
    double open_y = H - 150 * s;
    EXPECT_NEAR(top_of_box(a, cx), open_y, 3);
    EXPECT_GT(name_area(a, open_y), 50);  // "RIZUZE" on its tab
    // The tab stands on the box's top edge, as tall as the name: filled just above the box
    // and above the name's top, right of the left cap.
    const double left = W / 2.0 - 350 * s;
    auto tab_at = [&](const gfx::Bytes& px, double dy) {
        return colour_at(px, static_cast<int>(left + 60 * s), static_cast<int>(open_y - dy * s)) != BACKGROUND;
    };
    EXPECT_TRUE(tab_at(a, 4));
    EXPECT_TRUE(tab_at(a, 36));
    EXPECT_FALSE(tab_at(a, 48));

    auto* narrator = rt::create<oMate>(0, -1000);
    setup_homie(*narrator, 6);
    oDialog* n = line(1, "ONCE UPON A TIME");
    n->interlocutor = narrator;
    n->nametxt = narrator->name;
    gfx::Bytes b = draw(*n, "narrator");
    EXPECT_EQ(n->nametxt, "");
    EXPECT_EQ(name_area(b, open_y), 0);  // no tab, no name
    EXPECT_FALSE(tab_at(b, 4));

    // The speaker's hue turns the box's colours: half the wheel takes cyan to red.
    oDialog* shifted = line(0, "HELLO THERE");
    shifted->boxHue = 0.5;
    gfx::Bytes h = draw(*shifted, "hue");
    int top = top_of_box(a, cx);
    int plain = colour_at(a, cx, top + 1), turned = colour_at(h, cx, top + 1);
    EXPECT_GT((plain >> 16) & 0xFF, 150);  // cyan: blue high
    EXPECT_LT(plain & 0xFF, 100);          // and red low
    EXPECT_GT(turned & 0xFF, 150);         // red high
    EXPECT_LT((turned >> 16) & 0xFF, 100);

    oDialog* four = line(0, "ONE#TWO#THREE#FOUR");
    gfx::Bytes c = draw(*four, "four_lines");
    EXPECT_NEAR(top_of_box(c, cx), open_y - 42 * s, 3);

    global.LANGUAGE = 5;
    init_fonts();
    oDialog* jp = line(0, "こんにちは、せかい");
    gfx::Bytes j = draw(*jp, "japanese");
    EXPECT_NEAR(top_of_box(j, cx), open_y, 3);
    // The typed line shows inside the box.
    double bx = W / 2.0 - 350 * s;
    int text_pixels = 0;
    for (int y = static_cast<int>(open_y + 20 * fs); y < static_cast<int>(open_y + 70 * fs); ++y)
        for (int x = static_cast<int>(bx + 41 * s); x < static_cast<int>(bx + 400 * s); ++x)
            text_pixels += colour_at(j, x, y) == colour_at(a, x, y) ? 0 : 1;
    EXPECT_GT(text_pixels, 100);
}

// The box in Japanese at its fullest: a line of the Japanese story that the box cuts by
// character into three rows fills the plain box without lengthening it. The picture is
// kept as a golden file (written on the first run, or when BRV_UPDATE_GOLDEN is set).
TEST_F(BoxPixels, JapaneseThreeRowBox) {
    const double s = W / 750.0;
    global.LANGUAGE = 5;
    init_fonts();
    init_dialogs_japanese();
    set_font(0);
    std::string three;
    for (int t = 0; t < 3 && three.empty(); ++t)
        for (const DialogSlot& slot : *dialog_table(t)) {
            if (!slot || !three.empty()) continue;
            for (size_t i = 0; i + 2 < slot->size(); ++i)
                if (slot->at(i) == DialogToken(S("/speak")) && slot->at(i + 1) != DialogToken(-1.0)) {
                    const std::string& text = std::get<std::string>(slot->at(i + 2));
                    if (dialog_text_height(text) == 3 * 42) {
                        three = text;
                        break;
                    }
                }
        }
    ASSERT_FALSE(three.empty()) << "a line of three rows";
    gfx::Bytes px = draw(*line(0, three), "japanese_three_rows");
    EXPECT_NEAR(top_of_box(px, W / 2), H - 150 * s, 3);
    const std::string out = std::string(BRV_BINARY_DIR) + "/story_box_japanese_three_rows.png";
    const std::string golden = std::string(BRV_SOURCE_DIR) + "/tests/story/golden/japanese_three_rows.png";
    if (!std::filesystem::exists(golden) || std::getenv("BRV_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::filesystem::copy_file(out, golden, std::filesystem::copy_options::overwrite_existing);
    }
    int gw = 0, gh = 0;
    gfx::Bytes g;
    ASSERT_TRUE(gfx::png_read(golden, gw, gh, g));
    ASSERT_EQ(gw, W);
    ASSERT_EQ(gh, H);
    ASSERT_EQ(g.size(), px.size());
    size_t off = 0;
    for (size_t i = 0; i < g.size(); i += 4)
        off += std::abs(g[i] - px[i]) + std::abs(g[i + 1] - px[i + 1]) + std::abs(g[i + 2] - px[i + 2]) > 48;
    EXPECT_LT(off, g.size() / 4 / 100) << off << " pixels differ from " << golden;
    global.LANGUAGE = 0;
}

}  // namespace
