// Vertex formats, static vertex buffers and the vertex builder.

#include "platform/gfx/internal.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstring>

namespace gfx {

namespace detail {

namespace {

// Keeps a table of packed vertex layouts, stores static buffers made in them and draws those
// buffers. A layout is known by its index in g().formats; a buffer record holds that index, a copy
// of the bytes and the device handle, so the device side can be made again from the copy. Sizes
// are checked against the stride on creation and update. Two facts read from the bytes, the least
// alpha and whether the surface is closed, are worked out on first need, cached in the record and
// reset by an update. VertexBuilder gathers bytes in layout order and passes whole vertices on in
// freeze().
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

// Both position widths share one slot, so a format cannot hold the two together, and a lookup for
// either finds whichever is there.
bool same_slot(Attr a, Attr b) {
    auto pos = [](Attr x) { return x == Attr::position2 || x == Attr::position3; };
    return a == b || (pos(a) && pos(b));
}

// Each offset is the stride reached so far: position3, normal, texcoord, colour gives offsets 0,
// 12, 24, 32 and stride 36.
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

// A format's id is its index, so this order must match the FORMAT_ constants in the header.
// Clearing also drops formats made by format_create, whose ids then mean nothing.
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

namespace {

// The least alpha a fragment of buffer b can have drawn with texture tex: the least vertex
// alpha times the least texel alpha its coordinates can read (no texture: texels of 1).
int least_alpha(BufferRec& b, int tex) {
    // The cached answer holds for one texture only; drawing a buffer with two textures in turn
    // scans its bytes each time.
    if (b.least_alpha >= 0 && b.alpha_texture == tex) return b.least_alpha;
    const VertexFormat& f = g().formats[b.format];
    const int colour = f.offset_of(Attr::colour), uv = f.offset_of(Attr::texcoord);
    int vertex = 255;
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    bool first = true, anywhere = false;
    for (size_t at = 0; at + f.stride <= b.bytes.size(); at += f.stride) {
        // Colour bytes run red, green, blue, alpha, hence the 3. Without a colour attribute the
        // vertex alpha stays 255.
        if (colour >= 0) vertex = std::min<int>(vertex, b.bytes[at + colour + 3]);
        if (uv < 0) continue;
        float c[2];
        std::memcpy(c, &b.bytes[at + uv], 8);
        for (int k = 0; k < 2; ++k) {
            // One NaN or infinite coordinate makes the gathered range meaningless, so it is noted
            // here and the range 0 to 1 is used on both axes instead.
            anywhere = anywhere || !std::isfinite(c[k]);
            lo[k] = first ? c[k] : std::min(lo[k], c[k]);
            hi[k] = first ? c[k] : std::max(hi[k], c[k]);
        }
        first = false;
    }
    if (anywhere) lo[0] = lo[1] = 0, hi[0] = hi[1] = 1;
    const int texel = texture_rec(tex) ? texture_least_alpha(tex, lo[0], lo[1], hi[0], hi[1]) : 255;
    b.alpha_texture = tex;
    // The division rounds down, so the result never exceeds the true product: 128 and 200 give
    // 25600 / 255 = 100.
    b.least_alpha = vertex * texel / 255;
    return b.least_alpha;
}

// Whether b's triangles close up (see hidden_faces_cull), and its bounding box. Corners are
// the same where their positions round to the same 1/1024 of a unit (a seam's two copies of
// a corner are computed by different sums); triangles with two corners the same cover
// nothing and are passed over.
int closed_surface(BufferRec& b) {
    // closed is 2 while unexamined, 0 for not closed, and 1 or -1 for a closed surface whose
    // signed volume is positive or negative.
    if (b.closed != 2) return b.closed;
    // Set before the checks so that each early return below leaves "not closed" in the cache.
    b.closed = 0;
    const VertexFormat& f = g().formats[b.format];
    const int pos = f.offset_of(Attr::position3);
    if (pos < 0 || b.count < 3 || b.count % 3 != 0 || !f.has(Attr::position3)) return 0;
    std::vector<std::array<float, 3>> p(static_cast<size_t>(b.count));
    for (int i = 0; i < b.count; ++i) {
        std::memcpy(p[i].data(), &b.bytes[size_t(i) * f.stride + pos], 12);
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(p[i][k])) return 0;
            b.box[0][k] = i ? std::min(b.box[0][k], p[i][k]) : p[i][k];
            b.box[1][k] = i ? std::max(b.box[1][k], p[i][k]) : p[i][k];
        }
    }
    std::map<std::array<long long, 3>, int> corner;
    std::vector<int> id(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        std::array<long long, 3> key;
        for (int k = 0; k < 3; ++k) key[k] = std::llround(double(p[i][k]) * 1024);
        // emplace keeps an existing entry, so a repeated corner gets its first id. New corners are
        // numbered 0, 1, 2 and so on. With the 1/1024 grid, 0.5 and 0.50001 both round to 512 and
        // become one corner.
        id[i] = corner.emplace(key, static_cast<int>(corner.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;  // each directed edge, how many times it is run
    double volume = 0;
    for (size_t t = 0; t < p.size(); t += 3) {
        const int a = id[t], c = id[t + 1], d = id[t + 2];
        if (a == c || c == d || d == a) continue;
        // Neighbours on a consistently wound surface run their shared edge in opposite directions.
        // The same direction twice means a flipped neighbour or more than two triangles on that
        // edge.
        for (auto e : {std::pair{a, c}, std::pair{c, d}, std::pair{d, a}})
            if (++edges[e] > 1) return 0;
        const auto &x = p[t], &y = p[t + 1], &z = p[t + 2];
        // This is six times the signed volume of the tetrahedron between the triangle and the
        // origin. Summed over a closed surface it does not depend on where the origin lies, and it
        // is positive when triangles wind counter-clockwise seen from outside. Corners (1,0,0),
        // (0,1,0), (0,0,1) add 1.
        volume += double(x[0]) * (double(y[1]) * z[2] - double(y[2]) * z[1]) -
                  double(x[1]) * (double(y[0]) * z[2] - double(y[2]) * z[0]) +
                  double(x[2]) * (double(y[0]) * z[1] - double(y[1]) * z[0]);
    }
    // With every triangle degenerate there are no edges, and the loop below would pass without
    // having checked anything.
    if (edges.empty()) return 0;
    for (const auto& [e, n] : edges)
        if (!edges.count({e.second, e.first})) return 0;
    // A zero volume, such as a flat sheet listed from both sides, has no outside to tell apart and
    // counts as not closed.
    b.closed = volume > 0 ? 1 : volume < 0 ? -1 : 0;
    return b.closed;
}

}  // namespace

// Overwrites each device handle without destroying the old one, so it is for a device whose
// earlier objects are gone. Buffer ids and cached facts stay valid.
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

// The slot comparison also refuses position2 next to position3. With just the six built-in formats
// present, the first new one gets id 6.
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

// The pointer leads into a growing vector, so use it before the next format_create, which may move
// the elements.
const VertexFormat* format(int id) {
    if (id < 0 || id >= static_cast<int>(g().formats.size())) return nullptr;
    return &g().formats[id];
}

// The bytes are copied into the record first, and an id is taken only after the device has
// accepted them, so a failure leaves nothing behind.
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
    // Both cached facts describe the old bytes; kept, they could drop an alpha test or cull faces
    // wrongly for the new contents.
    it->second.alpha_texture = it->second.least_alpha = -1;
    it->second.closed = 2;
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
    // Fills the state common to scene draws; the assignments after it set what depends on this
    // buffer and texture, so it must come first.
    fill_scene_call(call);
    call.world = s.world;
    // An unknown texture id is no error: the buffer is drawn with vertex colours alone.
    const TextureRec* t = texture_rec(texture);
    call.textured = t != nullptr;
    call.texture = t ? t->dev : 0;
    call.tex_flip = t && t->flip;
    call.lit = s.rs.lighting && s.formats[b.format].has(Attr::normal);
    // An alpha test that no fragment of this draw can fail is left out: without it the
    // depth test can run before the fragments are coloured. (A shader of the game's own
    // does its own test.)
    if (s.rs.alpha_test && call.uniforms == nullptr &&
        least_alpha(it->second, t ? texture : -1) > s.rs.alpha_ref + 1)
        call.program = fixed_program_untested(s.rs);
    call.prim = kind;
    call.count = b.count;
    call.buffer = b.dev;
    s.dev->draw(call);
    s.stats.draw_calls++;
    s.stats.vertices += b.count;
}

// Combines the winding sign from closed_surface with the sign of the whole transform's
// determinant, so a mirroring world matrix swaps the side that is culled.
Cull hidden_faces_cull(int id) {
    Gfx& s = g();
    auto it = s.buffers.find(id);
    if (it == s.buffers.end()) return Cull::none;
    BufferRec& b = it->second;
    const int turn = closed_surface(b);
    if (turn == 0) return Cull::none;
    const Mat4 m = s.rs.proj * s.rs.view * s.world;
    // The bits of k choose the low or high end of the box on x, y and z: k = 5 takes high x, low
    // y, high z. The region between the planes is convex, so eight corners inside put the whole
    // box inside. A NaN fails the negated test and gives Cull::none.
    for (int k = 0; k < 8; ++k) {
        const glm::vec4 c = m * glm::vec4(b.box[k & 1][0], b.box[(k >> 1) & 1][1], b.box[(k >> 2) & 1][2], 1.0f);
        if (!(c.w > 0 && c.z > -c.w && c.z < c.w)) return Cull::none;
    }
    // A standard projection (determinant below 0) shows outward triangles that wind
    // counter-clockwise from outside counter-clockwise on the screen; a mirror turns that.
    const bool ccw_front = (turn > 0) == (glm::determinant(m) < 0);
    // The device takes clockwise triangles as the front: counter_clockwise culls the back.
    return ccw_front ? Cull::clockwise : Cull::counter_clockwise;
}

// Works in place on already mapped values, so a second call maps them again. Empty bytes succeed
// unchanged.
bool bake_uvs(Bytes& bytes, int fmt, const UvRect& r) {
    const VertexFormat* f = format(fmt);
    if (!f || f->stride == 0 || bytes.size() % f->stride != 0) return false;
    int off = f->offset_of(Attr::texcoord);
    if (off < 0) return false;
    for (size_t at = off; at + 8 <= bytes.size(); at += f->stride) {
        float uv[2];
        std::memcpy(uv, &bytes[at], 8);
        // With left 0.25 and right 0.5, a u of 0.5 becomes 0.375.
        uv[0] = r.left + (r.right - r.left) * uv[0];
        uv[1] = r.top + (r.bottom - r.top) * uv[1];
        std::memcpy(&bytes[at], uv, 8);
    }
    return true;
}

// --- builder ---

VertexBuilder::VertexBuilder(int fmt) : format_(fmt) { ok_ = format(fmt) != nullptr; }

// Appends one attribute if it fits the slot next_ points at. A failure is lasting: nothing sets
// ok_ back, and later calls return at once.
void VertexBuilder::put(Attr kind, const float* v, int n) {
    const VertexFormat* f = format(format_);
    if (!ok_ || !f) return;
    if (!same_slot(f->attrs[next_], kind)) {
        // Out of order: drop the half-written vertex and refuse the rest.
        ok_ = false;
        // Cuts back to whole vertices: 60 bytes at stride 24 become 48.
        bytes_.resize(bytes_.size() - bytes_.size() % f->stride);
        return;
    }
    int wanted = attr_size(f->attrs[next_]) / 4;
    // For a colour, v points at four packed bytes rather than a number, so they are copied
    // untouched.
    if (kind == Attr::colour) {
        bytes_.insert(bytes_.end(), reinterpret_cast<const std::uint8_t*>(v),
                      reinterpret_cast<const std::uint8_t*>(v) + 4);
    } else {
        // The format decides how many floats are written. position() passes three, so a position2
        // slot drops z; values the caller did not supply become 0.
        for (int i = 0; i < wanted; ++i) {
            float x = i < n ? v[i] : 0.0f;
            const auto* p = reinterpret_cast<const std::uint8_t*>(&x);
            bytes_.insert(bytes_.end(), p, p + 4);
        }
    }
    // Wraps to 0 after the last attribute, which starts the next vertex.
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
    // The float only carries the four colour bytes through put's signature and is never used as a
    // number.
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

// The builder keeps its bytes, so more vertices can follow and each call makes a separate buffer.
// A failed builder is refused even if it holds complete vertices.
int VertexBuilder::freeze() const {
    if (!ok_) return -1;
    Bytes b = complete_bytes();
    return b.empty() ? -1 : vertex_buffer_create(format_, b);
}

}  // namespace gfx
