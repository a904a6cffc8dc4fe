/*
 * Draws the far and low parts of a frame: sky strip, sun, moons and stars, ice tunnel, floor with
 * its layers, skyline, popcorn pickups and the lab room. oBackground::draw runs the steps in a
 * fixed order and does nothing without an oController. The steps share the global gfx state
 * (blend, depth, lighting, fog, ambient, world matrix), and several rely on what the step before
 * left set, so moving one means checking those. The scroll counters ffy and tunnely advance once
 * at the start, then place the floor, its layers and the tunnel.
 */
#include "render/backdrop.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "core/helpers.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int SKY_STRIP = 13;
constexpr int GLITCH_BLUE = 0x820000;

// Uses floor, so the result stays in 0 to 1 for negative input too: -0.25 gives 0.75, where fmod
// would give -0.25.
double frac(double v) { return v - std::floor(v); }
// Gives 0 when there is no oUIState, which keeps the map and lab branches below switched off.
double uipagef(int p) { const oUIState* u = rt::first<oUIState>(); return u ? u->pagef[p] : 0; }
double uipagefc(int p) { const oUIState* u = rt::first<oUIState>(); return u ? u->pagefc[p] : 0; }
// The hook is asked only while a dialog runs. Otherwise this is 0, so factors such as 1 - 0.5 *
// blacksin() come out as 1.
double blacksin() {
    const oController* c = rt::first<oController>();
    return c && c->dialog ? hooks().story.blacksin() : 0;
}
void place(double x, double y, double z, double rx, double ry, double rz, double sx, double sy, double sz) {
    gfx::set_world(gfx::build_matrix(x, y, z, rx, ry, rz, sx, sy, sz));
}
void identity() { gfx::set_world(gfx::Mat4(1)); }

// Steps 1 and 2: the road scrolls also in menus; the horizon is where y 1900 meets the floor.
void scroll(oBackground& b, oController& c) {
    int w = std::clamp(global.world, 0, WORLD_COUNT - 1);
    double s = global.T * global.fspeed;
    // A width of 0 would divide by zero below, so 256 stands in for it.
    double fw = b.fwidth > 0 ? b.fwidth : 256;
    // ffy is the fraction of one floor tile already passed; floor() multiplies it back by fwidth
    // and fscale. With width 256, scale 1 and s = 64, 0.9 becomes 1.15 and wraps to 0.15, a shift
    // of 38.4 units, which looks the same on a repeating floor.
    b.ffy = frac(b.ffy + s / oBackground::fscale[w] / fw);
    // Not wrapped here, because its readers take it modulo different lengths: 400, 540 and 1000.
    b.tunnely += s;
    // Projected with the camera globals as they stand now; sky() needs the result to know where
    // its gradient ends.
    c.horizon = xy3dto2d(0, 1900, 0).y3d;
}

void sky(oController& c) {
    gfx::set_ortho(0, 0, global.w, global.h);
    identity();
    gfx::set_blend_enable(false);
    if (c.bsod) {
        double s = std::min(global.w, global.h) / 750;
        gfx::clear(GLITCH_BLUE);
        gfx::draw_sprite_ext(gfx::sprite_find("sBSOD"), 0, global.w / 2, 0.03 * global.h, s, s, 0, gfx::WHITE, 1);
        // Replaces the frame's fog colour, so the tunnel end and the fog set later in draw() match
        // the blue screen.
        c.fogcol = 0xFF5555;
    } else {
        // Stretches a 100 by 100 piece from the top of the screen to the horizon: a width of 1000
        // and a horizon of 400 give scales 10 and 4. The lower edge has the fog colour, so the sky
        // meets the fogged distance without a seam.
        gfx::draw_sprite_general(SKY_STRIP, 0, 0, 0, 100, 100, 0, 0, global.w / 100, c.horizon / 100, 0,
                                 gfx::Corners::vertical(c.backcol, c.fogcol), 1);
    }
    gfx::set_blend_enable(true);
}

