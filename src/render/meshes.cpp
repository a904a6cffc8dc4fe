// The two meshes of the backdrop: the floor (per world, frozen) and the skyline (every frame).

#include "core/globals.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
double frac(double v) { return v - std::floor(v); }
}  // namespace

void rebuild_floor(oBackground& b) {
    const int w = std::clamp(global.world, 0, WORLD_COUNT - 1);
    if (b.fwidth <= 0) b.fwidth = 256;  // a floor sprite without art keeps the tile of 256 pixels
    const double L = b.fwidth * oBackground::fscale[w];
    // Picks the smallest n with (n + 0.5) * L >= 400, so the 2n + 1 columns centred on x = 0 cover
    // -400 to 400. A 256 pixel sprite at scale 0.390625 gives L = 100, n = 4 and nine columns from
    // -450 to 450.
    const int n = static_cast<int>(std::ceil(400 / L - 0.5));
    // One row more than eqy needs: eqy = 3000 with L = 100 gives 31 rows, ending at y = 3100.
    const int rows = static_cast<int>(std::ceil(b.eqy / L)) + 1;
    const double alpha = oBackground::worldfalpha[w];
    const gfx::UvRect uv = gfx::sprite_uvs(oBackground::fsprite[w], 0);
    gfx::VertexBuilder vb(gfx::FORMAT_COMMON);
    for (int row = 0; row < rows; ++row) {
        double y0 = row * L, y1 = y0 + L;
        for (int col = 0; col < 2 * n + 1; ++col) {
            double x0 = -(n + 0.5) * L + col * L, x1 = x0 + L;
            auto v = [&](double x, double y, double u, double t) { vertex_add(vb, x, y, 0, 0, 0, 1, u, t, gfx::WHITE, alpha); };
            v(x0, y0, uv.left, uv.top);
            v(x1, y0, uv.right, uv.top);
            v(x0, y1, uv.left, uv.bottom);
            v(x0, y1, uv.left, uv.bottom);
            v(x1, y0, uv.right, uv.top);
            v(x1, y1, uv.right, uv.bottom);
        }
    }
    // The old buffer goes before its handle is overwritten, or it could no longer be freed; -1
    // means none was built yet.
    if (b.floorVbuff >= 0) gfx::vertex_buffer_free(b.floorVbuff);
    b.floorVbuff = vb.freeze();
}

void rebuild_equalizer(oBackground& b) {
    const oController* c = rt::first<oController>();
    const double smad = c ? c->smad : 0;
    const int fog = c ? c->fogcol : gfx::WHITE;
    // At least one column, because k divides below.
    const int k = std::max(1, static_cast<int>(b.xedge / 100));
    const int cu = add_colors_coef(fog, fog, 0.5);
    // The floor of 0.025 keeps the skyline moving when smad is 0.
    b.eqt += std::max(smad * smad, 0.025) * global.T;
    // The fraction of n * PI gives each column a fixed q from 1 to 2, so neighbours swing at
    // different speeds. With smad 0 the nearest row moves between 40 and 160.
    auto height = [&](int j, int n) {
        double q = 1 + frac(n * PI);
        return (0.75 * std::sin(b.eqt * q * q) + 1.25) * (160 + 400 * smad) * (0.5 + 0.5 * j);
    };
    gfx::VertexBuilder vb(gfx::FORMAT_COLOUR);
    auto v = [&](double x, double y, double z, int col) { vb.position(x, y, z).colour(col, 1); };
    for (int j = 2; j >= 0; --j) {
        double y = b.eqy + 800 * j;
        // Column 0 reads this same n for its right corner, so its top is level. Later columns
        // start at the height where the last one ended, which leaves no gaps.
        double left_top = height(j, j * k);
        for (int i = 0; i < k; ++i) {
            double xl = 2 * b.xedge * (1 - 2.0 * i / k), xr = 2 * b.xedge * (1 - 2.0 * (i + 1) / k);
            double right_top = height(j, i + j * k);
            v(xl, y, 0, fog);
            v(xl, y, left_top, cu);
            v(xr, y, right_top, cu);
            v(xr, y, right_top, cu);
            v(xr, y, 0, fog);
            v(xl, y, 0, fog);
            left_top = right_top;
        }
    }
    // One buffer rewritten in place: the skyline changes every frame but never its size
    // unless the screen turns.
    if (!gfx::vertex_buffer_update(b.equalVbuff, vb.bytes())) {
        if (b.equalVbuff >= 0) gfx::vertex_buffer_free(b.equalVbuff);
        b.equalVbuff = vb.freeze();
    }
}
