// STAND-IN, deleted when the camera and backdrop land: minimal bodies of the camera's 3D
// helpers and of the backdrop's draw, so the opaque pass can run and be tested before them.

#include "render/camera.hpp"
#include "render/oBackground.hpp"

#include "core/globals.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"

#include <algorithm>

// Sets up the state for 3D drawing: depth, perspective, fog, one directional light and culling.
// Pair it with stop3d, or later flat drawing inherits that state.
void start3d() {
    const oController* c = rt::first<oController>();
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    // Until a positive camera ratio is set, the view uses 550 / 980, about 0.56.
    double ratio = global.camratio > 0 ? global.camratio : 550.0 / 980.0;
    gfx::set_perspective({global.camx, global.camy, global.camz}, {global.tarx, global.tary, global.tarz},
                         {global.upvx, 0, global.upvz}, global.camfov, ratio, 1, 40000);
    if (c) gfx::set_fog(true, c->fogcol, c->fogstart, c->fogend);
    gfx::set_lighting(true);
    gfx::set_ambient(global.acol);
    gfx::set_light_directional(0, 0, 0.5, -1, global.skycol);
    gfx::set_light_enable(0, true);
    gfx::set_cull(gfx::Cull::counter_clockwise);
}

// Turns lighting, fog, culling and depth off again so that flat drawing follows call order.
void stop3d() {
    gfx::set_lighting(false);
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_cull(gfx::Cull::none);
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
}

// A slot outside the model table or without a buffer draws nothing; a slot beyond the texture
// table is drawn with texture -1.
void draw_model(int slot) {
    if (slot < 0 || slot >= static_cast<int>(global.MODEL.size())) return;
    int tex = slot < static_cast<int>(global.MODEL_TEXTURE.size()) ? global.MODEL_TEXTURE[slot] : -1;
    if (global.MODEL[slot] >= 0) gfx::draw_vertex_buffer(global.MODEL[slot], tex);
}

void oBackground::draw() { start3d(); }

#include "render/colors.hpp"

// Adds channel by channel and stops at 255, so 200 + 100 gives 255 and never carries into the next
// channel.
int add_colors(int c1, int c2) {
    int out = 0;
    for (int s = 0; s < 24; s += 8) out |= std::min(((c1 >> s) & 255) + ((c2 >> s) & 255), 255) << s;
    return out;
}

// Clamping f keeps each channel within 0 to 255; the added 0.5 rounds to nearest, so 0 to 255 at
// 0.5 gives 128.
int merge_colour(int a, int b, double f) {
    f = std::clamp(f, 0.0, 1.0);
    int out = 0;
    for (int s = 0; s < 24; s += 8) {
        double ca = (a >> s) & 255, cb = (b >> s) & 255;
        out |= static_cast<int>(ca + (cb - ca) * f + 0.5) << s;
    }
    return out;
}
