// The screen flares over the frame, after 3D drawing has ended: jets, the title logo's jets,
// bullet flashes (aged and removed here), explosions, missiles, the pyramid boss's charge
// and the laser hits.

#include "core/helpers.hpp"
#include "core/numbers.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "platform/sys/random.hpp"
#include "render/alpha_internal.hpp"
#include "render/camera.hpp"

#include <cmath>
#include <vector>

using namespace alpha;

namespace {

// Set at the start of draw_screen_flares and read by the helpers here, draw_laser_flare included;
// it stays -1 until that first call.
int g_flare = -1;

// sFlare frame at a projected world point; points the camera cannot see are skipped.
void flare(int frame, double x, double y, double z, double size, int colour, double alpha = 1) {
    ScreenPoint p = xy3dto2d(x, y, z);
    if (!p.visible) return;
    gfx::draw_sprite_ext(g_flare, frame, p.x3d, p.y3d, size, size, 0, colour, alpha);
}

// Tests the flare's centre, so a flare whose middle lies outside the frame is dropped whole.
// flare() is looser: it asks only whether the camera can see the point.
bool on_screen(const ScreenPoint& p) {
    return p.visible && p.x3d >= 0 && p.x3d <= global.w && p.y3d >= 0 && p.y3d <= global.h;
}

void ally_jet_flares() {
    rt::for_each<oAlly>([](oAlly& a) {
        // Written as a negated test, so an ally level with the camera or behind it along y is
        // skipped before anything is projected.
        if (a.died != 0 || !(a.drawy > global.camy) || a.drawJet == 0) return;
        // jet_flare_ar is filled by draw_jet_flames when it draws the ally's flame, so that pass
        // has to run first or the flare sits at an old position.
        ScreenPoint p = xy3dto2d(a.jet_flare_ar[0], a.jet_flare_ar[1], a.jet_flare_ar[2]);
        if (!on_screen(p)) return;
        // Size and opacity share s. With jet_scale 1, a z of 60 gives s = 2 and opacity 0, while a
        // z of 40 gives s = 3 and opacity 0.6.
        double s = 2 * a.jet_scale + 3 - 0.05 * a.z;
        gfx::draw_sprite_ext(g_flare, 2, p.x3d, p.y3d, 0.001 * global.h * s, 0.001 * global.h * s, 0,
                             to_int(a.jet_color), 0.6 * (s - 2));
    });
}

void logo_jet_flares(double uis) {
    const oController* c = controller();
    if (!c || !(c->intro > 0)) return;
    // The clamp keeps a negative camratio out of the square root, which would otherwise give NaN
    // sizes.
    double e = uis * std::sqrt(std::max(global.camratio, 0.0)) / 2;
    rt::for_each<oBRV>([&](oBRV& b) {
        const std::array<double, 3>* anchors[2] = {&b.jfar1, &b.jfar2};
        for (int j = 0; j < 2; ++j) {
            ScreenPoint p = xy3dto2d((*anchors[j])[0], (*anchors[j])[1], (*anchors[j])[2]);
            if (!on_screen(p)) continue;
            // One flare for each of the two anchors, with its own jet_scale and columnz; as with
            // the allies, the opacity reaches 0 when s falls to 2.
            double s = 2 * b.jet_scale[j] - 0.1 * b.columnz[j];
            gfx::draw_sprite_ext(g_flare, 2, p.x3d, p.y3d, s * e, s * e, 0, to_int(b.jet_color), 0.6 * (s - 2));
        }
    });
}

// A flash lives 1/16 s: drawn at its age's size (negative, so mirrored, past 0.05 s), and
// destroyed after the frame that took it past its life.
void bullet_flashes(double rs) {
    std::vector<oBulletFlash*> spent;
    rt::for_each<oBulletFlash>([&](oBulletFlash& f) {
        // The age advances before drawing, so a new flash is drawn at least once even on a long
        // frame: an FT of 0.1 gives the factor 1 - 20 * 0.1 = -1, full size and mirrored, and then
        // it is removed.
        f.t += global.FT;
        flare(2, f.x, f.y, f.z, rs * (5 - 0.0025 * f.y) * (1 - 20 * f.t), to_int(f.color));
        if (f.t > 0.0625) spent.push_back(&f);
    });
    // Destruction waits until the walk is over, so no flash disappears while for_each is still
    // visiting them.
    for (oBulletFlash* f : spent) rt::destroy(f);
}

// Marks what the hero's laser touches: flagged enemies, flagged obstacles, then the current boss,
// found through the controller's id. If none was hit and the laser is still running, one flare
// goes far down the beam at y 1900 instead.
void laser_hit_flares(const oHero& hero) {
    if (!(hero.laser > 0)) return;
    bool any = false;
    auto hit = [&](double y, double R) {
        draw_laser_flare(y, R);
        any = true;
    };
    rt::for_each<oEnemy>([&](oEnemy& e) { if (e.hitbylaser != 0) hit(e.y, e.R); });
    rt::for_each<oObstacle>([&](oObstacle& o) { if (o.hitbylaser != 0) hit(o.y, o.R); });
    if (const oController* c = controller(); c && c->boss > 0) {
        // The cast gives null when the id belongs to something other than an oBoss, so such a boss
        // gets no flare from this step.
        auto* b = rt::cast<oBoss>(rt::runtime().find(to_int<rt::InstanceId>(c->boss)));
        if (b && b->hitbylaser != 0) hit(b->y, b->R);
    }
    if (!any && hero.laser < hero.laserdur)
        flare(0, hero.drawx, 1900, hero.drawz, 0.003 * global.h * hero.lsc, gfx::WHITE);
}

void pyraboss_flares(const oHero* hero) {
    const double h = global.h;
    rt::for_each<oPyraboss>([&](oPyraboss& b) {
        if (!(b.c1 < b.charge && b.charge < b.c2)) return;
        double m = 0.5 + 0.5 * b.sc;
        // The flicker draws from the game's shared generator, so adding or removing a flare here
        // shifts the random results that follow it.
        flare(1, b.x, b.y, b.z + 50, h * (0.02 - 0.000005 * b.y) * sys::random_range(0.4, 1) * m, gfx::WHITE);
        if (b.herohit != 0 && hero)
            flare(1, hero->drawx, hero->drawy, hero->drawz + 30, 0.1 * h * sys::random_range(0.4, 1) * m, gfx::WHITE);
    });
}

void enemy_flares(const oHero* hero) {
    const double h = global.h;
    rt::for_each<oEnemy>([&](oEnemy& e) {
        // Near the end of a fall the flare scales with 10 * skyfall: half size at 0.05, gone at 0.
        // This case comes first, so a falling enemy in that range shows no laser flare.
        if (e.skyfall > 0 && e.skyfall < 0.1) {
            flare(0, e.x, e.y, 30, h * (0.01 - 0.000005 * e.y) * 10 * e.skyfall, gfx::WHITE);
        } else if (e.laser > 0) {
            flare(1, e.x, e.y, e.z, h * (0.01 - 0.000005 * e.y) * e.sc, gfx::WHITE);
            // The beam runs along y, so the impact flare keeps the enemy's x and z and takes just
            // the hero's y.
            if (e.herohit != 0 && hero) flare(1, e.x, hero->y, e.z, 0.03 * h * e.sc, gfx::WHITE);
        }
    });
}

}  // namespace

