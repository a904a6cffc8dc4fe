/*
 * Checks the view that camera_setup writes into the global camera fields, the projection of world
 * points by xy3dto2d, and the scene's derived colours and sky light. The view tests set the
 * controller's state, call camera_setup once or for many steps, then read the globals, so what
 * they see is the result of the last call. menu_view gives a calm baseline with the intro out of
 * the way. Tests about elapsed time call running_clock first; without it the clock stands and
 * values such as camdmg stay as they were set.
 */
#include "render_fixture.hpp"

#include "gameplay/actors/oHero.hpp"
#include "platform/input/input.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

struct Eye {
    double camx, camy, camz, tarx, tary, tarz, fov;
};
// Copies the globals by value, so a view taken earlier can still be compared after another
// camera_setup has overwritten them. The order must match the fields of Eye, because the braces
// fill them by position.
Eye eye() { return {global.camx, global.camy, global.camz, global.tarx, global.tary, global.tarz, global.camfov}; }

constexpr double TOL = 1e-6;
constexpr double RAD_T = 3.14159265358979323846 / 180;

}  // namespace

class CameraTest : public RenderTest {
protected:
    // The game view: the intro over, in the menu, no hero (one at rest).
    void menu_view() {
        // The intro's end state is written directly, which spares each test the steps that running
        // it out on the clock would take.
        c->intro = 0;
        c->introsin = 0;
        c->moveIntro = 1;
        c->introWhite = 0;
    }
};

TEST_F(CameraTest, TitleAndMenuViews) {
    // Called before menu_view, while the fixture's intro is still up, so this gives the title
    // view.
    camera_setup();
    Eye t = eye();
    EXPECT_NEAR(t.camz, 360, TOL);  // title: eye and target level at 360 over the title
    EXPECT_NEAR(t.tarz, 360, TOL);
    EXPECT_NEAR(t.camy, 0, TOL);
    EXPECT_NEAR(t.tary, 300, TOL);
    EXPECT_NEAR(t.fov, 65, TOL);

    menu_view();
    camera_setup();
    Eye m = eye();
    EXPECT_NEAR(m.camz, 100, TOL);
    EXPECT_NEAR(m.tarz, 0, TOL);
    EXPECT_NEAR(m.tary, 300, TOL);
    EXPECT_NEAR(m.fov, 65, TOL);
    EXPECT_NEAR(global.upvz, 1, TOL);
}

TEST_F(CameraTest, IntroRunsOutOnlyWhenAllowedAndOpensTheMainMenu) {
    oUIState* ui = menu();
    running_clock();
    c->moveIntro = 0;
    c->introWhite = 0;
    // 200 steps are over 3 s, well past the intro's own length, so an intro still at 1 shows that
    // moveIntro holds it.
    for (int i = 0; i < 200; ++i) camera_setup();
    EXPECT_EQ(c->intro, 1);  // waits for the first dialog
    c->moveIntro = 1;
    // At 60 steps a second, 4/3 s is 80 steps. After 79 the intro must still be running on page 7;
    // the two further steps pass the end with one to spare for rounding.
    for (int i = 0; i < 79; ++i) camera_setup();
    EXPECT_GT(c->intro, 0);
    EXPECT_EQ(ui->page, 7);
    for (int i = 0; i < 2; ++i) camera_setup();  // 4/3 s of real time in all
    EXPECT_EQ(c->intro, 0);
    EXPECT_EQ(ui->page, 0);
}

TEST_F(CameraTest, EyeFollowsHeroAt085OfItsX) {
    menu_view();
    running_clock();
    oHero* h = rt::first<oHero>();
    h->x = 200;
    h->z = 50;
    // The eye eases toward its goal, 0.85 * 200 = 170, so the test gives it 5 s to settle and
    // allows a wider tolerance than TOL.
    for (int i = 0; i < 300; ++i) camera_setup();
    EXPECT_NEAR(global.camx, 170, 1e-3);
}