// Both moons follow arcs that join up where time wraps from 4 to 0. The small one rises at 3.5 (x
// -1500, z -450), peaks at 0 (x 0, z 600) and sets at 0.5; the large one crosses the other way
// from 3 to 1.
void moons(const oBackground& b) {
    double t = b.time;
    gfx::set_blend_mode(gfx::BlendMode::add);
    if (t > 3.5 || t < 0.5) {
        double r = (180 * t - 90) * PI / 180;
        place(1500 * std::cos(r), 3500, 0.7 * 1500 * -std::sin(r) - 450, 0, 0, -720 * t, 3, 3, 3);
        draw_model(mdl::mdlMoonSmall);
    }
    if (t > 3 || t < 1) {
        double r = (90 * t - 90) * PI / 180;
        place(-1500 * std::cos(r), 4000, -1500 * std::sin(r) - 800, 0, 0, 360 * t, 8, 8, 8);
        if (global.QUALITY >= 1) {
            draw_model(mdl::mdlMoonHighpoly);
            // The stars are lit by the ambient alone, brightest at midnight.
            int grey = static_cast<int>(std::lround(std::max(0.0, 255 * std::sin((std::abs(2 - t) - 1) * PI / 2))));
            place(0, 0, 0, 45 * t, 0, 0, 1, 1, 1);
            // Lighting stays on and light 0 off after this; sky_objects puts them and the ambient
            // back once moons() returns.
            gfx::set_lighting(true);
            gfx::set_light_enable(0, false);
            gfx::set_ambient(gfx::make_colour(grey, grey, grey));
            draw_model(mdl::mdlStarSky);
        } else {
            draw_model(mdl::mdlMoon);
        }
    }
    gfx::set_blend_mode(gfx::BlendMode::normal);
    identity();
}

// Step 5: sun, moons and stars, neither fogged nor lit unless said.
void sky_objects(oBackground& b, const oController& c) {
    // A tunnel world has no open sky, but the map page can show other worlds' suns, so the sky is
    // drawn while that page is at all visible.
    if (c.bsod || (world_look(global.world).tunnel && uipagef(2) <= 0)) return;
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_lighting(false);
    if (b.time > 2 && b.time < 3.55) draw_sun(b);
    // draw_sun ends with depth writing off, so both depth states are set again for the moons.
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    // With light 0 off the ambient acts as a plain tint. A blacksin of 1 gives half brightness,
    // the same dimming draw_sun applies to its disc.
    if (c.dialog) {
        gfx::set_lighting(true);
        gfx::set_light_enable(0, false);
        gfx::set_ambient(merge_colour(gfx::WHITE, 0, 0.5 * blacksin()));
    }
    moons(b);
    gfx::set_lighting(false);
    gfx::set_light_enable(0, true);
    gfx::set_ambient(global.acol);
}

void ice_tunnel(const oBackground& b, const oController& c) {
    if (global.world != 3) return;
    // Three sections 1000 apart slide toward the camera. With tm = 250 they stand at y 900, 1900
    // and 2900; when tm wraps to 0 each section takes the place the next one had, so the jump does
    // not show.
    double tm = std::fmod(b.tunnely, 1000);
    gfx::set_blend_enable(false);
    // The sections are mirrored by a z scale of -1, which reverses their winding, so culling would
    // drop the wrong faces.
    gfx::set_cull(gfx::Cull::none);
    place(-300, 3150 - tm, -300, -90, 0, 0, 1, 1, 1);
    // A fog-coloured sheet at the y of the third section closes the far end of the tunnel.
    gfx::draw_sprite_ext(gfx::sprite_find("sRectangle"), 0, 0, 0, 6, 3, 0, c.fogcol, 1);
    for (int k = 1; k <= 3; ++k) {
        place(0, 150 - tm + 1000 * k, 0, 0, 0, 0, 1, 1, -1);
        draw_model(mdl::mdlIceTunnel);
    }
    identity();
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_blend_enable(true);
}

