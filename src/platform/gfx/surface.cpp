// Surfaces and the target stack.

#include "platform/gfx/internal.hpp"

#include <algorithm>

namespace gfx {

namespace detail {

namespace {

// Keeps GPU render targets in a table by handle, each paired with a texture record, and a stack of
// the targets being drawn to. Setting a target saves the current one with its view, projection and
// world matrices; resetting pops that frame and puts them back. Calls that switch the target or
// clear it run flush() first, so that earlier drawing lands where it was issued. A surface freed
// while still on the stack is only marked, and the reset that last leaves it releases it.
constexpr int MAX_SIDE = 8192;
constexpr size_t MAX_TARGETS = 64;

SurfaceRec* surface_rec(int id) {
    auto it = g().surfaces.find(id);
    return it == g().surfaces.end() ? nullptr : &it->second;
}

}  // namespace

void release_surface(int id) {
    Gfx& s = g();
    SurfaceRec* r = surface_rec(id);
    if (!r) return;
    s.dev->target_destroy(r->fbo);
    // texture_free() refuses a surface's texture, so it is destroyed here with its target. Both
    // records are erased last, because r and t point into them.
    if (const TextureRec* t = texture_rec(r->texture)) s.dev->texture_destroy(t->dev);
    s.textures.erase(r->texture);
    s.surfaces.erase(id);
}

namespace {

bool in_use(int id) {
    // A surface lower in the stack counts too, since a later reset binds it again: after pushing A
    // and then B, B is current and A sits in B's frame.
    if (g().target == id) return true;
    for (const TargetFrame& f : g().targets)
        if (f.surface == id) return true;
    return false;
}

// Reads the whole surface, rows top first.
Bytes read_surface(int id) {
    Gfx& s = g();
    SurfaceRec* r = surface_rec(id);
    if (!s.up || !r || r->freed || s.backend == Backend::null) return {};
    return read_target_pixels(r->fbo, r->w, r->h);
}

}  // namespace

Size current_target_size() {
    // This looks for the record, not surface_exists(), so a target that was freed while bound
    // still reports its size.
    if (SurfaceRec* r = surface_rec(g().target)) return {r->w, r->h};
    return drawable_size();
}

void apply_target() {
    Gfx& s = g();
    if (!s.dev) return;
    if (SurfaceRec* r = surface_rec(s.target)) {
        s.dev->target_bind(r->fbo, r->w, r->h);
        return;
    }
    Size d = drawable_size();
    s.dev->target_bind(0, d.w, d.h);
}

bool make_surface(int id, int w, int h) {
    Gfx& s = g();
    if (!s.up || w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) return false;
    TextureRec t;
    t.w = w;
    t.h = h;
    t.flip = true;
    // The flag makes texture_write(), texture_pixels() and texture_free() refuse this texture, and
    // upload_textures() skip it.
    t.surface = true;
    t.dev = s.dev->texture_create(w, h, nullptr);
    std::uint32_t fbo = s.dev->target_create(t.dev, w, h);
    // Neither table has been touched yet, so a refusal has only the device texture to undo.
    if (fbo == 0) {
        s.dev->texture_destroy(t.dev);
        return false;
    }
    int tex = new_id();
    s.textures[tex] = t;
    s.surfaces[id] = SurfaceRec{tex, fbo, w, h, false};
    // A new surface starts transparent black rather than with whatever the GPU held.
    flush();
    s.dev->target_bind(fbo, w, h);
    s.dev->clear(Vec4(0.0f), true);
    apply_target();
    return true;
}

void lose_surfaces() {
    Gfx& s = g();
    // Only records go; no device call is made. destroy_device_objects() finds its handles in these
    // tables, so it has to run before this.
    for (auto& [id, r] : s.surfaces) s.textures.erase(r.texture);
    s.surfaces.clear();
}

}  // namespace detail

using namespace detail;

int surface_create(int w, int h) {
    int id = new_id();
    return make_surface(id, w, h) ? id : -1;
}

void surface_free(int surface) {
    SurfaceRec* r = surface_rec(surface);
    if (!r || r->freed) return;
    flush();
    // The mark hides the surface from surface_exists(): its width reads 0 and it cannot be pushed
    // again, yet it stays bound until popped.
    if (in_use(surface)) r->freed = true;
    else release_surface(surface);
}

bool surface_exists(int surface) {
    SurfaceRec* r = surface_rec(surface);
    return r && !r->freed;
}

int surface_width(int surface) { return surface_exists(surface) ? surface_rec(surface)->w : 0; }
int surface_height(int surface) { return surface_exists(surface) ? surface_rec(surface)->h : 0; }
int surface_texture(int surface) { return surface_exists(surface) ? surface_rec(surface)->texture : -1; }

bool surface_set_target(int surface) {
    Gfx& s = g();
    if (!surface_exists(surface)) return false;
    if (s.targets.size() >= MAX_TARGETS) {
        log("too many surface targets pushed");
        return false;
    }
    flush();
    // The frame must be taken before set_ortho() and the identity matrix replace what it saves.
    s.targets.push_back(TargetFrame{s.target, s.rs.view, s.rs.proj, s.world});
    s.target = surface;
    apply_target();
    SurfaceRec* r = surface_rec(surface);
    set_ortho(0, 0, r->w, r->h);
    s.world = Mat4(1.0f);
    return true;
}

bool surface_reset_target() {
    Gfx& s = g();
    if (s.targets.empty()) return false;
    flush();
    TargetFrame f = s.targets.back();
    s.targets.pop_back();
    int left = s.target;
    s.target = f.surface;
    // The saved surface may have gone with lose_surfaces(), and a saved -1 never has a record;
    // both fall back to base_target.
    if (!surface_rec(s.target)) s.target = s.base_target;
    apply_target();
    set_view(f.view);
    set_projection(f.proj);
    s.world = f.world;
    SurfaceRec* r = surface_rec(left);
    // This check must follow the pop, or in_use() would still find the surface. If it was pushed
    // twice, the first reset leaves it in use and the second releases it.
    if (r && r->freed && !in_use(left)) release_surface(left);
    return true;
}

int surface_target() { return g().target; }
int target_depth() { return static_cast<int>(g().targets.size()); }

void clear(int colour, double alpha) {
    Gfx& s = g();
    if (!s.up) return;
    flush();
    s.dev->clear(Vec4(colour_red(colour) / 255.0f, colour_green(colour) / 255.0f,
                      colour_blue(colour) / 255.0f, static_cast<float>(std::clamp(alpha, 0.0, 1.0))),
                 true);
}

void clear_depth() {
    Gfx& s = g();
    if (!s.up) return;
    flush();
    s.dev->clear(Vec4(0.0f), false);
}

Bytes surface_read_pixels(int surface) { return read_surface(surface); }

Pixel surface_get_pixel(int surface, int x, int y) {
    // A missing surface has size 0 by 0, so the bounds test below rejects every coordinate.
    int w = surface_width(surface), h = surface_height(surface);
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    Bytes px = read_surface(surface);
    if (px.empty()) return {};
    // Four bytes per pixel, row by row: in a surface 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const std::uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
}

Bytes surface_png(int surface) {
    Bytes px = read_surface(surface);
    if (px.empty()) return {};
    return png_encode(surface_width(surface), surface_height(surface), px);
}

bool surface_save_png(int surface, const std::string& path) {
    Bytes px = read_surface(surface);
    if (px.empty()) return false;
    return png_write(path, surface_width(surface), surface_height(surface), px);
}

}  // namespace gfx
