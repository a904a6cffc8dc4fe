// The world geometry of the opaque pass: the ice tunnel, or the dolphins, the side terrain and
// the roadside props.

#include "assets/names.hpp"
#include "render/oDrawObstacles.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/oBackground.hpp"

#include <cmath>

namespace {

constexpr int SLOT_ICE_TUNNEL = mdl::mdlIceTunnel, SLOT_ICE_TUNNEL2 = mdl::mdlIceTunnel2;
constexpr int SLOT_DOLPHIN_SHINY = mdl::mdlDolphinShiny, SLOT_DOLPHIN = mdl::mdlDolphin;
constexpr int SLOT_CACTUS_ARM = mdl::mdlCactusArm;
constexpr int SLOT_TERRAIN = mdl::mdlSideTerrain;

bool lab_fully_open() {
    const oUIState* ui = rt::first<oUIState>();
    return ui && ui->pagef[3] >= 1;
}

void draw_at(int slot, double x, double y, double z, double rx, double ry, double rz, double sx, double sy,
             double sz) {
    gfx::set_world(gfx::build_matrix(x, y, z, rx, ry, rz, sx, sy, sz));
    draw_model(slot);
}

void draw_tunnel() {
    if (!lab_fully_open()) {
        const oBackground* b = rt::first<oBackground>();
        double o = -std::fmod(b ? b->tunnely : 0.0, 1000.0);
        gfx::set_blend_enable(true);
        gfx::set_alpha_test(false);
        if (global.QUALITY >= 3) set_shader_tunnel();
        for (int i = 1; i <= 4; ++i) draw_at(SLOT_ICE_TUNNEL, 0, o + 1000 * i, 0, 0, 0, 0, 1, 1, 1);
        gfx::shader_reset();
        for (int i = 1; i <= 3; ++i) draw_at(SLOT_ICE_TUNNEL2, 0, o + 1000 * i, 0, 0, 0, 0, 1, 1, 1);
        gfx::set_blend_enable(false);
        gfx::set_alpha_test(true);
    }
    gfx::set_lighting(false);
}

// The terrain colour: the frame's terrain colour flashed toward white, and toward red while a
// light hit flashes the camera.
int terrain_colour() {
    const oBackground* b = rt::first<oBackground>();
    int c = b ? merge_colour(b->mcol, 0xFFFFFF, b->flashFactor) : 0xFFFFFF;
    if (const oController* k = rt::first<oController>(); k && k->camdmg > 0 && k->camdmgLong == 0)
        c = merge_colour(c, 0x0000FF, k->camdmg);
    return c;
}

void draw_side_terrain(oDrawObstacles& self) {
    const MaterialShaders& m = self.shaders;
    if (m.vertex_ground >= 0 && gfx::shader_set(m.vertex_ground)) {
        const oBackground* b = rt::first<oBackground>();
        gfx::set_uniform(m.uni_ground_time, b ? b->eqt : 0.0);
        Rgb c = colour_rgb(terrain_colour());
        gfx::set_uniform(m.uni_ground_col, c.r, c.g, c.b);
        set_fog_uniforms(m.ground_fog);
    }
    double ss = std::fmod(self.vgy, 100.0);
    if (!lab_fully_open()) {
        gfx::set_uniform(m.uni_ground_shift, std::fmod(std::floor(self.vgy / 100) * 100, 10000.0));
        draw_at(SLOT_TERRAIN, -300, 3000 + ss, 0, 0, 0, 180, 1, 1, 1);
        gfx::set_uniform(m.uni_ground_shift, std::fmod(std::floor(-self.vgy / 100) * 100, 10000.0));
        draw_at(SLOT_TERRAIN, 300, ss, 0, 0, 0, 0, 1, 1, 1);
    }
    gfx::shader_reset();
}

// The roadside props are drawn two-sided; a prop that closes up shows only its outer side
// where it lies wholly in view, so its inner faces are left out there.
void draw_palm(const oPalm& p) {
    int model = to_int(p.model);
    gfx::set_world(gfx::build_matrix(p.x, p.y, p.z, 0, 0, p.d, p.s * p.sfcz, p.s * p.sfcz, p.s * p.sz * p.sfc));
    if (model >= 0 && model < static_cast<int>(global.MODEL.size())) {
        gfx::set_cull(gfx::hidden_faces_cull(global.MODEL[model]));
        draw_model(model);
        gfx::set_cull(gfx::Cull::none);
    }
    int arms = std::clamp(to_int(p.cactusParts), 0, 3);
    for (int i = 0; i < arms; ++i) {
        double a = p.cactusPartsScale[i] * p.s;
        double turn = p.d + 135 + 45 * i - 135 * std::abs(i - 1);
        draw_at(SLOT_CACTUS_ARM, p.x, p.y, p.z + p.cactusPartsShift[i] * a * p.sz * p.sfc, 0, 0, turn,
                a * p.sfcz, a * p.sfcz, a * p.sz * p.sfc);
    }
}

void draw_open_world(oDrawObstacles& self) {
    gfx::set_cull(gfx::Cull::none);
    devTest1();
    gfx::set_cull(gfx::Cull::counter_clockwise);
    draw_side_terrain(self);
    gfx::set_cull(gfx::Cull::none);
    gfx::set_ambient(global.allcol);
    gfx::set_light_enable(0, false);
    if (self.palmm[world_row()] > -1 && !lab_fully_open()) rt::for_each<oPalm>([](oPalm& p) { draw_palm(p); });
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_ambient(global.acol);
    gfx::set_light_enable(0, true);
    gfx::set_lighting(false);
}

}  // namespace

gfx::Mat4 dolphin_matrix(double t, double side) {
    // Lifted onto the arc's radius and turned along it first; only then mirrored, so that the
    // two sides cross the road in opposite directions (a mirror of the model while it still
    // lies on the turning axis would change nothing of its path).
    gfx::Mat4 lift = gfx::build_matrix(0, 0, 600, 0, 0, 0, 1, 1, 1);
    gfx::Mat4 turn = gfx::build_matrix(0, 0, 0, 0, 45 - 90 * t, 0, 1, 1, 1);
    gfx::Mat4 mirror = gfx::build_matrix(0, 0, 0, 0, 0, 0, -side, 1, 1);
    gfx::Mat4 move = gfx::build_matrix(0, 700, -350, 0, 0, 0, 1, 1, 1);
    return move * mirror * turn * lift;
}

void devTest1() {
    rt::for_each<oDolphin>([](oDolphin& d) {
        gfx::set_world(dolphin_matrix(d.t, d.side));
        if (global.QUALITY >= 2) {
            set_shader_cubemap(1);
            draw_model(SLOT_DOLPHIN_SHINY);
            gfx::shader_reset();
        } else {
            draw_model(SLOT_DOLPHIN);
        }
    });
}

void draw_world_geometry(oDrawObstacles& self) {
    if (self.tunnel[world_row()] == 1) draw_tunnel();
    else draw_open_world(self);
}
