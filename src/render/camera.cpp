/*
 * Works out the camera from the hero, the speed and the state of intro, dialog, menus and warp,
 * then publishes it in the globals that start3d, xy3dto2d and the backdrop read. camera_setup
 * builds a local Cam, passes it to late_steps for the changes that may leave the normal field of
 * view, and writes the globals at the end. Eased values such as camxhr, camzhr and tarxd live on
 * oController between frames, and camera_start resets them. The rest are shared helpers for
 * switching between 3D and 2D, drawing models and setting the lights.
 */
#include "render/camera.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "core/world_looks.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "render/colors.hpp"
#include "render/oBackground.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RAD = PI / 180;
constexpr double MIN_FOV = 0.5;  // the warp takes the view toward 0; the projection needs a width

double lerp(double a, double b, double f) { return a + (b - a) * f; }
// Eases 0 to 1 with a slow start and end: 0.25 gives about 0.15, 0.5 gives 0.5.
double halfsin(double f) { return 0.5 + 0.5 * std::sin((f - 0.5) * PI); }
// Brings an angle difference into -180 to 180, so 350 becomes -10 and the short way round is used.
double wrap180(double a) { return std::remainder(a, 360.0); }

// The hero as the camera sees it; without one, a hero at rest.
struct HeroPose {
    double x = 0, y = 150, z = 50, brainformScale = 0, brainformScaleRaw = 0;
};
HeroPose hero_pose() {
    HeroPose p;
    // Filled by position, so the values must keep the order of HeroPose's fields.
    if (const oHero* h = rt::first<oHero>()) p = {h->x, h->y, h->z, h->brainformScale, h->brainformScaleRaw};
    return p;
}

// The screenshot camera fills this by position as well, so reordering the fields would mix up its
// values.
struct Cam {
    double camx, camy, camz, tarx, tary, tarz, fov;
};

// Steps 18 to 23: the menu swing, the dialog close-up, the warp, the VR pitch and the
// developer cameras; none of them clamps the field of view.
void late_steps(oController& c, const oUIState* ui, const DialogView& dv, bool tunnel, double vx, double vz, Cam& k) {
    double p = ui ? std::max(ui->pagefc[5], ui->page8was) : 0;
    if (p > 0) {
        // Distance and heading are taken before camy moves. The target is then placed again from
        // the moved camera, up to 45 degrees round but at the same horizontal distance.
        double l = std::hypot(k.tarx - k.camx, k.tary - k.camy);
        double head = std::atan2(k.tary - k.camy, k.tarx - k.camx) + 45 * p * RAD;
        k.camy += 100 * p;
        k.tarx = k.camx + l * std::cos(head);
        k.tary = k.camy + l * std::sin(head);
        k.tarz += 60 * p;
        k.fov -= 30 * p;
    }
    if (c.dialog) {
        // The intro holds the close-up back: while introsin is 1, df stays 0 even if the dialog
        // has fully faded in.
        double df = std::max(hooks().story.blacksin() - c.introsin, 0.0);
        k.tarx = lerp(k.tarx, dv.ctarx, df);
        // The camera goes only half as far sideways as its target, so it looks at the speaker from
        // a slight angle.
        k.camx = 0.5 * k.tarx;
        k.tary = lerp(k.tary, dv.ctary, df);
        k.tarz = lerp(k.tarz, dv.ctarz, df);
        k.fov = lerp(k.fov, dv.cfov, df);
    }
    double wt = c.warptime;
    if (wt > 2 && wt < 3) {
        double w = wt - 2;
        // Halfway through, at warptime 2.5, a view of 65 degrees is down to 32.5. It runs toward
        // 0, and camera_setup stops it at MIN_FOV.
        k.fov *= 1 - w;
        k.camz -= 75 * w;
        k.tarz += 50 * w;
    } else if (wt > 3.5) {
        // f is 1 until warptime 5 and then eases out: 0.5 at 5.5 and 0 at 6, where the normal view
        // is back.
        double f = halfsin(std::min(6 - wt, 1.0));
        // In a tunnel the target is brought level with the camera, so the view runs straight along
        // it instead of rising.
        if (tunnel) k.tarz = lerp(k.tarz, k.camz, f);
        else {
            k.camz += 110 * f;
            k.tarz += 300 * f;
        }
    }
    if (global.VR) {
        // The camera keeps the eye offset it got through sx and sz, while the target loses it.
        k.tarx -= vx;
        k.tarz -= vz;
        // The tilt is smoothed only when VRF is 0; a view with VRF 1 reuses the value, so the two
        // eyes share one pitch.
        if (c.VRF == 0) c.vrTiltZ += (input::tilt().z - c.vrTiltZ) * std::min(1.0, 0.2 * global.TA);
        // Over the horizontal distance, so the head's pitch is held to 54 degrees whatever
        // height the target had (over the slant distance it would pass 54 looking down).
        double t = std::hypot(k.tarx - k.camx, k.tary - k.camy);
        k.tarz = k.camz - std::tan(std::clamp(-c.vrTiltZ, -0.6, 0.6) * 90 * RAD) * t;
    }
    // Replaces everything worked out so far; only the developer keys below can still move it.
    if (c.scrshtMode) k = {c.ssCamx, c.ssCamy, c.ssCamz, c.ssTarx, c.ssTary, c.ssTarz, c.ssFov};
    if (global.DEVMODE && input::key_held(70)) {
        double mx = input::pointer_x(0), my = input::pointer_y(0);
        k.camy += my;
        k.tary += my;
        k.tarx += mx;
        k.camx -= mx;
    }
}

}  // namespace