void floor(oBackground& b) {
    int w = std::clamp(global.world, 0, WORLD_COUNT - 1);
    bool lit = global.QUALITY < 3;  // at quality 3 the floor is lit through the floor targets
    gfx::set_depth_write(true);
    // A fully opaque floor needs no blending; only worlds with a floor alpha other than 1 pay for
    // it.
    gfx::set_blend_enable(oBackground::worldfalpha[w] != 1);
    gfx::set_depth_test(true);
    gfx::set_lighting(lit);
    if (lit) {
        gfx::set_ambient(b.fcol);
        gfx::set_light_enable(0, false);
    }
    // Moves the mesh back by the passed part of one tile, undoing the division made in scroll().
    place(0, -b.ffy * b.fwidth * oBackground::fscale[w], 0, 0, 0, 0, 1, 1, 1);
    if (gfx::vertex_buffer_exists(b.floorVbuff))
        gfx::draw_vertex_buffer(b.floorVbuff, gfx::sprite_texture(oBackground::fsprite[w], 0));
    identity();
    if (lit) {
        gfx::set_ambient(global.acol);
        gfx::set_light_enable(0, true);
        gfx::set_lighting(false);
    }
    // What follows lies on or near the floor plane and is painted over it in call order; a depth
    // test there could make the surfaces flicker.
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    gfx::set_blend_enable(true);
}

int flash_colour(oBackground& b, const oController& c) {
    b.flashFactor = global.mad * c.sssmad * c.sssmad;
    // Only the part above 0.5 whitens the floor: mad 1 and sssmad 0.9 give a factor of 0.81 and 31
    // percent white.
    int flash = merge_colour(0, gfx::WHITE, std::max(0.0, b.flashFactor - 0.5));
    const oHero* hero = rt::first<oHero>();
    if (c.camdmg > 0 && !c.camdmgLong && hero)
        flash = merge_colour(flash, gfx::RED, std::max(0.0, std::sin(4 * PI * hero->damaged)));
    return flash;
}

// The glossy shader's uniforms, looked up once per loaded shader.
struct GlossyHandles {
    int shader = -1, ref_map = -1, camera = -1, reflection = -1, gloss = -1, rcolor = -1;
};

// The handles are looked up again only when shader_load returns another id. While that id is -1 it
// equals the initial value, so the lookups are skipped and golden_corn draws without the shader.
const GlossyHandles& glossy_handles() {
    static GlossyHandles h;
    int sh = gfx::shader_load("shader_glossy_normal");
    if (sh != h.shader) {
        h.shader = sh;
        h.ref_map = gfx::shader_uniform(sh, "s_refMap");
        h.camera = gfx::shader_uniform(sh, "u_camera_pos");
        h.reflection = gfx::shader_uniform(sh, "reflection");
        h.gloss = gfx::shader_uniform(sh, "gloss");
        h.rcolor = gfx::shader_uniform(sh, "rcolor");
    }
    return h;
}

void golden_corn(const oController& c) {
    const GlossyHandles& u = glossy_handles();
    rt::for_each<oPopcorn>([&](oPopcorn& p) {
        if (!p.cheese) return;
        // Shrinks as suckf grows: 0.35 at 0, half of that at 1.
        double k = 0.35 * (1 - 0.5 * p.suckf);
        place(p.x, p.y, p.z - 10, 0, 0, p.rot + global.GT, k, k, 0.7 * k);
        gfx::set_light_directional(0, -1, 0.5, 0.5, gfx::WHITE);
        gfx::set_ambient(0x003366);
        if (u.shader >= 0) {
            // The reflection comes from world 1's skybox whichever world is played, or from
            // texture -1 if the list is too short.
            int sky = world_look(1).skybox;
            int tex = sky < static_cast<int>(global.skyboxTex.size()) ? global.skyboxTex[sky] : -1;
            gfx::shader_set(u.shader);
            gfx::set_uniform_sampler(u.ref_map, tex);
            gfx::set_uniform(u.camera, global.camx, global.camy, global.camz);
            gfx::set_uniform(u.reflection, 1);
            gfx::set_uniform(u.gloss, 10);
            gfx::set_uniform(u.rcolor, 0.8, 0.5, 0);
        }
        draw_model(mdl::mdlShinyCorn);
        // The shader, light and ambient are put back after each piece, so the skylight is in place
        // for whatever is drawn next.
        gfx::shader_reset();
        gfx::set_light_directional(0, 0, c.skylighty, c.skylightz, global.skycol);
        gfx::set_ambient(global.acol);
    });
    identity();
}