TEST_F(CameraTest, HitRecoilHeavyAndLight) {
    menu_view();
    camera_setup();
    Eye base = eye();
    // camdmg runs from 1 at the hit to 0 after 1 s (heavy); the clock stands so it stays put.
    struct Case {
        double camdmg, heavy, dcamz, dtarz, dfov;
    } cases[] = {
        {1.00, 1, 0, 0, 0},          // at the hit
        {0.75, 1, -50, 20, -30},     // 0.25 s later: the peak
        {0.00, 1, 0, 0, 0},          // after 1 s
        {1.00, 0, 0, 0, 0},          // a light hit moves nothing
        {0.75, 0, 0, 0, 0},
        {0.00, 0, 0, 0, 0},
    };
    // Expected values are offsets from the view at rest, so they don't depend on where the menu
    // camera stands. For the heavy peak, the eye drops 50 while the target rises 20 and the field
    // of view narrows by 30.
    for (const Case& k : cases) {
        c->camdmg = k.camdmg;
        c->camdmgLong = k.heavy;
        camera_setup();
        Eye e = eye();
        SCOPED_TRACE(testing::Message() << "camdmg " << k.camdmg << " heavy " << k.heavy);
        EXPECT_NEAR(e.camz - base.camz, k.dcamz, 0.01);
        EXPECT_NEAR(e.tarz - base.tarz, k.dtarz, 0.01);
        EXPECT_NEAR(e.fov - base.fov, k.dfov, 0.01);
        EXPECT_NEAR(e.camx, base.camx, TOL);
    }
}

TEST_F(CameraTest, RecoilClockRunsOutInOneSixthOrOneSecond) {
    running_clock();
    for (double heavy : {0.0, 1.0}) {
        c->camdmg = 1;
        c->camdmgLong = heavy;
        int steps = 0;
        // The step cap ends the loop if the recoil never runs down, so a failure shows as a wrong
        // count and not as a hang.
        while (c->camdmg > 0 && steps < 1000) {
            camera_setup();
            ++steps;
        }
        // One second is 60 steps and a sixth of a second is 10. The margin of one step covers a
        // rounding remainder that keeps camdmg just above 0.
        EXPECT_NEAR(steps, heavy ? 60 : 10, 1);
    }
}

TEST_F(CameraTest, TunnelIntroLooksAlongTheTunnel) {
    global.world = 3;
    camera_setup();
    EXPECT_NEAR(global.camz, 100, TOL);
    EXPECT_NEAR(global.tarz, 100, TOL);  // the target pulled to the eye's height
}

TEST_F(CameraTest, WarpNearThreeKeepsAFieldOfView) {
    menu_view();
    // Just short of 3 the field of view is almost closed. It must stay at 0.5 or more, since a
    // perspective with a zero angle can't be computed.
    c->warptime = 2.999;
    camera_setup();
    EXPECT_GE(global.camfov, 0.5);
    EXPECT_LT(global.camfov, 1);
}

TEST_F(CameraTest, VrEyesApartAndPitchHeld) {
    menu_view();
    global.VR = 1;
    c->VRF = 0;
    camera_setup();
    Eye left = eye();
    c->VRF = 1;
    camera_setup();
    Eye right = eye();
    // The left eye has the larger x because +x lies on the left of the screen.
    EXPECT_NEAR(left.camx - right.camx, 20, TOL);
    EXPECT_NEAR(left.tarx, right.tarx, TOL);  // each eye's target moved back by its offset
    for (double tilt : {-1.0, 1.0}) {
        c->vrTiltZ = tilt;  // right-eye steps keep the tilt as it is
        camera_setup();
        // Pitch is measured against the horizontal distance in x and y together, so the sideways
        // offset of an eye doesn't distort the angle.
        double horizontal = std::hypot(global.tarx - global.camx, global.tary - global.camy);
        double pitch = std::atan2(global.tarz - global.camz, horizontal) * 180 / 3.14159265358979;
        SCOPED_TRACE(tilt);
        EXPECT_NEAR(std::abs(pitch), 54.0, 1e-9);
        EXPECT_EQ(pitch > 0, tilt > 0);
    }
}

// --- projection of world points ---

TEST_F(CameraTest, ProjectionSidesAndBehindTheEye) {
    menu_view();
    camera_setup();
    // The target lies on the view axis and must land in the middle of the screen, at half its
    // width and half its height.
    ScreenPoint centre = xy3dto2d(global.tarx, global.tary, global.tarz);
    EXPECT_TRUE(centre.visible);
    EXPECT_NEAR(centre.x3d, 375, 1e-6);
    EXPECT_NEAR(centre.y3d, 667, 1e-6);
    EXPECT_LT(xy3dto2d(100, 300, 0).x3d, 375);   // +x lands on the left
    EXPECT_GT(xy3dto2d(-100, 300, 0).x3d, 375);
    EXPECT_LT(xy3dto2d(0, 300, 50).y3d, 667);    // above the view axis lands above
    EXPECT_FALSE(xy3dto2d(0, -200, 0).visible);  // behind the eye
    EXPECT_FALSE(xy3dto2d(50, global.camy, global.camz).visible);  // in the eye's plane
}

