// Vertex formats, static vertex buffers and the vertex builder.

#include "platform/gfx/internal.hpp"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace detail {

namespace {

int attr_size(Attr a) {
    switch (a) {
        case Attr::position2: return 8;
        case Attr::position3: return 12;
        case Attr::normal: return 12;
        case Attr::texcoord: return 8;
        case Attr::colour: return 4;
        case Attr::vector3: return 12;
    }
    return 0;
}

bool same_slot(Attr a, Attr b) {
    auto pos = [](Attr x) { return x == Attr::position2 || x == Attr::position3; };
    return a == b || (pos(a) && pos(b));
}

VertexFormat make_format(std::initializer_list<Attr> attrs) {
    VertexFormat f;
    for (Attr a : attrs) {
        f.attrs.push_back(a);
        f.offsets.push_back(f.stride);
        f.stride += attr_size(a);
    }
    return f;
}

}  // namespace

void install_builtin_formats() {
    std::vector<VertexFormat>& fs = g().formats;
    fs.clear();
    fs.push_back(make_format({Attr::position3, Attr::normal, Attr::texcoord, Attr::colour}));
    fs.push_back(make_format({Attr::position3, Attr::normal, Attr::texcoord, Attr::vector3}));
    fs.push_back(make_format({Attr::position3, Attr::texcoord, Attr::colour}));
    fs.push_back(make_format({Attr::position2, Attr::texcoord, Attr::colour}));
    fs.push_back(make_format({Attr::position3, Attr::colour}));
    fs.push_back(make_format({Attr::position3, Attr::normal}));
}

void upload_buffers() {
    Gfx& s = g();
    for (auto& [id, b] : s.buffers) b.dev = s.dev->buffer_create(s.formats[b.format], b.bytes.data(), b.bytes.size());
}

}  // namespace detail

using namespace detail;

bool VertexFormat::has(Attr a) const { return offset_of(a) >= 0; }

int VertexFormat::offset_of(Attr a) const {
    for (size_t i = 0; i < attrs.size(); ++i)
        if (same_slot(attrs[i], a)) return offsets[i];
    return -1;
}

int format_create(std::initializer_list<Attr> attrs) {
    if (attrs.size() == 0) return -1;
    std::vector<Attr> seen;
    bool position = false;
    for (Attr a : attrs) {
        for (Attr b : seen)
            if (same_slot(a, b)) return -1;
        seen.push_back(a);
        position = position || a == Attr::position2 || a == Attr::position3;
    }
    if (!position) return -1;
    g().formats.push_back(make_format(attrs));
    return static_cast<int>(g().formats.size()) - 1;
}

const VertexFormat* format(int id) {
    if (id < 0 || id >= static_cast<int>(g().formats.size())) return nullptr;
    return &g().formats[id];
}

int vertex_buffer_create(int fmt, const std::uint8_t* bytes, std::size_t size) {
    const VertexFormat* f = format(fmt);
    if (!g().up || !f || size == 0 || size % f->stride != 0) return -1;
    BufferRec b;
    b.format = fmt;
    b.bytes.assign(bytes, bytes + size);
    b.count = static_cast<int>(size / f->stride);
    b.dev = g().dev->buffer_create(*f, b.bytes.data(), b.bytes.size());
    if (b.dev == 0) return -1;
    int id = new_id();
    g().buffers[id] = std::move(b);
    return id;
}

int vertex_buffer_create(int fmt, const Bytes& bytes) { return vertex_buffer_create(fmt, bytes.data(), bytes.size()); }

bool vertex_buffer_update(int id, const Bytes& bytes) {
    auto it = g().buffers.find(id);
    if (it == g().buffers.end()) return false;
    const VertexFormat& f = g().formats[it->second.format];
    if (bytes.empty() || bytes.size() % f.stride != 0) return false;
    flush();
    it->second.bytes = bytes;
    it->second.count = static_cast<int>(bytes.size() / f.stride);
    g().dev->buffer_update(it->second.dev, bytes.data(), bytes.size());
    return true;
}

void vertex_buffer_free(int id) {
    auto it = g().buffers.find(id);
    if (it == g().buffers.end()) return;
    flush();
    g().dev->buffer_destroy(it->second.dev);
    g().buffers.erase(it);
}

bool vertex_buffer_exists(int id) { return g().buffers.count(id) > 0; }