// Step 15, developer mode: where the hero and each obstacle will be in 30 steps, the enemies'
// collision circles, and a marker at the camera target.
void developer_overlay(const oController& c) {
    if (!global.DEVMODE) return;
    const oHero* hero = rt::first<oHero>();
    if (hero) {
        const double hx = hero->x, hy = hero->y;
        const bool pressed = input::key_pressed(32);
        rt::for_each<oObstacle>([&](oObstacle& o) {
            double dx = o.x - o.xprevious, dy = o.y - o.yprevious;
            // The world moves past the hero, so his forward path is the obstacle's y step
            // reversed: a dy of -20 puts his end point 600 ahead. The obstacle is then moved only
            // sideways, which leaves out its y motion instead of counting it twice.
            double ex = hx + 30 * hero->hsped, ey = hy - 30 * dy;
            double px = o.x + 30 * dx, py = o.y;
            double ahead = o.y - hy;
            if (pressed && ahead >= 0 && ahead < 30 * global.fspeed) gfx::draw_line(hx, hy, ex, ey);
            // Adding both radii to one circle turns the test of two bodies into a line against a
            // circle. A predicted hit changes the colour of this obstacle's circle only, as white
            // is set again after it.
            if (line_in_circle(hx, hy, ex, ey, px, py, hero->R + o.R)) gfx::set_colour(0x00FFFF);
            gfx::draw_circle(px, py, o.R, false);
            gfx::set_colour(gfx::WHITE);
        });
    }
    rt::for_each<oEnemy>([&](oEnemy& e) {
        gfx::set_colour(gfx::WHITE);
        gfx::draw_circle(e.x, e.y, e.R, true);
        gfx::set_colour(gfx::RED);
        gfx::draw_circle(e.x - e.csx, e.y - e.csy, e.R, true);
        gfx::set_colour(gfx::BLUE);
        gfx::draw_circle(e.x + e.csx, e.y + e.csy, e.R, true);
    });
    gfx::set_colour(gfx::WHITE);
    place(global.tarx, global.tary, global.tarz, 0, 0, 0, 1, 1, 1);
    draw_model(global.VR && c.VRF == 1 ? mdl::mdlBulletBig : mdl::mdlBulletBigMagenta);
    identity();
}

}  // namespace

