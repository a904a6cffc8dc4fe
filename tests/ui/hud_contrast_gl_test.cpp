// Every HUD text reads on the panel or button it is drawn on: the text's ink, pixel by pixel,
// against what the panel paints under it, reaches a contrast ratio of 4.5 (WCAG 2) in every
// language, over every hue the menu colours cycle through, and over a black and a white scene.
#include "hud_fixture.hpp"

#include "core/text/fonts.hpp"
#include "ui/hud_common.hpp"

#include <cmath>
#include <functional>

namespace {

constexpr int W = 1080, H = 640;
constexpr int GOLD_TOP = 15007743, GOLD_BOTTOM = 54271;

double linear(int c8) {
    const double c = c8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) {
    return 0.2126 * linear(static_cast<int>(r)) + 0.7152 * linear(static_cast<int>(g)) +
           0.0722 * linear(static_cast<int>(b));
}
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// One text on its panel: how the panel is drawn, and how the text is drawn over it.
struct Case {
    const char* what;
    std::function<void()> panel;
    std::function<void(int top, int bottom)> text;  // the text in the given colours
    int top, bottom;                                 // the text's own colours
};

class HudContrast : public HudGlTest<W, H> {
protected:
    void SetUp() override {
        HudGlTest::SetUp();
        if (IsSkipped()) return;
        fonts_and_target(W, H);
    }

    gfx::Bytes render(int backdrop, const std::function<void()>& draw) {
        gfx::surface_set_target(target);
        gfx::reset_state();
        gfx::clear(backdrop, 1);
        draw();
        gfx::flush();
        gfx::surface_reset_target();
        return gfx::surface_read_pixels(target);
    }