void camera_start() {
    global.camx = 0, global.camy = 0, global.camz = 100;
    global.tarx = 0, global.tary = 300, global.tarz = 0;
    global.upvx = 0, global.upvz = 1;
    global.camfov = 60;
    if (global.h > 0) global.camratio = global.w / global.h;  // the game scene's; turns recompute it
    global.cammin = 1;
    global.cammax = 40000;
    if (oController* c = rt::first<oController>()) {
        c->camdir = c->camxhr = c->tarxd = c->jolt = c->camdmg = c->camdmgLong = 0;
        // 50 is the rest height that camera_setup subtracts again, so the target starts without a
        // height offset.
        c->camzhr = 50;
        c->vrTiltY = c->vrTiltZ = c->skylighty = c->skylightz = c->horizon = 0;
    }
}

void camera_setup() {
    oController* cp = rt::first<oController>();
    if (!cp) return;
    oController& c = *cp;
    oUIState* ui = rt::first<oUIState>();
    const HeroPose hero = hero_pose();
    const DialogView dv = hooks().story.dialog_view();
    const bool tunnel = world_look(global.world).tunnel != 0;
    const double GT = global.GT, T = global.T, FT = global.FT;

    // Grows as the hero falls back toward the camera: 0 from y 150 on, 0.5 at 75 and 1 at 0 or
    // less. It moves the camera back and up and the target forward.
    double a = std::max(c.playfc, 1 - std::max(hero.y, 0.0) / 150);
    // The shake starts above speed 25 and reaches full strength at 30; brainformScaleRaw adds up
    // to 4 per unit on top.
    double s = func_halfsin(std::clamp((global.fspeed - 25) * 0.2, 0.0, 1.0)) + 4 * hero.brainformScaleRaw;
    double sx = random_time_x(GT) * s, sz = random_time_y(GT) * s;
    double vx = 0, vz = 0;
    if (global.VR) {
        // The eyes sit 10 units to either side of the centre, and the offset turns with the head's
        // roll.
        double l = c.VRF == 1 ? 10 : -10, d = 90 * c.vrTiltY * RAD;
        vx = -l * std::cos(d);
        vz = -l * std::sin(d);
        sx += vx;
        sz += vz;
    }
    double h = c.dialog ? 1 - hooks().story.blacksin() : 1;
    // The cap on T limits one step to 40 percent of the gap, so a long frame cannot overshoot the
    // hero's height.
    c.camzhr += (hero.z - c.camzhr) * 0.1 * std::min(T, 4.0);

    if (c.moveIntro && c.introWhite <= 0 && !hooks().services.cloud_loading())
        c.intro = std::max(c.intro - 0.75 * global.FTA, 0.0);
    // The exact comparison works because the max above stops intro at exactly 0.
    if (ui && ui->page == 7 && c.intro == 0) ui->page = 0;
    // An intro above 1 holds the intro view in full; the easing happens over its last unit.
    c.introsin = halfsin(std::min(c.intro, 1.0));

    Cam k{};
    k.tarz = sz + lerp((c.camzhr - 50) * h, tunnel ? 0 : 260, c.introsin);
    // Speed pushes the camera forward, by 80 at speed 26 with ssmad 1, and never by more than 100.
    k.camy = -30 * a + std::min(std::sqrt(std::max(0.0, global.fspeed - 22)) * 40 * c.ssmad, 100.0);
    k.tary = 300 + 100 * a;
    c.camxhr += (0.85 * hero.x - c.camxhr) * 0.2 * T;
    k.camx = c.camxhr + sx;
    if (c.jolt > 0) {
        double j = 5 * c.jolt;
        k.camx += j * random_time_x(GT);
        k.tarz += j * random_time_y(GT);
        c.jolt = std::max(c.jolt - FT, 0.0);
    }
    // Built on tarz, so the shake, jolt and hero height gathered there move camera and target
    // together and do not tilt the view.
    k.camz = 100 + 50 * a + k.tarz + 70 * c.playfc * (c.dialog ? 1 - hooks().story.blacksin() : 1);
    c.tarxd += (k.camx - c.tarxd) * std::min(0.2 * T, 1.0);
    // With brainformScale 0 the target is straight ahead of the camera; a larger value lets it
    // trail behind through tarxd and turns the view.
    k.tarx = lerp(k.camx, c.tarxd, hero.brainformScale * global.camratio * 2);
    if (c.camdmg > 0 || c.adrenalineUsedFactor > 0) {
        double r = std::max(func_recoil(c.camdmg) * c.camdmgLong, 0.5 * c.adrenalineUsedFactor);
        k.tarz += 20 * r;
        k.camz -= 50 * r;
        // A short hit fades six times as fast as a long one: the factor is 6 with camdmgLong 0 and
        // 1 with camdmgLong 1.
        c.camdmg = std::max(0.0, c.camdmg - FT * (6 - 5 * c.camdmgLong));
    }
    if (tunnel) k.tarz = lerp(k.tarz, k.camz, c.introsin);
    else k.tarz += 100 * c.introsin;
    if (ui && ui->pagef[3] > 0) {
        // Fits the lab view to the screen shape: a ratio of 0.5 gives -21.5, and from 0.56 on it
        // stays near 0. At f = 1 the hero and the shake no longer affect the view.
        double f = ui->pagefc[3], m = std::min(global.camratio, 0.56) * 357 - 200;
        k.camx = lerp(k.camx, -20, f);
        k.tarx = lerp(k.tarx, -20, f);
        k.camy = lerp(k.camy, m, f);
        k.tary = lerp(k.tary, m + 300, f);
        k.camz = lerp(k.camz, 90, f);
        k.tarz = lerp(k.tarz, 90, f);
    }
    // Rolls the view by camdir degrees; 0 gives the plain upward vector (0, 1).
    global.upvx = -std::sin(c.camdir * RAD);
    global.upvz = std::cos(c.camdir * RAD);
    k.fov = 65 - 30 * c.adrenalineFov * (c.adrenalineFactor + 0.5 * c.adrenalineUsedFactor);
    k.fov += std::sqrt(std::max(0.0, global.fspeed - 22 + 10 * hero.brainformScaleRaw)) * 20 * c.ssmad *
             (ui ? ui->pagefc[0] : 0);
    k.fov -= 30 * func_recoil(c.camdmg * c.camdmgLong);
    // Clamped before late_steps, because the warp has to go far below 25 degrees.
    k.fov = std::clamp(k.fov, 25.0, 100.0);

    late_steps(c, ui, dv, tunnel, vx, vz, k);

    global.camx = k.camx;
    global.camy = k.camy;
    global.camz = k.camz;
    global.tarx = k.tarx;
    global.tary = k.tary;
    global.tarz = k.tarz;
    global.camfov = std::max(k.fov, MIN_FOV);
}