void oBackground::draw() {
    oController* cp = rt::first<oController>();
    if (!cp) return;
    oController& c = *cp;
    gfx::mark_pass("sky");
    // Must come before sky(), which reads the horizon set here.
    scroll(*this, c);
    sky(c);
    // The sky objects need the 3D view but no fog or scene lighting, so the view is set by hand
    // here; start3d() sets it again with both.
    gfx::set_perspective({global.camx, global.camy, global.camz}, {global.tarx, global.tary, global.tarz},
                         {global.upvx, 0, global.upvz}, global.camfov, global.camratio, global.cammin, global.cammax);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    sky_objects(*this, c);
    start3d();
    // start3d() turned depth on. The tunnel is only a background, so it must not write depth that
    // would hide later draws.
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    ice_tunnel(*this, c);
    gfx::mark_pass("floor");
    floor(*this);
    gfx::set_lighting(true);
    run_before_effect(*this, 1);
    gfx::set_lighting(false);
    int flash = flash_colour(*this, c);
    // The lab page's fade. Between 0 and 1 both the world and the lab are drawn; at exactly 1 the
    // glow, shadows and skyline are skipped.
    double lab = uipagef(3);
    if (lab != 1) floor_composite(*this, flash);
    if (lab > 0) {
        place(0, 300 * uipagefc(3), 0, 0, 0, 0, 1, 1, 1);
        draw_model(mdl::mdlLabFloor);
        identity();
    }
    gfx::mark_pass("skyline, popcorn");
    if (lab != 1) {
        gfx::set_depth_write(true);
        rebuild_equalizer(*this);
        if (gfx::vertex_buffer_exists(equalVbuff)) gfx::draw_vertex_buffer(equalVbuff);
    }
    gfx::set_fog(true, c.fogcol, c.fogstart, c.fogend);
    gfx::set_lighting(true);
    gfx::set_ambient(global.acol);
    developer_overlay(c);

    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    // Popcorn is cut out by alpha test with blending off, so the sprites can write depth and need
    // no sorting.
    gfx::set_alpha_test(true);
    gfx::set_alpha_test_ref(40);  // what a popcorn sprite's soft edge leaves of a face
    gfx::set_blend_enable(false);
    gfx::set_lighting(false);
    draw_popcorn();
    gfx::set_alpha_test(false);
    gfx::set_blend_enable(true);
    gfx::set_lighting(true);
    golden_corn(c);
    // A lab above 0 means an oUIState exists, since uipagef gives 0 without one; the direct
    // dereference relies on that.
    if (lab > 0) draw_lab(uipagefc(3), rt::first<oUIState>()->labfc);

    // What the opaque pass starts from.
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_blend_enable(true);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_ambient(global.acol);
    gfx::set_light_directional(0, 0, c.skylighty, c.skylightz, global.skycol);
    gfx::set_light_enable(0, true);
    identity();
}

void draw_sun(oBackground& b) {
    const oController* c = rt::first<oController>();
    // d is the angle below the horizon: time 3.25 gives 0, and time 2 gives -56.25 degrees, about
    // 6650 units up.
    double t = b.time, d = (t - 3.25) * 45;
    double dr = d * PI / 180;
    place(0, 8000 * std::cos(dr), -8000 * std::sin(dr), d - 90, 0, 0, 1, 1, 1);
    // The flares keep size 32 until time 3.4, then shrink to nothing at 3.45; at 3.425 the size is
    // 16.
    double size = 32 * std::clamp((3.45 - t) * 20, 0.0, 1.0);
    const int top = highest_world();
    auto sunless = [&](int w) { return w > top || world_look(w).tunnel; };
    int wf = std::clamp(global.world, 0, WORLD_COUNT - 1), wc = wf;
    int flare = oBackground::sunFlareColor[wf];
    double a = 1;
    const bool map = uipagef(2) > 0;
    double wr = wf;
    if (map) {
        // The carousel can rest between two worlds: a roll of 2.25 blends world 2 and world 3,
        // with a quarter of the second flare colour. The clamp keeps both table indexes in range.
        wr = std::clamp(world_roll(), 0.0, 5.0);
        wf = static_cast<int>(std::floor(wr));
        wc = static_cast<int>(std::ceil(wr));
        int c1 = oBackground::sunFlareColor[wf], c2 = oBackground::sunFlareColor[wc];
        // When one side has no sun, its colour turns black and the alpha follows the distance to
        // the other side. At roll 2.75 with world 2 sunless the distance is 0.25, so a is 0.7; it
        // reaches 1 within 0.1 of world 3.
        if (sunless(wf)) { c1 = 0; a = std::min((0.6 - std::abs(wr - wc)) * 2, a); }
        if (sunless(wc)) { c2 = 0; a = std::min((0.6 - std::abs(wr - wf)) * 2, a); }
        flare = merge_colour(c1, c2, frac(wr));
    }
    int disc = gfx::WHITE;
    double fa = 1;
    if (c && c->dialog) {
        disc = merge_colour(gfx::WHITE, 0, 0.5 * blacksin());
        fa = 1 - 0.5 * blacksin();
    }
    gfx::set_alpha_test(false);
    gfx::set_blend_enable(true);
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    if (wf <= top && (!world_look(wf).tunnel || (map && !world_look(wc).tunnel))) {
        int fl = gfx::sprite_find("sSunFlare");
        // Two faint copies turn in opposite directions, so the rays shift against each other.
        gfx::draw_sprite_ext(fl, 0, 0, 0, size, size, 0.2 * global.GT, flare, 0.3 * a * fa);
        gfx::draw_sprite_ext(fl, 0, 0, 0, size, size, -0.2 * global.GT, flare, 0.3 * a * fa);
    }
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    // The disc's clear corners must not write depth, or the stars behind show its square.
    gfx::set_alpha_test(true);
    gfx::set_alpha_test_ref(0);
    int sun = gfx::sprite_find("sSun");
    if (!sunless(wf)) gfx::draw_sprite_ext(sun, oBackground::sunSprite[wf], 0, 0, 8, 8, 180, disc, a);
    if (map && !sunless(wc))
        gfx::draw_sprite_ext(sun, oBackground::sunSprite[wc], 0, 0, 8, 8, 180, disc,
                             std::min((0.6 - std::abs(wr - wc)) * 2, 1.0));
    gfx::set_alpha_test(false);
    // Leaves depth testing on but writing off; sky_objects sets both again before the moons.
    gfx::set_depth_write(false);
    identity();
}