    // The share of the text's ink pixels that read on the panel, and the worst ratio seen.
    struct Reading {
        size_t ink = 0, poor = 0;
        double worst = 99;
    };
    Reading read(const Case& k, int backdrop) {
        const gfx::Bytes panel = render(backdrop, k.panel);
        const gfx::Bytes mask = render(gfx::BLACK, [&] { k.text(gfx::WHITE, gfx::WHITE); });
        const gfx::Bytes ink = render(gfx::BLACK, [&] { k.text(k.top, k.bottom); });
        Reading out;
        for (size_t i = 0; i + 3 < mask.size(); i += 4) {
            const double cover = mask[i] / 255.0;
            if (cover < 0.6) continue;
            ++out.ink;
            const double lt = luminance(std::min(255.0, ink[i] / cover), std::min(255.0, ink[i + 1] / cover),
                                        std::min(255.0, ink[i + 2] / cover));
            const double r = contrast(lt, luminance(panel[i], panel[i + 1], panel[i + 2]));
            out.worst = std::min(out.worst, r);
            if (r < 4.5) ++out.poor;
        }
        return out;
    }
    // Over a black and a white scene: what the panel lets through of the scene cannot spoil it.
    void expect_reads(const Case& k, const std::string& where, bool both_scenes = true) {
        for (int backdrop : {gfx::BLACK, gfx::WHITE}) {
            if (!both_scenes && backdrop == gfx::WHITE) continue;
            const Reading r = read(k, backdrop);
            SCOPED_TRACE(where + " " + k.what + (backdrop == gfx::BLACK ? " over black" : " over white"));
            ASSERT_GT(r.ink, 20u) << "the text left no ink";
            // Anti-aliased glyph edges aside (a pixel in two hundred), every ink pixel reads.
            EXPECT_LE(r.poor * 200, r.ink) << r.poor << " of " << r.ink << " pixels below 4.5, worst " << r.worst;
        }
    }
};

// The revive offer at the size a 1080-wide portrait screen gives it, its panel centred on
// (540, 300): the title, the question, and the three buttons' captions and price.
std::vector<Case> revive_offer_cases() {
    const double s = 1080 * 0.00225, w = 540, h = 300, d = 120 * s;
    auto panel = [=] { gfx::draw_sprite_ext(gfx::sprite_find("sUiDeathMessage"), 0, w, h, s, s, 0, gfx::WHITE, 1); };
    auto button = [=](double x, int frame) {
        return [=] {
            panel();
            gfx::draw_sprite_ext(gfx::sprite_find("sUiDeathButton"), frame, x, h, s, s, 0, gfx::WHITE, 1);
        };
    };
    auto text = [](double x, double y, int entry, double scale, int ha, int va) {
        return [=](int top, int bottom) {
            set_font(0);
            draw_text_shaded(x, y, global.TEXT[entry], scale, top, bottom, 1, ha, va);
        };
    };
    std::vector<Case> out = {
        {"title", panel, text(w - 190 * s, h - 70 * s, 51, 0.4 * s, 0, 0), gfx::WHITE, gfx::WHITE},
        {"question", panel, text(w - 135 * s, h - 35 * s, 52, 0.3 * s, 0, 0), gfx::BLACK, gfx::BLACK},
        {"Buy", button(w - d, 0), text(w - d, h + 11 * s, 53, 0.3 * s, 1, 0), gfx::BLACK, gfx::BLACK},
        {"Watch video", button(w, 1), text(w, h + 11 * s, 54, 0.3 * s, 1, 0), gfx::BLACK, gfx::BLACK},
        {"No", button(w + d, 0), text(w + d, h + 40 * s, 100, 0.3 * s, 1, 1), gfx::BLACK, gfx::BLACK},
    };
    for (const char* price : {"2", "16", "128"})
        out.push_back({"price", button(w - d, 0),
                       [=](int top, int bottom) {
                           set_font(0);
                           draw_text_shaded(w - d - 10 * s, h + 45 * s, price, 0.5 * s, top, bottom, 1, 1, 0);
                       },
                       GOLD_TOP, GOLD_BOTTOM});
    return out;
}

// The menu buttons: a plate in c1 -> c2 under its frame in c3 -> c4, 280 units wide at the
// scale of a 1080-wide screen, with white -> c3 captions and the gold price tags.
std::vector<Case> plate_cases(const MenuColours& k) {
    const double b = 1.0, x = 540, y = 300;
    auto plate = [=](double h) { return [=] { draw_plate(x, y, 280, h, b, k.c1, k.c2, k.c3, k.c4, 1); }; };
    // fit: 0 none, 1 into 130 units of width, 2 into 65 units of height.
    auto caption = [=](double dx, double dy, std::string t, double scale, int fit) {
        return [=](int top, int bottom) {
            set_font(1);
            double sc = scale;
            if (fit == 1) sc = std::min(sc, 130 / std::max(1.0, gfx::text_width(t)));
            if (fit == 2) sc = std::min(1.0, 65 / std::max(1.0, gfx::text_height(t)));
            draw_text_shaded(x + dx, y + dy, t, sc * b, top, bottom, 1);
        };
    };
    return {
        {"Play without bonuses", plate(80), caption(0, 0, global.TEXT[109], 1, 2), gfx::WHITE, k.c3},
        {"Get super abilities!", plate(80), caption(40, 0, global.TEXT[66], 0.8, 1), gfx::WHITE, k.c3},
        {"Cool!", plate(80), caption(0, 0, global.TEXT[44], 0.75, 0), gfx::WHITE, k.c3},
        {"10 BUY", plate(80), caption(0, 0, "10 " + global.TEXT[152], 0.75, 0), GOLD_TOP, GOLD_BOTTOM},
        {"Continue", plate(80), caption(35, 0, global.TEXT[106], 0.75, 0), gfx::WHITE, k.c3},
        {"Replay", plate(80), caption(40, 0, global.TEXT[164], 0.75, 0), gfx::WHITE, k.c3},
        {"Share", plate(80), caption(35, 0, global.TEXT[165], 0.75, 0), gfx::WHITE, k.c3},
        {"+5", plate(80), caption(35, 20, "+5", 0.5, 0), GOLD_TOP, GOLD_BOTTOM},
        {"Double!", plate(100), caption(30, -20, global.TEXT[166], 0.75, 0), gfx::WHITE, k.c3},
        {"Double! amount", plate(100), caption(20, 25, "2.5K", 0.6, 0), gfx::WHITE, k.c3},
    };
}

const std::pair<const char*, void (*)()> LANGUAGES[] = {
    {"English", set_language_english}, {"Russian", set_language_russian},   {"German", set_language_german},
    {"Spanish", set_language_spanish}, {"French", set_language_french},     {"Japanese", set_language_japanese},
    {"Portuguese", set_language_portuguese},
};

TEST_F(HudContrast, TheReviveOfferReadsInEveryLanguage) {
    for (const auto& [name, apply] : LANGUAGES) {
        set_language_english();
        apply();
        for (const Case& k : revive_offer_cases()) expect_reads(k, name);
    }
}

TEST_F(HudContrast, MenuButtonsReadOverEveryHueOfTheCycle) {
    // c1 turns 1.3 times as fast as c2 and c3 backwards: the samples meet every pairing of hues.
    for (double gta = 0; gta < 1000; gta += 37) {
        global.GTA = gta;
        // The plates are opaque: one scene behind them is enough.
        for (const Case& k : plate_cases(menu_colours(200))) expect_reads(k, "GTA " + std::to_string(gta), false);
    }
}

}  // namespace
