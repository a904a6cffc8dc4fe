// Pixel tests on llvmpipe: the ring pictures segment by segment, the corn's spin on real
// time, and golden screenshots of the revive offer, the Scores page, the golden-corn overlay
// and the popcorn exchange dialog.
#include "hud_fixture.hpp"

#include "core/models.hpp"
#include "core/text/fonts.hpp"
#include "gameplay/run_control.hpp"
#include "platform/io/files.hpp"
#include "ui/donat_shop.hpp"
#include "ui/exchange_dialog.hpp"
#include "ui/hud_pause.hpp"
#include "ui/hud_rings.hpp"
#include "ui/hud_topbar.hpp"
#include "ui/page_scores.hpp"
#include "support/gl_picture.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr double PI = 3.14159265358979323846;

class HudGl : public HudGlTest<> {
protected:

    struct Px {
        int r, g, b, a;
    };
    // The golden-corn model into its slot, as start-up loads it.
    static void load_corn() {
        set_model_source(default_model_source());
        global.commonFormat = gfx::FORMAT_COMMON;
        global.normalFormat = gfx::FORMAT_NORMAL;
        global.MODEL.assign(110, -1);
        global.MODEL_TEXTURE.assign(110, -1);
        init_model(34, "shinyCorn.vxn", 44, 0);
    }
    static Px at(int surf, double x, double y) {
        gfx::Bytes p = gfx::surface_read_pixels(surf);
        int w = gfx::surface_width(surf);
        size_t i = (static_cast<size_t>(std::lround(y)) * w + static_cast<size_t>(std::lround(x))) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    // The pixel of an ally ring at radius r and angle d (counter-clockwise, centre (128, 128)).
    static Px ring_at(double surf, double r, double d) {
        return at(static_cast<int>(surf), 128 + r * std::cos(d * PI / 180), 128 - r * std::sin(d * PI / 180));
    }
    enum Look { EMPTY, LIT, LOST, WHITE };
    static Look look(const Px& p) {
        if (p.a < 20) return EMPTY;
        if (p.a < 120) return p.r + p.g + p.b < 30 ? LOST : LIT;  // black at 0.3
        return p.r > 240 && p.g > 240 && p.b > 240 ? WHITE : LIT;
    }
    // The look of each hit-point slot's middle.
    static std::vector<Look> hp_slots(double surf, int total) {
        std::vector<Look> out;
        double st = 150.0 / total;
        for (int i = 0; i < total; ++i) out.push_back(look(ring_at(surf, 121, 15 + st * (i + 0.5))));
        return out;
    }
};

TEST_F(HudGl, TwelveHitPointsWithSevenLeftShowSevenLitAndFiveLostSegments) {
    double surf = -1;
    AllyRing r;
    r.hp = 7;
    r.hpmax = 12;
    redraw_ally_ring(surf, r);
    ASSERT_EQ(gfx::surface_width(static_cast<int>(surf)), 256);
    auto slots = hp_slots(surf, 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(slots[i], i < 7 ? LIT : LOST) << i;
    // Gaps of 1.25 degrees between slots of 12.5.
    EXPECT_EQ(look(ring_at(surf, 121, 15 + 12.5 * 3)), EMPTY);
    // The first segment is red, and the ring turns towards green along the arc.
    Px first = ring_at(surf, 121, 15 + 6.25);
    EXPECT_GT(first.r, 200);
    EXPECT_LT(first.g, 60);
    Px seventh = ring_at(surf, 121, 15 + 12.5 * 6.5);
    EXPECT_GT(seventh.g, 150);
    // Not the hero: no fire-rate ring.
    EXPECT_EQ(look(ring_at(surf, 108, 90)), EMPTY);
}

TEST_F(HudGl, HitPointRingCases) {
    struct Case {
        const char* name;
        double hp, hpmax, bonus;
        bool hero, intro;
        std::vector<Look> slots;  // empty: the hit-point ring is not drawn
        bool firerate_ring;
    };
    const Case cases[] = {
        {"a part-filled hit point counts", 4.5, 10, 0, true, false,
         {LIT, LIT, LIT, LIT, LIT, LOST, LOST, LOST, LOST, LOST}, true},
        {"previewed pot on the Pots page", 10, 10, 3, false, false,
         {LIT, LIT, LIT, LIT, LIT, LIT, LIT, LIT, LIT, LIT, WHITE, WHITE, WHITE}, false},
        {"intro level", 5, 10, 0, true, true, {}, true},
        {"no maximum", 0, 0, 0, true, false, {}, true},
    };
    for (const Case& k : cases) {
        double surf = -1;
        AllyRing r;
        r.hp = k.hp;
        r.hpmax = k.hpmax;
        r.bonus = k.bonus;
        r.hero = k.hero;
        r.intro = k.intro;
        r.adrenaline = 3;
        redraw_ally_ring(surf, r);
        if (k.slots.empty()) {
            for (double d = 20; d < 165; d += 5) EXPECT_EQ(look(ring_at(surf, 121, d)), EMPTY) << k.name << " " << d;
        } else {
            EXPECT_EQ(hp_slots(surf, static_cast<int>(k.slots.size())), k.slots) << k.name;
        }
        EXPECT_EQ(look(ring_at(surf, 108, 15 + 15 * 0.5)) != EMPTY, k.firerate_ring) << k.name;
        gfx::surface_free(static_cast<int>(surf));
    }
}

TEST_F(HudGl, FireRateAndAdrenalineRingsFillFromTheirStart) {
    double surf = -1;
    AllyRing r;
    r.hp = r.hpmax = 5;
    r.hero = true;
    r.firerate = 3;
    r.adrenaline = 4;
    r.acharges = 1;
    redraw_ally_ring(surf, r);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(look(ring_at(surf, 108.5, 15 + 15 * (i + 0.5))), i < 3 ? LIT : LOST) << i;
    Px ready = ring_at(surf, 100, 15 + 15);
    EXPECT_GT(ready.b, 200);  // azure 16756224
    EXPECT_GT(ready.g, 100);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(look(ring_at(surf, 100, 15 + 30 * (i + 0.5))), LOST) << i;
    EXPECT_EQ(look(ring_at(surf, 100, 15 + 30 * 4.5)), EMPTY);  // only four slots
}

TEST_F(HudGl, BossRingSlotsByLevelAndItsRedShare) {
    struct Case {
        double level, hp, maxhp;
        int slots, red;
    };
    const Case cases[] = {{9, 50, 100, 14, 7}, {1, 100, 100, 6, 6}, {1, 1, 100, 6, 1}, {9, 50, 0, 14, 0}};
    for (const Case& k : cases) {
        double surf = -1;
        redraw_boss_ring(surf, k.hp, k.maxhp, 1, k.level);
        ASSERT_EQ(gfx::surface_width(static_cast<int>(surf)), 512);
        double st = 180.0 / k.slots;
        for (int i = 0; i < k.slots; ++i) {
            double d = (st * i + st * (i + 0.9)) / 2 * PI / 180;
            Px p = at(static_cast<int>(surf), 256 + 248 * std::cos(d), 248 * std::sin(d));
            if (i < k.red) {
                EXPECT_GT(p.r, 200) << k.level << " " << i;
                EXPECT_GT(p.a, 200) << k.level << " " << i;
            } else {
                EXPECT_LT(p.r, 30) << k.level << " " << i;
                EXPECT_NEAR(p.a, 77, 12) << k.level << " " << i;
            }
        }
        gfx::surface_free(static_cast<int>(surf));
    }
}

TEST_F(HudGl, ALostSurfaceIsMadeAgainOnTheNextRedraw) {
    hero->hp = 3;
    hero->hpmax = 6;
    redraw_hp(*hero, 1, 0);
    int before = static_cast<int>(hero->surfhp);
    ASSERT_TRUE(gfx::surface_exists(before));
    gfx::rebuild_gpu_objects(false);
    EXPECT_FALSE(gfx::surface_exists(before));
    redraw_hp(*hero, 1, 0);
    ASSERT_TRUE(gfx::surface_exists(static_cast<int>(hero->surfhp)));
    EXPECT_EQ(hp_slots(hero->surfhp, 6), (std::vector<Look>{LIT, LIT, LIT, LOST, LOST, LOST}));
}

TEST_F(HudGl, TheBrainformHaloCoversHalfItsChargeOnEachSide) {
    struct Case {
        double charge;
        size_t quads;       // per half-ring
        double last_span;   // degrees of the last quad
    };
    const Case cases[] = {{0.5, 6, 15}, {0.04, 1, 7.2}, {1, 12, 15}, {0, 1, 0}};
    for (const Case& k : cases) {
        auto v = brainform_halo_mesh(k.charge);
        ASSERT_EQ(v.size(), k.quads * 2 * 6) << k.charge;
        // The last quad of the first half-ring, corners a and b at the top.
        const HaloVertex& a = v[(k.quads - 1) * 6];
        const HaloVertex& b = v[(k.quads - 1) * 6 + 1];
        double span = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * 180 / PI;
        EXPECT_NEAR(span, k.last_span, 1e-3) << k.charge;
        EXPECT_EQ(a.z, 48);
        EXPECT_EQ(v[(k.quads - 1) * 6 + 2].z, 41);
        // The second half-ring starts opposite the first.
        EXPECT_NEAR(v[k.quads * 6].x, -v[0].x, 1e-4) << k.charge;
    }
}

TEST_F(HudGl, TheCornSpinsOnRealTimeWhateverTheSlowMotion) {
    load_corn();
    auto picture = [&](double gta, double slomo) {
        global.GTA = gta;
        global.SLOMO = slomo;
        global.T = slomo;
        redraw_corn(*ui);
        return gfx::surface_read_pixels(static_cast<int>(ui->cornsurf));
    };
    auto differ = [](const gfx::Bytes& a, const gfx::Bytes& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30) ++n;
        return n;
    };
    gfx::Bytes start = picture(0, 1);
    ASSERT_EQ(start.size(), 64u * 64 * 4);
    size_t lit = 0;
    for (size_t i = 3; i < start.size(); i += 4) lit += start[i] > 0;
    EXPECT_GT(lit, 100u);  // the corn is there
    EXPECT_EQ(differ(start, picture(0, 0.001)), 0u);   // slow motion does not turn it
    EXPECT_GT(differ(start, picture(45, 0.001)), 20u); // three quarters of a second later it has turned
    EXPECT_LT(differ(start, picture(360, 1)), 5u);     // a full turn in six seconds
}

TEST_F(HudGl, TheWonAbilitiesStandUnderThePauseOnlyWhenThereAreAny) {
    ui->ww = 540;
    ui->hh = 960;
    ui->w = 270;
    ui->h = 480;
    ui->uis = 0.5;
    ui->pauseblack = ui->pauseblacksin = 1;
    c->pause = 1;
    const int bg = 0x402010;
    auto draw = [&](std::vector<double> won) {
        c->abilitiesList = won;
        int s = gfx::surface_create(540, 960);
        gfx::surface_set_target(s);
        gfx::clear(bg, 1);
        draw_pause_menu(*ui, false);
        gfx::surface_reset_target();
        std::vector<Px> out;
        for (double x : {270 - 56.0, 270.0, 270 + 56.0}) out.push_back(at(s, x, 960 - 100));
        gfx::surface_free(s);
        return out;
    };
    auto is_bg = [](const Px& p) { return p.r == 0x10 && p.g == 0x20 && p.b == 0x40; };
    for (const Px& p : draw({})) EXPECT_TRUE(is_bg(p));  // no icons, glass, lights or frame
    for (const Px& p : draw({1, 2, 3})) EXPECT_FALSE(is_bg(p));
}

// --- golden screenshots ---

class HudShots : public HudGl {
protected:
    void SetUp() override {
        HudGl::SetUp();
        if (!skip_reason.empty()) return;
        init_fonts();  // the fixture's fresh globals hold no fonts
        init_font_offsets();
        load_corn();
        ui->ww = 540;
        ui->hh = 960;
        ui->w = 270;
        ui->h = 480;
        ui->uis = 0.5;
        ui->fonts = 0.35;
        global.GTA = 120;
        global.SECURE_DONAT = 7;
        global.SECURE_SCORES = 1250;
        c->play = c->playf = c->playfc = 1;
        c->bossPercentString = global.TEXT[156] + " 40%";
        ui->playtime = 83.25;
        redraw_corn(*ui);
    }
    // The phone's full screen, 1080 x 1920 at GUI unit 1.
    void full_screen() {
        ui->take_size(1080, 1920);
        ui->uis = 1;
        ui->fonts = 0.7;
    }
    // Draws into a 540 x 960 picture (or another size), writes it beside the build and compares
    // it with the golden file (written on the first run, or when BRV_UPDATE_GOLDEN is set).
    template <class Draw>
    void shoot(const std::string& name, Draw draw, int width = 540, int height = 960) {
        int s = gfx::surface_create(width, height);
        gfx::surface_set_target(s);
        gfx::clear(0x402010, 1);
        gfx::reset_state();
        draw();
        gfx::surface_reset_target();
        std::string out = std::string(BRV_BINARY_DIR) + "/" + name + ".png";
        ASSERT_TRUE(gfx::surface_save_png(s, out));
        expect_saved_like_golden(out, std::string(BRV_SOURCE_DIR) + "/tests/ui/golden/" + name + ".png", name + ": ");
        gfx::surface_free(s);
    }
};

TEST_F(HudShots, TheReviveOffer) {
    c->cornContinue = 1;
    death();
    for (int i = 0; i < 20; ++i) hud_revive_step(*ui);  // the golden-corn counter slides in
    shoot("revive_offer", [&] { draw_adrenaline_ui(*ui); });
}

TEST_F(HudShots, TheGoldenCornOverlayOpen) {
    full_screen();
    ui->donatShop = 1;
    for (int i = 0; i < 40; ++i) donat_shop_step(*ui);
    shoot("golden_corn_overlay", [&] { draw_donat_shop(*ui, false); }, 1080, 1920);
}

TEST_F(HudShots, TheExchangeDialogAtLevelOneWith100PopcornMissing) {
    full_screen();
    global.SECURE_LEVEL = 1;
    ui->popcornBuyAmount = 100;
    ui->pbm = 1;
    for (int i = 0; i < 20; ++i) exchange_dialog_step(*ui);
    shoot("exchange_dialog", [&] { draw_exchange_dialog(*ui); }, 1080, 1920);
}

TEST_F(HudShots, TheScoresPageAfterARun) {
    end_game();
    c->playf = c->playfc = 0;  // the run has faded out
    ui->pagef[6] = ui->pagefc[6] = 1;
    shoot("scores_page", [&] {
        draw_page_scores(*ui);
        draw_adrenaline_ui(*ui);
    });
}

}  // namespace