void before_effect_usa(oBackground& b) {
    place(0, -std::fmod(b.tunnely, 400), 0, 0, 0, 0, 1, 1, 1);
    draw_model(mdl::mdlRoad);
    identity();
}

void before_effect_tokyo(oBackground& b) {
    gfx::set_lighting(true);
    gfx::set_light_enable(0, false);
    // Light 0 is off, so the ambient is the whole light on this layer: black until highest_world()
    // reaches 2.
    gfx::set_ambient(highest_world() >= 2 ? 0x5D00FF : 0);
    place(0, -std::fmod(b.tunnely, 540), 0, 0, 0, 0, 1, 1, 1);
    draw_model(mdl::mdlFloor700);
    identity();
    gfx::set_light_enable(0, true);
    gfx::set_ambient(global.acol);
    gfx::set_lighting(false);
}

// The same model and repeat length as the Tokyo layer, but lit by whatever the caller has set.
void before_effect_ice_tunnel(oBackground& b) {
    place(0, -std::fmod(b.tunnely, 540), 0, 0, 0, 0, 1, 1, 1);
    draw_model(mdl::mdlFloor700);
    identity();
}

void run_before_effect(oBackground& b, int when) {
    const BeforeEffect& e = oBackground::before_effect[std::clamp(global.world, 0, WORLD_COUNT - 1)];
    // The function can be called at both points of the frame, since the world's entry matches at
    // most one of them.
    if (e.when != when) return;
    switch (e.script) {
        case FloorLayer::usa: before_effect_usa(b); break;
        case FloorLayer::tokyo: before_effect_tokyo(b); break;
        case FloorLayer::ice_tunnel: before_effect_ice_tunnel(b); break;
        case FloorLayer::none: break;
    }
}

// Draws the pickups golden_corn skips. Alpha test, blending and lighting are the caller's; the -90
// tilt stands the flat sprite upright.
void draw_popcorn() {
    int spr = gfx::sprite_find("sPopcorn");
    rt::for_each<oPopcorn>([&](oPopcorn& p) {
        if (p.cheese) return;
        place(p.x, p.y, p.z, -90, 0, 0, 1, 1, 1);
        gfx::draw_sprite_ext(spr, p.tex, 0, 0, 0.375, 0.375, p.rot, gfx::WHITE, 1);
    });
    identity();
}