// Uses the hero's x and z, not the target's, so the flare stays on the beam; y - R puts it on the
// target's near side. The size shrinks with distance: the factor is 0.01 at y 0 and 0.0075 at y
// 1000.
void draw_laser_flare(double y, double R) {
    const oHero* hero = rt::first<oHero>();
    if (!hero) return;
    flare(0, hero->x, y - R, hero->z, global.h * (0.01 - 0.0000025 * y) * hero->lsc * 0.6, gfx::WHITE);
}

// Looks up the sprite and sets additive blending once for all the helpers. Without a UI state uis
// is 0, which shrinks the logo, bullet and missile flares to nothing, while the flares sized by
// global.h still show.
void alpha::draw_screen_flares() {
    g_flare = sprite("sFlare");
    const oUIState* ui = rt::first<oUIState>();
    double uis = ui ? ui->uis : 0;
    const oHero* hero = rt::first<oHero>();
    gfx::set_blend_mode(gfx::BlendMode::add);
    ally_jet_flares();
    logo_jet_flares(uis);
    bullet_flashes(uis / 2);
    rt::for_each<oExplosion>([](oExplosion& e) {
        if (e.t < 1.5) flare(2, e.x, e.y, e.z, global.h * (0.01 - 0.000001 * e.y) * e.t, to_int(e.color));
    });
    rt::for_each<oMissile>([&](oMissile& m) {
        if (m.pigeonEye != 0) return;
        flare(2, m.flarear[0], m.flarear[1], m.flarear[2],
              uis / 2 * (2 - 0.001 * m.y) * (0.75 * random_time_x(global.GT) + 0.75), to_int(m.color));
    });
    const oController* c = controller();
    // Tests the type of the current boss first; pyraboss_flares then visits the oPyraboss
    // instances itself and checks their charge.
    if (c && c->boss > 0 && rt::cast<oPyraboss>(rt::runtime().find(to_int<rt::InstanceId>(c->boss))))
        pyraboss_flares(hero);
    if (hero) laser_hit_flares(*hero);
    enemy_flares(hero);
}