int vertex_buffer_count(int id) {
    auto it = g().buffers.find(id);
    return it == g().buffers.end() ? 0 : it->second.count;
}

void draw_vertex_buffer(int id, int texture, Primitive kind) {
    Gfx& s = g();
    auto it = s.buffers.find(id);
    if (!s.up || it == s.buffers.end()) return;
    flush();  // what was batched before is drawn before this
    const BufferRec& b = it->second;
    DrawCall call;
    fill_scene_call(call);
    call.world = s.world;
    const TextureRec* t = texture_rec(texture);
    call.textured = t != nullptr;
    call.texture = t ? t->dev : 0;
    call.tex_flip = t && t->flip;
    call.lit = s.rs.lighting && s.formats[b.format].has(Attr::normal);
    call.prim = kind;
    call.count = b.count;
    call.buffer = b.dev;
    s.dev->draw(call);
    s.stats.draw_calls++;
    s.stats.vertices += b.count;
}

bool bake_uvs(Bytes& bytes, int fmt, const UvRect& r) {
    const VertexFormat* f = format(fmt);
    if (!f || f->stride == 0 || bytes.size() % f->stride != 0) return false;
    int off = f->offset_of(Attr::texcoord);
    if (off < 0) return false;
    for (size_t at = off; at + 8 <= bytes.size(); at += f->stride) {
        float uv[2];
        std::memcpy(uv, &bytes[at], 8);
        uv[0] = r.left + (r.right - r.left) * uv[0];
        uv[1] = r.top + (r.bottom - r.top) * uv[1];
        std::memcpy(&bytes[at], uv, 8);
    }
    return true;
}

// --- builder ---

VertexBuilder::VertexBuilder(int fmt) : format_(fmt) { ok_ = format(fmt) != nullptr; }

void VertexBuilder::put(Attr kind, const float* v, int n) {
    const VertexFormat* f = format(format_);
    if (!ok_ || !f) return;
    if (!same_slot(f->attrs[next_], kind)) {
        // Out of order: drop the half-written vertex and refuse the rest.
        ok_ = false;
        bytes_.resize(bytes_.size() - bytes_.size() % f->stride);
        return;
    }
    int wanted = attr_size(f->attrs[next_]) / 4;
    if (kind == Attr::colour) {
        bytes_.insert(bytes_.end(), reinterpret_cast<const std::uint8_t*>(v),
                      reinterpret_cast<const std::uint8_t*>(v) + 4);
    } else {
        for (int i = 0; i < wanted; ++i) {
            float x = i < n ? v[i] : 0.0f;
            const auto* p = reinterpret_cast<const std::uint8_t*>(&x);
            bytes_.insert(bytes_.end(), p, p + 4);
        }
    }
    next_ = (next_ + 1) % static_cast<int>(f->attrs.size());
}

VertexBuilder& VertexBuilder::position(double x, double y, double z) {
    float v[3] = {float(x), float(y), float(z)};
    put(Attr::position3, v, 3);
    return *this;
}

VertexBuilder& VertexBuilder::normal(double x, double y, double z) {
    float v[3] = {float(x), float(y), float(z)};
    put(Attr::normal, v, 3);
    return *this;
}

VertexBuilder& VertexBuilder::texcoord(double u, double v) {
    float t[2] = {float(u), float(v)};
    put(Attr::texcoord, t, 2);
    return *this;
}

VertexBuilder& VertexBuilder::colour(int c, double alpha) {
    std::uint8_t b[4];
    colour_bytes(c, alpha, b);
    float packed;
    std::memcpy(&packed, b, 4);
    put(Attr::colour, &packed, 1);
    return *this;
}

VertexBuilder& VertexBuilder::vector3(double x, double y, double z) {
    float v[3] = {float(x), float(y), float(z)};
    put(Attr::vector3, v, 3);
    return *this;
}

int VertexBuilder::count() const {
    const VertexFormat* f = format(format_);
    return f ? static_cast<int>(bytes_.size() / f->stride) : 0;
}

Bytes VertexBuilder::complete_bytes() const {
    const VertexFormat* f = format(format_);
    if (!f) return {};
    return Bytes(bytes_.begin(), bytes_.begin() + (bytes_.size() / f->stride) * f->stride);
}

int VertexBuilder::freeze() const {
    if (!ok_) return -1;
    Bytes b = complete_bytes();
    return b.empty() ? -1 : vertex_buffer_create(format_, b);
}

}  // namespace gfx
