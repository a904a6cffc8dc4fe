// The threat silhouettes on an offscreen GL context with the generated models: an enemy
// shows in the half-size layer's alpha, the hero is cut out of it.

#include "render_fixture.hpp"

#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "platform/io/files.hpp"
#include "render/camera.hpp"
#include "render/compositing.hpp"

#include <algorithm>
#include <filesystem>

class SilhouettePixels : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped()) return;
        global.camx = 0, global.camy = 0, global.camz = 60;
        global.tarx = 0, global.tary = 300, global.tarz = 50;
        global.camfov = 60, global.upvx = 0, global.upvz = 1;
        global.camratio = static_cast<double>(W) / H;
        global.cammin = 1, global.cammax = 5000;
        global.SLOMO = 0.5;
        c->tutorialShow = 0;
    }
    // The layer's alpha at the projected world point (the layer is half the screen's size).
    int alpha_at(double x, double y, double z) {
        ScreenPoint p = xy3dto2d(x, y, z);
        EXPECT_TRUE(p.visible);
        return gfx::surface_get_pixel(c->adrenalineSurf, static_cast<int>(p.x3d / 2), static_cast<int>(p.y3d / 2)).a;
    }
};

TEST_F(SilhouettePixels, AnEnemyShowsAndTheHeroIsCutOut) {
    auto* e = rt::create<oEnemy>(60, 300);
    e->drawx = 60, e->drawy = 300, e->drawz = e->z = 50;
    oHero* h = rt::first<oHero>();
    ASSERT_NE(h, nullptr);
    // The hero stands in front of a second enemy: the silhouette there is taken away again.
    auto* behind = rt::create<oEnemy>(-60, 420);
    behind->drawx = -60, behind->drawy = 420, behind->drawz = behind->z = 50;
    h->x = h->drawx = -60 * 250 / 420.0, h->y = h->drawy = 250, h->z = h->drawz = 50;
    threat_pass();
    gfx::flush();
    ASSERT_GE(c->adrenalineSurf, 0);
    EXPECT_EQ(gfx::surface_width(c->adrenalineSurf), W / 2);
    // The enemy's silhouette: its pot and the head that rises above it.
    int enemy_alpha = 0;
    for (double z = 30; z <= 110; z += 5) enemy_alpha = std::max(enemy_alpha, int(alpha_at(60, 300, z)));
    EXPECT_GT(enemy_alpha, 100);
    EXPECT_LT(alpha_at(h->drawx, h->drawy, 50), 30);
    EXPECT_LT(alpha_at(-150, 300, 150), 10);  // empty sky: nothing
    gfx::Bytes px = gfx::surface_read_pixels(c->adrenalineSurf);
    std::filesystem::create_directories(std::string(BRV_BINARY_DIR) + "/test_shots");
    gfx::png_write(std::string(BRV_BINARY_DIR) + "/test_shots/silhouettes.png", W / 2, H / 2, px);
}
