// The 2D stream: vertices are moved into world space as they arrive, so a change of the
// world matrix needs no flush; any other change of state flushes first.

#include "platform/gfx/internal.hpp"

namespace gfx {

namespace detail {

namespace {
constexpr size_t BATCH_LIMIT = 6 * 8192;  // vertices before a forced flush
}

BatchVertex make_vertex(double x, double y, double u, double v, const std::uint8_t c[4]) {
    const Mat4& m = g().world;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    BatchVertex out;
    out.x = m[0][0] * fx + m[1][0] * fy + m[3][0];
    out.y = m[0][1] * fx + m[1][1] * fy + m[3][1];
    out.z = m[0][2] * fx + m[1][2] * fy + m[3][2];
    out.u = static_cast<float>(u);
    out.v = static_cast<float>(v);
    std::copy(c, c + 4, out.c);
    return out;
}

void batch_add(int texture, bool lines, const BatchVertex* v, int n) {
    Gfx& s = g();
    if (!s.up || n <= 0) return;
    // A texture freed meanwhile (a page of a reloaded manifest) draws nothing rather than white.
    bool current = !s.batch.empty() && texture == s.batch_texture;
    if (!current && texture >= 0 && !texture_rec(texture)) return;
    if (!s.batch.empty() && (texture != s.batch_texture || lines != s.batch_lines ||
                             s.batch.size() + n > BATCH_LIMIT))
        flush();
    s.batch_texture = texture;
    s.batch_lines = lines;
    s.batch.insert(s.batch.end(), v, v + n);
}

void fill_scene_call(DrawCall& call) {
    Gfx& s = g();
    call.state = &s.rs;
    call.serial = s.serial;
    call.program = fixed_program(s.rs);
    call.uniforms = nullptr;
    auto it = s.shaders.find(s.shader);
    if (it == s.shaders.end()) return;
    call.program = it->second.program;
    call.uniforms = &it->second.uniforms;
    for (UniformSlot& u : it->second.uniforms) {
        if (u.kind != UniformKind::sampler) continue;
        const TextureRec* t = texture_rec(u.texture);
        u.dev_texture = t ? t->dev : 0;
        u.flip = t && t->flip;
    }
}

}  // namespace detail

using namespace detail;

void flush() {
    Gfx& s = g();
    if (s.batch.empty()) return;
    if (!s.up) {
        s.batch.clear();
        return;
    }
    DrawCall call;
    fill_scene_call(call);
    const TextureRec* t = texture_rec(s.batch_texture);
    call.textured = t != nullptr;
    call.texture = t ? t->dev : 0;
    call.tex_flip = false;  // surfaces' coordinates are turned as they are batched
    call.lit = false;
    call.prim = s.batch_lines ? Primitive::line_list : Primitive::triangle_list;
    call.count = static_cast<int>(s.batch.size());
    s.dev->draw_stream(call, s.batch.data(), s.batch.size() * sizeof(BatchVertex));
    s.stats.draw_calls++;
    s.stats.batches++;
    s.stats.vertices += call.count;
    s.batch.clear();
}

}  // namespace gfx
