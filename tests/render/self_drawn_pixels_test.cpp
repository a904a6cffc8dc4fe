// The kinds that draw themselves, each alone in front of the camera on an offscreen GL context
// with the generated models: its draw handler puts pixels where its position projects, and a
// flashing boss is a red silhouette.

#include "render_fixture.hpp"

#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "render/camera.hpp"
#include "render/draw_characters.hpp"
#include "render/oDrawObstacles.hpp"

#include <array>
#include <functional>

class SelfDrawnPixels : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped()) return;
        // An empty road: only the passes and the controller are left.
        rt::for_each<oBRV>([](oBRV& b) { rt::destroy(&b); });
        rt::for_each<oPalm>([](oPalm& p) { rt::destroy(&p); });
        global.FT = 1.0 / 60;
        global.T = 1;
        global.acol = global.allcol = global.hdriacol = global.acol06 = 0x808080;
    }
    // A camera at (0, 0, eye) looking along the road at depth `at`.
    void look(double eye, double at) {
        global.camx = 0, global.camy = 0, global.camz = eye;
        global.tarx = 0, global.tary = at, global.tarz = eye;
        global.camfov = 60, global.upvx = 0, global.upvz = 1;
        global.camratio = static_cast<double>(W) / H;
        global.cammin = 1, global.cammax = 5000;
    }
    // One frame on black with only `draw` in it, read back.
    gfx::Bytes frame(const std::function<void()>& draw) {
        gfx::set_background_colour(0);
        gfx::begin_frame();
        start3d();
        gfx::set_fog(false, 0, 0, 1);
        gfx::set_ambient(global.acol);  // as the opaque pass leaves it for its kinds
        draw();
        stop3d();
        gfx::begin_gui();
        gfx::end_frame();
        return gfx::read_frame_pixels();
    }
    // Pixels brighter than the black road within r of the projected point.
    static int lit_near(const gfx::Bytes& px, ScreenPoint p, int r) {
        int n = 0;
        for (int y = static_cast<int>(p.y3d) - r; y <= static_cast<int>(p.y3d) + r; ++y)
            for (int x = static_cast<int>(p.x3d) - r; x <= static_cast<int>(p.x3d) + r; ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const size_t i = (static_cast<size_t>(y) * W + x) * 4;  // rows top first
                if (px[i] + px[i + 1] + px[i + 2] > 30) ++n;
            }
        return n;
    }
    static std::array<int, 3> pixel(const gfx::Bytes& px, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

struct SelfDrawnCase {
    const char* name;
    double eye, at;                                // the camera
    std::function<rt::Instance*()> make;           // the kind, placed
    std::array<double, 3> seen;                    // a world point of its picture
};

TEST_F(SelfDrawnPixels, EachSelfDrawnKindShowsWhereItStands) {
    const SelfDrawnCase cases[] = {
        {"pyramid boss", 100, 600,
         [] {
             auto* b = rt::create<oPyraboss>(0, 600);
             b->z = 30, b->zc = 1, b->charge = 3;
             return b;
         },
         {0, 600, 110}},
        {"pyramid boss firing", 100, 600,
         [] {
             auto* b = rt::create<oPyraboss>(0, 600);
             b->z = 30, b->zc = 1, b->charge = 1, b->aim = 90;
             return b;
         },
         {0, 300, 80}},  // the beam on its way toward the camera
        {"pigeon boss", 120, 600,
         [] {
             auto* b = rt::create<oPigeonBoss>(0, 600);
             b->z = 30, b->zc = 1, b->charge = 1;
             return b;
         },
         {0, 600, 140}},
        {"enemy missile", 50, 200,
         [] {
             auto* m = rt::create<oMissile>(0, 200);
             m->z = 50, m->my = 0, m->model = 2, m->dir = 90;
             return m;
         },
         {0, 200, 50}},
        {"homing missile", 50, 200,
         [] {
             auto* m = rt::create<oHomingMissile>(0, 200);
             m->z = 50, m->my = 1, m->model = 1;
             return m;
         },
         {0, 200, 50}},
        {"title logo", 350, 400,
         [] {
             auto* l = rt::create<oBRV>(0, 0);
             l->y = 400, l->z = 350;
             return l;
         },
         {0, 400, 380}},  // the title's letters stand on its origin
        {"obstacle", 60, 400,
         [] {
             auto* o = rt::create<oColumn>(0, 400);
             o->model = 31, o->sfc = o->sfcz = 1;
             return o;
         },
         {0, 400, 60}},
    };
    for (const SelfDrawnCase& k : cases) {
        look(k.eye, k.at);
        const gfx::Bytes empty = frame([] {});
        rt::Instance* i = k.make();
        ASSERT_NE(i, nullptr) << k.name;
        const gfx::Bytes with = frame([&] { rt::runtime().perform_draw(i); });
        const ScreenPoint p = xy3dto2d(k.seen[0], k.seen[1], k.seen[2]);
        ASSERT_TRUE(p.visible) << k.name;
        EXPECT_EQ(lit_near(empty, p, 6), 0) << k.name;
        EXPECT_GT(lit_near(with, p, 6), 40) << k.name << " drew nothing at its place";
        rt::destroy(i);
    }
}

TEST_F(SelfDrawnPixels, AHitBossIsARedSilhouette) {
    look(100, 600);
    for (KindId kind : {KindId::oPyraboss, KindId::oPigeonBoss}) {
        auto* b = static_cast<oBoss*>(rt::runtime().create(0, 600, static_cast<int>(kind)));
        ASSERT_NE(b, nullptr);
        b->z = 30, b->zc = 1, b->charge = 3;
        b->damaged = 0.01;  // a small shake, the body still over its centre
        const double centre = kind == KindId::oPyraboss ? 100 : 140;
        const gfx::Bytes px = frame([&] { rt::runtime().perform_draw(b); });
        const ScreenPoint p = xy3dto2d(0, 600, centre);
        int red = 0, other = 0;
        for (int y = static_cast<int>(p.y3d) - 6; y <= static_cast<int>(p.y3d) + 6; ++y)
            for (int x = static_cast<int>(p.x3d) - 6; x <= static_cast<int>(p.x3d) + 6; ++x) {
                const std::array<int, 3> c = pixel(px, x, y);
                if (c[0] > 200 && c[1] + c[2] < 60) ++red;
                else if (c[0] + c[1] + c[2] > 30) ++other;
            }
        EXPECT_GT(red, 20) << static_cast<int>(kind);
        EXPECT_EQ(other, 0) << "nothing but red " << static_cast<int>(kind);
        EXPECT_LT(b->damaged, 0.01);  // the drawn frame took the flash down
        rt::destroy(b);
    }
}

TEST_F(SelfDrawnPixels, ADeadHeroIsNotDrawnWhateverItsFlash) {
    look(50, 300);
    oHero* h = rt::first<oHero>();
    oDrawObstacles* pass = rt::first<oDrawObstacles>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(pass, nullptr);
    h->x = h->drawx = 0, h->y = h->drawy = 300, h->z = h->drawz = 50;
    const ScreenPoint p = xy3dto2d(0, 300, 50);
    ASSERT_TRUE(p.visible);
    h->died = 0;
    EXPECT_GT(lit_near(frame([&] { devTest4(*pass); }), p, 6), 40) << "a live hero shows";
    for (double heavy : {0.0, 1.0}) {
        c->camdmgLong = heavy;
        h->died = 1;
        h->damaged = 0.2;
        pass->normalList.clear();  // the frame's end step makes the lists anew
        pass->damagedList.clear();
        EXPECT_EQ(lit_near(frame([&] { devTest4(*pass); }), p, 6), 0) << "heavy hit " << heavy;
        EXPECT_EQ(h->damaged, 0) << "its handler cleared the flash";
    }
}
