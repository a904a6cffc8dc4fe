// The share card: the card's score text, the shot and what it gives back to the live scene,
// the page's layers, parallax and buttons, and the reward's due rule.

#include "core/startup.hpp"
#include "render/colors.hpp"
#include "share_fixture.hpp"

#include <cmath>

namespace {

// A dot goes only between groups, so 999 gets none and 1000 gets one. The value 1e20 exceeds a
// 64-bit integer, so the digits must not pass through one.
TEST(ShareScoreText, DotsEveryThreeDigitsFromTheRight) {
    const struct {
        double score;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {1000000, "1.000.000"}, {1234567, "1.234.567"},
                 {12345, "12.345"}, {1e20, "100.000.000.000.000.000.000"}};
    for (const auto& k : cases) EXPECT_EQ(share_score_text(k.score), k.text) << k.score;
}

class SharePage : public ShareScene {
protected:
    // Null drawing is enough here: surfaces still have handles and sizes, but no pixels.
    void SetUp() override { start(false); }
};

// A shot borrows the live background and hero, so what it changes has to be returned. Both
// qualities are tried because a scene at quality 0 must not be left with the light and shadow
// surfaces.
TEST_F(SharePage, ShotGivesTheLiveSceneBackItsTimeQualityColoursAndPose) {
    for (double quality : {3.0, 0.0}) {
        set_quality(quality);
        b->localTime = 10.3;
        // Unusual pose values, so a shot that reset the hero to a default pose would be noticed.
        hero->hdirx = 4, hero->dirxf = -3, hero->diryf = 2;
        take_a_shot(*u);
        EXPECT_EQ(global.QUALITY, quality);
        // Put back, then the one step that recomputes the colours of the live moment.
        EXPECT_NEAR(b->localTime, 10.3 + 0.025 * global.FT, 1e-9);
        EXPECT_EQ(b->colorsPause, 2);
        EXPECT_EQ(global.allcol, add_colors(global.skycol, global.acol));
        EXPECT_EQ(hero->hdirx, 4);
        EXPECT_EQ(hero->dirxf, -3);
        EXPECT_EQ(hero->diryf, 2);
        EXPECT_EQ(hero->drawPot, 1);
        EXPECT_EQ(u->shareFlash, 1);
        EXPECT_TRUE(audio::is_sound_playing(129));
        if (quality == 0) {
            EXPECT_FALSE(gfx::surface_exists(b->real_light_surf));
            EXPECT_FALSE(gfx::surface_exists(b->real_shadow_surf));
        }
    }
}

// The first frame of the open page takes the shot and later frames reuse it. The flash starts at 1
// with a shot and falls by 1 / 60 a frame, which makes it a clock for the latest shot: after 11
// frames it reads 1 - 11 / 60.
TEST_F(SharePage, LayersAreShotOnceAndFreedOnlyWhenThePageHasFadedOut) {
    open_page();
    page_frame();
    const double far = u->surfFar, middle = u->surfMiddle, near = u->surfNear;
    ASSERT_TRUE(gfx::surface_exists(far) && gfx::surface_exists(middle) && gfx::surface_exists(near));
    EXPECT_EQ(gfx::surface_width(far), 640);
    EXPECT_EQ(gfx::surface_width(middle), 512);
    EXPECT_EQ(gfx::surface_width(near), 640);
    for (int i = 0; i < 10; ++i) page_frame();
    EXPECT_EQ(u->surfFar, far);
    EXPECT_EQ(u->surfMiddle, middle);
    EXPECT_EQ(u->surfNear, near);
    EXPECT_NEAR(u->shareFlash, 1 - 11.0 / 60, 1e-9);  // no new shot restarted the flash

    // A lost layer brings a whole new shot.
    gfx::surface_free(static_cast<int>(u->surfMiddle));
    page_frame();
    EXPECT_TRUE(gfx::surface_exists(u->surfMiddle));
    EXPECT_NEAR(u->shareFlash, 1 - 1.0 / 60, 1e-9);

    u->page = PAGE_SCORES;
    // Leaving the page is not enough to free the layers, because the card is still visible while
    // it fades. page_frame runs only the page's layer, so the fade stays at the value written
    // here.
    u->pagef[PAGE_SHARE] = 0.01;
    page_frame();
    EXPECT_TRUE(gfx::surface_exists(u->surfFar));
    u->pagef[PAGE_SHARE] = 0;
    page_frame();
    EXPECT_EQ(u->surfFar, -1);
    EXPECT_EQ(u->surfMiddle, -1);
    EXPECT_EQ(u->surfNear, -1);
    // The old handle is checked too: setting the fields to -1 without freeing would leak the
    // surface.
    EXPECT_FALSE(gfx::surface_exists(static_cast<int>(far)));
}

// The mouse maps 0 to 1 across the screen onto -1 to 1. Tilt is doubled and clamped: 0.25 gives
// 0.5 and -0.8 gives -1. The vertical tilt is first shifted by half, so z = -0.25 gives 2 * 0.25 =
// 0.5 and z = -0.5 is level. The flash then scales both axes, by -1 at 1, 0 at 0.5 and 1 at 0.
TEST_F(SharePage, ParallaxFollowsTheMouseOrTheTiltAndTurnsOverWithTheFlash) {
    struct Case {
        sys::OsType os;
        double mx, my;         // mouse, GUI pixels as fractions of the screen
        double tx, ty, tz;     // tilt
        double orientation;    // SCREEN_ORIENTATION
        double flash;
        double x, y;
    };
    const Case cases[] = {
        {sys::OsType::desktop, 0, 0, 0, 0, 0, 0, 0, -1, -1},
        {sys::OsType::desktop, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {sys::OsType::desktop, 0.5, 0.5, 0, 0, 0, 0, 0, 0, 0},
        {sys::OsType::desktop, 1, 0, 0, 0, 0, 0, 1, -1, 1},      // just after a shot: mirrored
        {sys::OsType::desktop, 1, 0, 0, 0, 0, 0, 0.5, 0, 0},     // half a second on: flat
        {sys::OsType::android, 0, 0, 0.25, 0.9, -0.5, 0, 0, 0.5, 0},   // portrait: tilt x
        {sys::OsType::android, 0, 0, 0.9, 0.25, -0.25, 1, 0, -0.5, 0.5},  // landscape: tilt y turned
        {sys::OsType::ios, 0, 0, -0.8, 0, 0.5, 0, 0, -1, 1},     // clamped
    };
    for (const Case& k : cases) {
        sys::set_os_type(k.os);
        global.SCREEN_ORIENTATION = k.orientation;
        u->shareFlash = k.flash;
        input::script::move(k.mx * u->ww, k.my * u->hh);
        input::script::tilt(k.tx, k.ty, k.tz);
        // Scripted input is set before the frame begins, so the parallax reads it as this frame's
        // state.
        input::begin_frame();
        const auto [x, y] = share_parallax(*u);
        input::end_frame();
        EXPECT_NEAR(x, k.x, 1e-9) << static_cast<int>(k.os) << " " << k.mx << " " << k.tx << " " << k.flash;
        EXPECT_NEAR(y, k.y, 1e-9) << static_cast<int>(k.os) << " " << k.my << " " << k.tz << " " << k.flash;
    }
}

// The probes enclose each border within one unit: half the width lies between 37.5 and 38.5, half
// the height between 35.5 and 36.5. Both scale with the page.
TEST_F(SharePage, ButtonsAnswerInsideTheirRectanglesOnly) {
    open_page();
    // Lets the page take its shot first, so the taps meet a page that is already set up.
    page_frame();
    const double s = scale();
    struct Case {
        int button;
        double dx, dy;  // off the centre, in units of s
        bool hit;
    };
    const Case cases[] = {{0, 37.5, 0, true},   {0, 38.5, 0, false}, {0, 0, 35.5, true}, {0, 0, -36.5, false},
                          {2, -37.5, 35.5, true}, {2, 0, 36.5, false}};
    for (const Case& k : cases) {
        // A hit on the back button leaves the page, so it has to be reopened for the next case,
        // and the share count and button animations start from zero.
        u->page = PAGE_SHARE;
        shares = 0;
        u->fancyButtonF = {};
        page_frame(true, button_x(k.button) + k.dx * s, button_y() + k.dy * s);
        // Each button is recognised by its own effect: button 0 calls the share hook and button 2
        // moves to the scores page.
        const bool acted = k.button == 0 ? shares == 1 : u->page == PAGE_SCORES;
        EXPECT_EQ(acted, k.hit) << k.button << " " << k.dx << " " << k.dy;
        EXPECT_EQ(u->fancyButtonF[k.button] == 1, k.hit);
    }
}

TEST_F(SharePage, ShareSendsTheScoresPageScoreBackLeavesWithoutAScreenEventRetakeShootsAgain) {
    open_page();
    page_frame();
    u->scores = 4321;
    u->shared = 1;
    page_frame(true, button_x(0), button_y());
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(shared_score, 4321);
    EXPECT_EQ(u->shared, 0);
    // The null backend has no pixels to write: the share goes without a picture.
    EXPECT_FALSE(shared_image);

    // A low value makes the retake visible. The flash reads exactly 1 afterwards, because the
    // button's shot comes after this frame's fall, unlike the shot taken when layers are missing.
    u->shareFlash = 0.2;
    page_frame(true, button_x(1), button_y());
    EXPECT_EQ(u->shareFlash, 1);  // a new shot
    EXPECT_EQ(u->page, PAGE_SHARE);

    kits::clear_events();
    page_frame(true, button_x(2), button_y());
    EXPECT_EQ(u->page, PAGE_SCORES);
    for (const auto& e : kits::events_of(kits::Kit::web_tracker))
        EXPECT_NE(e.call, "screen") << (e.args.empty() ? "" : e.args[0]);
}

// The reward is due when the last one was on an earlier day, which also resets the count, or when
// fewer than three were given today. Once due it stays due, even with the count at 3. While the
// time is unknown the rule changes nothing, so a reward already due survives and the count is
// kept.
TEST_F(SharePage, RewardIsDueOnANewTrustedDayOrBelowThreeThatDayAndNeverBeforeTheTimeIsKnown) {
    const double day = sys::date_create_datetime(2026, 3, 15, 10, 0, 0);
    const double earlier = sys::date_create_datetime(2026, 3, 14, 23, 0, 0);
    const double same_day = sys::date_create_datetime(2026, 3, 15, 1, 0, 0);
    const double never = sys::never_time();
    struct Case {
        double now, last, count, reward_before;
        double reward, count_after;
    };
    const Case cases[] = {
        {day, earlier, 3, 0, 1, 0},    // a new day resets the count
        {day, same_day, 2, 0, 1, 2},   // fewer than three today
        {day, same_day, 3, 0, 0, 3},   // the fourth of the day
        {day, same_day, 3, 1, 1, 3},   // a due reward stays due
        {day, never, 3, 0, 1, 0},      // never rewarded
        {never, never, 1, 0, 0, 1},    // the time not known: nothing due, nothing reset
        {never, earlier, 3, 1, 1, 3},
    };
    for (const Case& k : cases) {
        hooks().services.get_secure_time = [&] { return k.now; };
        global.SECURE_LAST_TIME_SHARED = k.last;
        global.SECURE_SHARED_TODAY = k.count;
        // The rule reads the earlier state from the controller and writes its result back there,
        // so the return value and the field must agree.
        c->shareReward = k.reward_before;
        EXPECT_EQ(share_due_rule(*c), k.reward) << k.now << " " << k.last << " " << k.count;
        EXPECT_EQ(c->shareReward, k.reward);
        EXPECT_EQ(global.SECURE_SHARED_TODAY, k.count_after);
    }
}

TEST_F(SharePage, DueRuleRunsOnlyInNormalPlay) {
    hooks().services.get_secure_time = [] { return sys::date_create_datetime(2026, 3, 15, 10, 0, 0); };
    global.SECURE_LAST_TIME_SHARED = sys::never_time();
    // With a count of 3 and no earlier reward, a run of the rule shows twice: the reward becomes
    // due and the count drops to 0. Outside normal play neither may happen.
    global.SECURE_SHARED_TODAY = 3;
    c->normalPlay = 0;
    u->layer_share_offer();
    EXPECT_EQ(c->shareReward, 0);
    EXPECT_EQ(global.SECURE_SHARED_TODAY, 3);
    c->normalPlay = 1;
    u->layer_share_offer();
    EXPECT_EQ(c->shareReward, 1);
    EXPECT_EQ(global.SECURE_SHARED_TODAY, 0);
}

}  // namespace
