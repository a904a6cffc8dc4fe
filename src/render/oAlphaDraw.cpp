/*
 * Prepares and runs the blended part of the scene. Creation empties the particle store and looks
 * up the shader handles, step moves the snow's fade, and draw hands the object to the helpers that
 * paint each layer. The order in draw matters because the helpers share one graphics state:
 * blending, depth writing, lighting and fog are switched between groups, and the world transform
 * is reset after them. Destruction releases the cached meshes.
 */
#include "render/oAlphaDraw.hpp"

#include "core/hooks.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "render/alpha_internal.hpp"
#include "render/camera.hpp"
#include "render/particle_pass.hpp"

#include <algorithm>
#include <cmath>

namespace alpha {

// A missing controller or menu counts as 0. With playfc 1, pagefc[3] 0.25 and a dialogue at
// blacksin 0.5 the result is 0.75 * 0.5 = 0.375. It is not clamped, so it can be negative.
double gauge_fade() {
    const oController* c = controller();
    const oUIState* ui = rt::first<oUIState>();
    double f = (c ? c->playfc : 0) - (ui ? ui->pagefc[3] : 0);
    if (c && c->dialog) f *= 1 - hooks().story.blacksin();
    return f;
}

int sprite(const char* name) { return gfx::sprite_find(name); }

}  // namespace alpha

using namespace alpha;

void oAlphaDraw::create() {
    // After the opaque pass and every actor's own draw (the flare anchors, the beam widths),
    // before the run controller's threat silhouettes.
    depth = -1e8;
    reset_particle_store();
    auto handle = [](const char* shader, const char* name) {
        int s = gfx::shader_load(shader);
        // A failed load must not reach the uniform lookup; its handle stays -1.
        return s < 0 ? -1 : gfx::shader_uniform(s, name);
    };
    uni_jet_up = handle("shader_jet", "up");
    uni_jet_down = handle("shader_jet", "down");
    uni_shield_color = handle("shader_shield", "col");
    uni_shield_campos = handle("shader_shield", "u_camera_pos");
    uni_falloff_color = handle("shader_falloff", "col");
    uni_falloff_campos = handle("shader_falloff", "u_camera_pos");
    uni_bonus_alpha = handle("shader_bonus_icon", "alpha");
    uni_bonus_size = handle("shader_bonus_icon", "size");
}

void oAlphaDraw::destroy() {
    for (int& b : chargeVbuff) {
        if (b >= 0) gfx::vertex_buffer_free(b);
        // Back to -1, so the freed handle cannot be used or freed again.
        b = -1;
    }
    if (brainformVbuff >= 0) gfx::vertex_buffer_free(brainformVbuff);
    brainformVbuff = -1;
}

void oAlphaDraw::step() {
    const oController* c = controller();
    if (!c || c->level != 50) return;
    double budget = c->spawnpointsfull > 0 ? c->spawnpoints / c->spawnpointsfull : 0;
    // The fade rises only while play is 0 but is capped by the budget at all times. At 0.3 with a
    // budget of 0.6 and FT 1 it becomes 0.4, or stays 0.3 during play.
    snowAlpha = std::min(snowAlpha + (c->play == 0 ? 0.1 * global.FT : 0), budget);
}

namespace {

// Step 11: the pyramid boss's aim wedge while it charges.
void draw_pyraboss_aim() {
    rt::for_each<oPyraboss>([](oPyraboss& b) {
        if (b.dying != 0 || b.zc != 1 || !(b.charge < b.c1)) return;
        gfx::set_lighting(false);
        gfx::set_cull(gfx::Cull::none);
        place(b.x, b.y, b.z + 50, 0, 0, 0, 1, 1, 1);
        // The wedge closes as the charge grows: each side is 20 degrees from the aim at charge 0,
        // 10 at 0.25 and 0 at 0.5.
        double f = 2 * (0.5 - b.charge);
        constexpr double RAD = 3.14159265358979323846 / 180;
        auto end = [&](double a) { return std::pair{1000 * std::cos(a * RAD), -1000 * std::sin(a * RAD)}; };
        auto [ax, ay] = end(b.aim);
        auto [lx, ly] = end(b.aim - 20 * f);
        auto [rx, ry] = end(b.aim + 20 * f);
        for (auto [ex, ey] : {std::pair{ax, ay}, std::pair{lx, ly}, std::pair{rx, ry}})
            gfx::draw_line_width_colour(0, 0, ex, ey, 6, 10049023, 10049023, 1);
        gfx::set_depth_write(false);
        // The fill lies one unit below the lines, so the two do not share a depth.
        place(b.x, b.y, b.z + 49, 0, 0, 0, 1, 1, 1);
        double a = b.c1 > 0 ? 0.5 * b.charge / b.c1 : 0;
        gfx::draw_triangle_colour(0, 0, lx, ly, rx, ry, gfx::RED, gfx::RED, gfx::RED, false, a);
        gfx::set_colour(gfx::WHITE);
        gfx::set_alpha(1);
        gfx::set_depth_write(true);
        gfx::set_lighting(true);
        gfx::set_cull(gfx::Cull::counter_clockwise);
    });
    reset_world();
}

}  // namespace

void oAlphaDraw::draw() {
    gfx::mark_pass("transparent");
    start3d();  // the scene's camera and state, whatever the draws before this one left
    gfx::set_lighting(false);
    gfx::set_alpha_test(false);
    gfx::set_blend_enable(true);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_depth_write(false);
    draw_rings_and_gauges(*this);
    draw_particle_store();
    reset_world();
    gfx::set_depth_write(true);
    gfx::set_lighting(true);
    if (global.world == 4) draw_snow(*this);
    draw_pyraboss_aim();
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_depth_write(false);
    gfx::set_lighting(false);
    // Fog is off here because additive blending would add the fog colour to the picture.
    gfx::set_fog(false, 0, 0, 1);
    draw_additive(*this);
    reset_world();
    stop3d();
    draw_screen_flares();
    gfx::set_blend_mode(gfx::BlendMode::normal);
}
