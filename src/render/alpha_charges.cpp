// The hero's shield and laser charge icons: an empty icon, and over it either the full icon
// or a clock wipe of the filled art, a mesh cached per icon.

#include "assets/names.hpp"
#include "gameplay/actors/oHero.hpp"
#include "render/alpha_internal.hpp"

#include <cmath>

using namespace alpha;

namespace {

// The outline of the 16-unit square from 12 o'clock around, the last point the first.
constexpr double PX[9] = {0, 8, 8, 8, 0, -8, -8, -8, 0};
constexpr double PY[9] = {8, 8, 0, -8, -8, -8, 0, 8, 8};

int build_wipe(double f, double x, int frame, double a) {
    gfx::UvRect uv = gfx::sprite_uvs(spr::sChargeIcons, frame);
    gfx::VertexBuilder b(gfx::FORMAT_TEXTURE_COLOUR_2D);
    auto vertex = [&](double p, double q) {
        double u = 0.5 + p / 16, v = 0.5 - q / 16;
        b.position(x - p, q).texcoord(uv.left + (uv.right - uv.left) * u, uv.top + (uv.bottom - uv.top) * v)
            .colour(gfx::WHITE, a);
    };
    for (const WipeTriangle& t : charge_wipe_triangles(f)) {
        vertex(0, 0);
        vertex(t.x1, t.y1);
        vertex(t.x2, t.y2);
    }
    return b.freeze();
}

}  // namespace

std::vector<WipeTriangle> charge_wipe_triangles(double f) {
    f = std::clamp(f, 0.0, 8.0);
    int n = std::min(static_cast<int>(std::floor(f)), 7);
    std::vector<WipeTriangle> out;
    for (int i = 0; i <= n; ++i) {
        double k = i == n ? f - std::floor(f) : 1;
        if (i == n && f >= 8) k = 1;
        out.push_back({PX[i], PY[i], PX[i] + k * (PX[i + 1] - PX[i]), PY[i] + k * (PY[i + 1] - PY[i])});
    }
    return out;
}

void draw_charges(double shieldFill, double laserFill, double scale) {
    oHero* h = rt::first<oHero>();
    oAlphaDraw* self = rt::first<oAlphaDraw>();
    const oController* c = controller();
    if (!h || !self) return;
    double a = (c ? c->playfc : 0) * scale;
    double xc = 35 * (0.6 + 0.4 * a);
    place(h->drawx, h->drawy - 20, h->drawz - 2 * std::sin(h->zt + 0.07 * global.GT), -90, 0, 0, 1, 1, 1);
    gfx::set_cull(gfx::Cull::none);
    int icons[2], count = 0;
    if (h->shieldur != 0) icons[count++] = 0;
    if (h->laserdmg > 0) icons[count++] = 1;
    int spr = sprite("sShieldIcon");
    for (int n = 0; n < count; ++n) {
        int j = icons[n];
        double x = n == 0 ? xc : -xc;
        double fill = j == 0 ? shieldFill : laserFill;
        gfx::draw_sprite_ext(spr, 2 + j, x, 0, 0.125, 0.125, 180, gfx::WHITE, a);
        double f = 8 * std::clamp(fill, 0.0, 1.0);
        if (f == 8) {
            gfx::draw_sprite_ext(spr, j, x, 0, 0.125, 0.125, 180, gfx::WHITE, a);
            continue;
        }
        // The opacity is baked into the vertex colours, so a fading icon is rebuilt every
        // frame; a steady one reuses its mesh. A missing mesh is always built.
        bool missing = !gfx::vertex_buffer_exists(self->chargeVbuff[j]);
        if (missing || self->chargeVbuffLast[j] != f || a != std::floor(a)) {
            if (self->chargeVbuff[j] >= 0) gfx::vertex_buffer_free(self->chargeVbuff[j]);
            self->chargeVbuff[j] = build_wipe(f, x, j, a);
            self->chargeVbuffLast[j] = f;
            ++self->charge_builds;
        }
        int tex = j < static_cast<int>(global.shieldRingTex.size()) ? global.shieldRingTex[j] : -1;
        gfx::draw_vertex_buffer(self->chargeVbuff[j], tex);
    }
    gfx::set_cull(gfx::Cull::counter_clockwise);
    reset_world();
}