void start3d() {
    const oController* c = rt::first<oController>();
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_perspective({global.camx, global.camy, global.camz}, {global.tarx, global.tary, global.tarz},
                         {global.upvx, 0, global.upvz}, global.camfov, global.camratio, global.cammin, global.cammax);
    // Without a controller the fog stays as the previous draw left it.
    if (c) gfx::set_fog(true, c->fogcol, c->fogstart, c->fogend);
    gfx::set_lighting(true);
    gfx::set_cull(gfx::Cull::counter_clockwise);
}

// Back to pixel coordinates for flat drawing. Blending and alpha test are not touched, so they
// stay as the 3D pass left them.
void stop3d() {
    gfx::set_ortho(0, 0, global.w, global.h);
    gfx::set_lighting(false);
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_cull(gfx::Cull::none);
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
}

// Projects by angles instead of a matrix: first the sideways angle from the camera's heading, then
// the pitch from its line of sight. A point on that line has b and c at 0 and lands in the middle
// of the screen. The roll in upvx and upvz takes no part.
ScreenPoint xy3dto2d(double x, double y, double z) {
    const double cx = global.camx, cy = global.camy, cz = global.camz;
    double heading = std::atan2(global.tary - cy, global.tarx - cx) / RAD;
    double dh = std::hypot(x - cx, y - cy);
    double b = wrap180(std::atan2(y - cy, x - cx) / RAD - heading) * RAD;
    double f = dh * std::cos(b), r = dh * std::sin(b);
    double p0 = std::atan2(cz - global.tarz, std::hypot(global.tarx - cx, global.tary - cy)) / RAD;
    double p1 = std::atan2(cz - z, f) / RAD;
    double c = wrap180(p1 - p0) * RAD;
    // The depth along the line of sight, which turns zero or negative for a point beside or behind
    // the eye.
    double d = std::hypot(f, z - cz) * std::cos(c);
    double e = std::atan2(r, d);
    // camfov is the vertical angle: a point half of it below the line of sight gets y3d equal to
    // the screen height. The horizontal formula therefore also divides by the aspect ratio.
    double tf = std::tan(global.camfov / 2 * RAD);
    double ratio = global.camratio > 0 ? global.camratio : 1;
    ScreenPoint out;
    out.visible = d > 1e-6;  // at or behind the eye's plane there is no place on the screen
    out.x3d = global.w * (0.5 + 0.5 * std::tan(e) / tf / ratio);
    out.y3d = global.h * (0.5 + 0.5 * std::tan(c) / tf);
    return out;
}