TEST_F(CameraTest, ProjectionMatchesTheDrawnPerspective) {
    struct View {
        double camx, camy, camz, tarx, tary, tarz, fov;
    } views[] = {{0, 0, 100, 0, 300, 0, 65}, {30, -40, 200, 10, 300, 50, 45}, {-20, 0, 360, 0, 300, 360, 60}};
    for (const View& v : views) {
        global.camx = v.camx, global.camy = v.camy, global.camz = v.camz;
        global.tarx = v.tarx, global.tary = v.tary, global.tarz = v.tarz;
        global.camfov = v.fov, global.upvx = 0, global.upvz = 1;
        // An independent route to the same answer: the matrices project each point, and xy3dto2d
        // must agree within 0.05 pixel. The mirrored perspective supplies the flip that puts +x on
        // the left.
        gfx::Mat4 pv = gfx::mirrored_perspective(v.fov, global.camratio, 1, 40000) *
                       gfx::look_at({v.camx, v.camy, v.camz}, {v.tarx, v.tary, v.tarz}, {0, 0, 1});
        for (gfx::Vec3 p : {gfx::Vec3(0, 500, 0), gfx::Vec3(150, 800, 40), gfx::Vec3(-200, 1200, 300)}) {
            gfx::Vec4 clip = pv * gfx::Vec4(p, 1);
            // Dividing by w brings clip coordinates into -1..1, which is then scaled to pixels; a
            // clip x of 0 gives w / 2. The y axis is flipped because screen rows count downward.
            double sx = (clip.x / clip.w + 1) / 2 * global.w, sy = (1 - clip.y / clip.w) / 2 * global.h;
            ScreenPoint s = xy3dto2d(p.x, p.y, p.z);
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
            EXPECT_TRUE(s.visible);
            EXPECT_NEAR(s.x3d, sx, 0.05);
            EXPECT_NEAR(s.y3d, sy, 0.05);
        }
    }
}

// --- scene lights of draw begin ---

TEST_F(CameraTest, DrawBeginDerivesTheSceneColours) {
    global.skycol = 0x102030;
    global.acol = 0x405060;
    scene_lights();
    // The sum is taken per channel: 0x10 + 0x40 = 0x50, 0x20 + 0x50 = 0x70 and 0x30 + 0x60 = 0x90.
    EXPECT_EQ(global.allcol, 0x507090);
    EXPECT_EQ(global.hdriacol, merge_colour(0x507090, 0xFFFFFF, 0.6));
    EXPECT_EQ(global.acol06, merge_colour(0x405060, 0x507090, 0.6));
    global.skycol = 0xF0F0F0;
    scene_lights();
    EXPECT_EQ(global.allcol, 0xFFFFFF);  // each channel capped
}

TEST_F(CameraTest, SkyLightFollowsTheDayClock) {
    // The world 0 rows fit an angle of -54 degrees plus 72 times the sine of a quarter turn per
    // unit of time: time 1 gives 18 and time 3 gives -126.
    struct Case {
        int world;
        double time, y, z;
    } cases[] = {
        {0, 0, std::cos(-54 * RAD_T), std::sin(-54 * RAD_T)},
        {0, 2, std::cos(-54 * RAD_T), std::sin(-54 * RAD_T)},
        {0, 1, std::cos(18 * RAD_T), std::sin(18 * RAD_T)},
        {0, 3, std::cos(-126 * RAD_T), std::sin(-126 * RAD_T)},
        {3, 1, 1.25, -1},  // the tunnel's light is fixed
    };
    for (const Case& k : cases) {
        global.world = k.world;
        bg->time = k.time;
        define_normal_skylight();
        EXPECT_NEAR(c->skylighty, k.y, 1e-9) << k.world << " " << k.time;
        EXPECT_NEAR(c->skylightz, k.z, 1e-9) << k.world << " " << k.time;
    }
    menu()->pagef[3] = 1;  // the lab page pulls the light toward (1, -1)
    menu()->pagefc[3] = 1;
    // World 0 is restored so that the tunnel's fixed light can't stand in for the lab's. With both
    // page values at 1 the pull is complete and nothing of the day angle remains.
    global.world = 0;
    define_normal_skylight();
    EXPECT_NEAR(c->skylighty, 1, 1e-9);
    EXPECT_NEAR(c->skylightz, -1, 1e-9);
}