void draw_model(int slot) {
    // A slot outside the list draws nothing; one without a texture entry is still drawn, with
    // texture -1.
    if (slot < 0 || slot >= static_cast<int>(global.MODEL.size())) return;
    int tex = slot < static_cast<int>(global.MODEL_TEXTURE.size()) ? global.MODEL_TEXTURE[slot] : -1;
    if (global.MODEL[slot] >= 0) gfx::draw_vertex_buffer(global.MODEL[slot], tex);
}

void vertex_add(gfx::VertexBuilder& b, double x, double y, double z, double nx, double ny, double nz, double u,
                double v, int colour, double alpha) {
    b.position(x, y, z).normal(nx, ny, nz).texcoord(u, v).colour(colour, alpha);
}

void define_normal_skylight() {
    oController* c = rt::first<oController>();
    const oBackground* bg = rt::first<oBackground>();
    const oUIState* ui = rt::first<oUIState>();
    double y, z;
    if (world_look(global.world).tunnel) {
        y = 1.25;
        z = -1;
    } else {
        // The angle swings between -126 and 18 degrees over the day: -54 at time 0, 18 at time 1.
        double a = (0.4 * std::sin((bg ? bg->time : 0) * PI / 2) - 0.3) * PI;
        y = std::cos(a);
        z = std::sin(a);
    }
    if (ui && ui->pagef[3] > 0) {
        y = lerp(y, 1, ui->pagefc[3]);
        z = lerp(z, -1, ui->pagefc[3]);
    }
    if (c) {
        // Kept on the controller because golden_corn and the end of the backdrop set the same
        // light again from these values.
        c->skylighty = y;
        c->skylightz = z;
    }
    gfx::set_light_directional(0, 0, y, z, global.skycol);
}

void define_dialog_skylight(const rt::Instance& body, double dialogfc) {
    const DialogView dv = hooks().story.dialog_view();
    // Only the hero and the two dialog partners get this light; for other bodies the current one
    // stays. It is not put back here, so it also lights what is drawn next.
    bool partner = rt::cast<oHero>(const_cast<rt::Instance*>(&body)) || body.id() == dv.interlocutor ||
                   body.id() == dv.django;
    const oController* c = rt::first<oController>();
    if (!partner || !c) return;
    int sky = add_colors(merge_colour(dv.dialog_skycol, gfx::WHITE, 0.5), dv.dialog_acol);
    gfx::set_light_directional(0, 0, lerp(c->skylighty, 1, dialogfc), lerp(c->skylightz, -1, dialogfc),
                               merge_colour(global.skycol, sky, dialogfc));
}

void scene_lights() {
    gfx::set_ortho(0, 0, global.w, global.h);
    // Comes first because hdriacol and acol06 are both mixed from it.
    global.allcol = add_colors(global.skycol, global.acol);
    gfx::set_blend_enable(true);
    // (the ring and monitor pictures are drawn here by their owners)
    global.hdriacol = merge_colour(global.allcol, gfx::WHITE, 0.6);
    global.acol06 = merge_colour(global.acol, global.allcol, 0.6);
    gfx::set_ambient(global.acol);
    define_normal_skylight();
    gfx::set_light_enable(0, true);
    bool landing = false;
    // Light 3 is switched off here but never on: it may stay lit only while some enemy's skyfall
    // is between 0 and 0.14.
    rt::for_each<oEnemy>([&](oEnemy& e) { landing = landing || (e.skyfall > 0 && e.skyfall < 0.14); });
    if (!landing) gfx::set_light_enable(3, false);
}
