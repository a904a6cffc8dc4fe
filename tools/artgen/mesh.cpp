/*
 * Builds triangle meshes from parametric shapes and packs them into vertex bytes. The shape
 * functions send their triangles through Mesh::tri() into one unindexed list, three vertices to a
 * triangle, with the front face counter-clockwise. The editing methods then work on that list in
 * place, and transform() keeps normals and winding consistent under any smooth map. bytes() comes
 * last: it reverses u and adds a tangent or four constant bytes. Since flip() mirrors u over the
 * whole 0..1 range, flip() and two_sided() belong before map_uv(), or the part lands in the
 * opposite area of the texture.
 */
#include "artgen/mesh.hpp"

#include "artgen/image.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;

// Twice the triangle's area, as the length of the cross product of two edges; tri() compares this
// doubled value with its limit.
double area2(V3 a, V3 b, V3 c) {
    const V3 n = cross(b - a, c - a);
    return std::sqrt(dot(n, n));
}

void put_f32(std::vector<std::uint8_t>& out, double v) {
    const float f = static_cast<float>(v);
    std::uint8_t b[4];
    std::memcpy(b, &f, 4);  // the build machines are little-endian, as the files are
    out.insert(out.end(), b, b + 4);
}

// The tangent of a triangle along its u direction (the .vxn files' further vector).
V3 triangle_tangent(const Vertex& a, const Vertex& b, const Vertex& c) {
    const V3 e1 = b.p - a.p, e2 = c.p - a.p;
    const double du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
    // The tangent solves e1 = du1 * T + dv1 * B and e2 = du2 * T + dv2 * B for T. The determinant
    // is zero when the texture coordinates collapse to a point or a line, as on the caps of
    // tube(), and the first edge then stands in.
    const double det = du1 * dv2 - du2 * dv1;
    V3 t = std::abs(det) > 1e-12 ? (e1 * dv2 - e2 * dv1) * (1 / det) : e1;
    // The part along the first vertex's normal is removed, so the tangent lies in the surface
    // there. If nothing remains, a direction square to the normal is built from whichever axis is
    // not nearly parallel to it.
    t = t - a.n * dot(a.n, t);
    if (dot(t, t) < 1e-18) t = cross(a.n, std::abs(a.n.z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0});
    return normalized(t);
}

}  // namespace

V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector becomes +z instead of dividing by zero, so callers get a unit vector even from
// degenerate input.
V3 normalized(V3 a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1 / l) : V3{0, 0, 1};
}

// Triangles are added whole or not at all, which keeps the list a multiple of three long, as
// transform(), flip() and bytes() assume. Dropping slivers also lets lathe() and tube() emit two
// triangles per cell even where a ring shrinks to a point. Very small geometry disappears here
// without notice.
void Mesh::tri(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (area2(a.p, b.p, c.p) < 1e-9) return;  // no slivers of zero area
    v_.push_back(a);
    v_.push_back(b);
    v_.push_back(c);
}

// The normal comes from the winding, so the corners must run counter-clockwise as seen from the
// front. uv holds the u, v pairs of a, b and c in that order.
void Mesh::flat_tri(V3 a, V3 b, V3 c, std::array<double, 6> uv) {
    const V3 n = normalized(cross(b - a, c - a));
    tri({a, n, uv[0], uv[1], {}}, {b, n, uv[2], uv[3], {}}, {c, n, uv[4], uv[5], {}});
}

// The corners run counter-clockwise from the lower left as seen from the front, with v = 1 along
// the bottom edge a-b. The split follows the diagonal a-c, and each half gets its own normal.
void Mesh::quad(V3 a, V3 b, V3 c, V3 d) {
    flat_tri(a, b, c, {0, 1, 1, 1, 1, 0});
    flat_tri(a, c, d, {0, 1, 1, 0, 0, 0});
}

// m must be another mesh, because a vector may not insert a range of its own elements; two_sided()
// passes a copy.
void Mesh::append(const Mesh& m) { v_.insert(v_.end(), m.v_.begin(), m.v_.end()); }

void Mesh::transform(const std::function<V3(V3)>& f) {
    // Normals follow the inverse transpose of the local Jacobian; a mirroring map (negative
    // determinant) reverses the winding so the front stays the front.
    constexpr double E = 1e-3;
    for (size_t t = 0; t < v_.size(); t += 3) {
        double det_sum = 0;
        for (size_t k = t; k < t + 3; ++k) {
            Vertex& vx = v_[k];
            // a, b and c approximate the columns of the Jacobian by small forward steps, so f must
            // also be defined and smooth just beside the mesh. All three are taken before vx.p is
            // overwritten.
            const V3 p0 = f(vx.p);
            const V3 a = (f(vx.p + V3{E, 0, 0}) - p0) * (1 / E);
            const V3 b = (f(vx.p + V3{0, E, 0}) - p0) * (1 / E);
            const V3 c = (f(vx.p + V3{0, 0, E}) - p0) * (1 / E);
            const double det = dot(a, cross(b, c));
            det_sum += det;
            // The cross products form the cofactor matrix, which is the inverse transpose times
            // the determinant, so no division is needed. Stretching x by 2 turns the normal (1, 1,
            // 0) into (1, 2, 0) before normalising. A negative determinant would point it inward,
            // hence the sign change below.
            const V3 n = cross(b, c) * vx.n.x + cross(c, a) * vx.n.y + cross(a, b) * vx.n.z;
            vx.n = normalized(det < 0 ? n * -1 : n);
            vx.p = p0;
        }
        // Winding belongs to the triangle, so the three determinants are summed into one decision.
        if (det_sum < 0) std::swap(v_[t + 1], v_[t + 2]);
    }
}

void Mesh::translate(V3 d) {
    for (auto& vx : v_) vx.p = vx.p + d;
}

// A negative factor mirrors the mesh, and transform() then reverses the winding. A zero factor
// flattens triangles without removing them, as tri() does not run again.
void Mesh::scale(V3 s) {
    transform([s](V3 p) { return V3{p.x * s.x, p.y * s.y, p.z * s.z}; });
}

// Positive angles turn +x toward +y.
void Mesh::rotate_z(double degrees) {
    const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
    transform([c, s](V3 p) { return V3{c * p.x - s * p.y, s * p.x + c * p.y, p.z}; });
}

// Positive angles turn +y toward +z.
void Mesh::rotate_x(double degrees) {
    const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
    transform([c, s](V3 p) { return V3{p.x, c * p.y - s * p.z, s * p.y + c * p.z}; });
}

// Positive angles turn +z toward +x, the same handedness as the other two rotations.
void Mesh::rotate_y(double degrees) {
    const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
    transform([c, s](V3 p) { return V3{c * p.x + s * p.z, p.y, -s * p.x + c * p.z}; });
}

void Mesh::flip() {
    // Swapping two corners reverses the winding; the normals are negated below to match, since
    // lighting and facing would otherwise disagree.
    for (size_t t = 0; t < v_.size(); t += 3) std::swap(v_[t + 1], v_[t + 2]);
    // Seen from the other side a picture is mirrored; reversing u keeps its labels readable.
    for (auto& vx : v_) {
        vx.n = vx.n * -1;
        vx.u = 1 - vx.u;
    }
}

void Mesh::two_sided() {
    Mesh back = *this;
    back.flip();
    append(back);
}

void Mesh::map_uv(double x0, double y0, double x1, double y1) {
    // bytes() lays u on mirrored (x = 1 - u), so the part's u range is mirrored here.
    for (auto& vx : v_) {
        // For a part from x0 = 0 to x1 = 0.25, u lands in 0.75..1 here, and the reversal in
        // bytes() brings it to 0..0.25.
        vx.u = (1 - x1) + vx.u * (x1 - x0);
        vx.v = y0 + vx.v * (y1 - y0);
    }
}

// f returns an offset, not a new position. Unlike transform(), this leaves normals and winding as
// they were, so strong displacement makes the shading disagree with the shape.
void Mesh::displace(const std::function<V3(V3)>& f) {
    for (auto& vx : v_) vx.p = vx.p + f(vx.p);
}

std::vector<std::uint8_t> Mesh::bytes(bool normal_format) const {
    std::vector<std::uint8_t> out;
    // Both layouts begin with eight floats, 32 bytes: position, normal, u and v. The normal format
    // adds a tangent of three floats for 44, the other four bytes for 36.
    out.reserve(v_.size() * (normal_format ? 44 : 36));
    // The game's view is mirrored left to right, so pictures are laid on with u reversed:
    // that way a label reads the right way round from the side the player sees.
    auto as_seen = [](Vertex v) {
        v.u = 1 - v.u;
        return v;
    };
    for (size_t t = 0; t < v_.size(); t += 3) {
        const Vertex tri[3] = {as_seen(v_[t]), as_seen(v_[t + 1]), as_seen(v_[t + 2])};
        // The tangent is computed after u is reversed, so that it follows the u that is written
        // out. All three vertices share it.
        const V3 tangent = triangle_tangent(tri[0], tri[1], tri[2]);
        for (const Vertex& vx : tri) {
            for (double f : {vx.p.x, vx.p.y, vx.p.z, vx.n.x, vx.n.y, vx.n.z, vx.u, vx.v}) put_f32(out, f);
            if (normal_format) {
                for (double f : {tangent.x, tangent.y, tangent.z}) put_f32(out, f);
            } else {
                out.insert(out.end(), {255, 255, 255, 255});
            }
        }
    }
    return out;
}

Mesh lathe(const std::vector<ProfilePoint>& profile, int segments, bool smooth) {
    Mesh m;
    const size_t n = profile.size();
    if (n < 2) return m;
    // A profile that ends where it starts, like that of torus(), has no free ends, so smoothing
    // wraps around from the last segment to the first.
    const bool closed = std::abs(profile.front().r - profile.back().r) < 1e-9 &&
                        std::abs(profile.front().z - profile.back().z) < 1e-9;
    // Segment normals in the (r, z) plane: the outside lies to the right of the walk.
    std::vector<std::pair<double, double>> seg(n - 1);
    std::vector<double> arc(n, 0);
    for (size_t j = 0; j + 1 < n; ++j) {
        const double dr = profile[j + 1].r - profile[j].r, dz = profile[j + 1].z - profile[j].z;
        const double l = std::hypot(dr, dz);
        // The normal is the walk direction turned right: going straight up gives (1, 0), away from
        // the axis. A repeated point has no direction and gets a placeholder, which does no harm
        // because tri() drops its empty triangles.
        seg[j] = l > 0 ? std::make_pair(dz / l, -dr / l) : std::make_pair(0.0, 1.0);
        // v follows the length walked along the profile, so long and short segments get texture in
        // proportion.
        arc[j + 1] = arc[j] + l;
    }
    const double total = arc.back() > 0 ? arc.back() : 1;
    // The normal at end `at` of segment j: shared with the neighbour when the bend is soft.
    auto end_normal = [&](size_t j, size_t at) {
        auto own = seg[j];
        // The neighbour is the segment before when asking for the start of j, and the one after
        // when asking for its end. There are n - 1 segments, so the last index is n - 2.
        long nb = at == j ? static_cast<long>(j) - 1 : static_cast<long>(j) + 1;
        if (closed && nb < 0) nb = static_cast<long>(n) - 2;
        if (closed && nb > static_cast<long>(n) - 2) nb = 0;
        if (!smooth || nb < 0 || nb > static_cast<long>(n) - 2) return own;
        const auto other = seg[static_cast<size_t>(nb)];
        // A dot product below 0.5 means a bend sharper than 60 degrees, which stays a hard edge.
        // The rim of a capped cylinder bends by 90 degrees, gives 0 and keeps its crease, while
        // the small bends of a finely divided sphere are averaged.
        if (own.first * other.first + own.second * other.second < 0.5) return own;
        const double sr = own.first + other.first, sz = own.second + other.second, l = std::hypot(sr, sz);
        return std::make_pair(sr / l, sz / l);
    };
    for (size_t j = 0; j + 1 < n; ++j) {
        const auto n0 = end_normal(j, j), n1 = end_normal(j, j + 1);
        for (int i = 0; i < segments; ++i) {
            auto vert = [&](int ii, size_t jj, std::pair<double, double> nn) {
                const double a = 2 * PI * ii / segments, c = std::cos(a), s = std::sin(a);
                const ProfilePoint& p = profile[jj];
                // The column at ii = segments repeats the first position with u = 1 instead of 0;
                // sharing the vertices would squeeze the whole texture backwards into the last
                // segment.
                return Vertex{{p.r * c, p.r * s, p.z}, {nn.first * c, nn.first * s, nn.second},
                              static_cast<double>(ii) / segments, 1 - arc[jj] / total, {}};
            };
            const Vertex a = vert(i, j, n0), b = vert(i + 1, j, n0), c = vert(i + 1, j + 1, n1),
                         d = vert(i, j + 1, n1);
            // Where the profile touches the axis, two of the four corners coincide, and tri()
            // drops the triangle that has lost its area.
            m.tri(a, b, c);
            m.tri(a, c, d);
        }
    }
    return m;
}

// lo must be below hi on each axis; swapping a single pair would turn the faces inward. Every face
// has its own quad, so the edges stay hard and each side shows the full texture.
Mesh box(V3 lo, V3 hi) {
    Mesh m;
    m.quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
    m.quad({lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z});
    m.quad({hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z});
    m.quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
    m.quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
    m.quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z});
    return m;
}

// z0 must lie below z1 for the outside to face outward. The caps are the profile's steps from and
// to the axis, so they share the v range with the wall.
Mesh cylinder(double r, double z0, double z1, int segments, bool caps) {
    if (caps) return lathe({{0, z0}, {r, z0}, {r, z1}, {0, z1}}, segments);
    return lathe({{r, z0}, {r, z1}}, segments);
}

Mesh cone(double r, double z_base, double z_tip, int segments, bool cap) {
    std::vector<ProfilePoint> p;
    // Both branches list the profile from low z to high z, because lathe() takes the right of the
    // walk as the outside. A tip below the base therefore starts at the tip.
    if (z_tip > z_base) {
        if (cap) p.push_back({0, z_base});
        p.push_back({r, z_base});
        p.push_back({0, z_tip});
    } else {
        p.push_back({0, z_tip});
        p.push_back({r, z_base});
        if (cap) p.push_back({0, z_base});
    }
    return lathe(p, segments);
}

Mesh sphere(double r, int segments, int rings) {
    std::vector<ProfilePoint> p;
    for (int j = 0; j <= rings; ++j) {
        // The walk goes from the bottom pole to the top. The sine at the last ring is not exactly
        // zero, but the slivers it leaves fall under the area limit in tri().
        const double a = PI * j / rings;
        p.push_back({r * std::sin(a), -r * std::cos(a)});
    }
    return lathe(p, segments);
}

Mesh torus(double big_r, double small_r, int segments, int sides) {
    std::vector<ProfilePoint> p;
    for (int j = 0; j <= sides; ++j) {
        // The circle starts at the side nearest the axis and runs through the bottom, the outer
        // side and the top, which keeps the outside on the right.
        const double a = -PI + 2 * PI * j / sides;
        p.push_back({big_r + small_r * std::cos(a), small_r * std::sin(a)});
    }
    // Rounding leaves the last point slightly off the first. Copying it closes the outline
    // exactly, so no gap remains.
    p.back() = p.front();
    return lathe(p, segments);
}

// The sheet faces +z when x0 < x1 and y0 < y1. The nx by ny cells add no detail to a flat sheet,
// but give transform() and displace() vertices to bend.
Mesh plane(double x0, double y0, double x1, double y1, double z0, int nx, int ny) {
    Mesh m;
    const V3 up{0, 0, 1};
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            auto vert = [&](int a, int b) {
                return Vertex{{x0 + (x1 - x0) * a / nx, y0 + (y1 - y0) * b / ny, z0}, up,
                              static_cast<double>(a) / nx, 1 - static_cast<double>(b) / ny, {}};
            };
            const Vertex a = vert(i, j), b = vert(i + 1, j), c = vert(i + 1, j + 1), d = vert(i, j + 1);
            m.tri(a, b, c);
            m.tri(a, c, d);
        }
    return m;
}

Mesh prism(const std::vector<std::pair<double, double>>& poly, double z0, double z1) {
    Mesh m;
    const size_t n = poly.size();
    if (n < 3) return m;
    double lo_x = poly[0].first, hi_x = lo_x, lo_y = poly[0].second, hi_y = lo_y;
    for (const auto& q : poly) {
        lo_x = std::min(lo_x, q.first), hi_x = std::max(hi_x, q.first);
        lo_y = std::min(lo_y, q.second), hi_y = std::max(hi_y, q.second);
    }
    // Caps take their texture coordinates from the polygon's bounding box, with v = 1 at the
    // lowest y. The lower limit on the extents prevents division by zero.
    auto uv = [&](const std::pair<double, double>& q, std::array<double, 2> out = {}) {
        out[0] = (q.first - lo_x) / std::max(hi_x - lo_x, 1e-9);
        out[1] = 1 - (q.second - lo_y) / std::max(hi_y - lo_y, 1e-9);
        return out;
    };
    // Caps as fans (the polygons given here are convex).
    for (size_t k = 1; k + 1 < n; ++k) {
        // The polygon must run counter-clockwise seen from +z, with z0 below z1. The bottom cap
        // swaps its last two corners so that it faces down.
        const auto a = uv(poly[0]), b = uv(poly[k]), c = uv(poly[k + 1]);
        m.flat_tri({poly[0].first, poly[0].second, z1}, {poly[k].first, poly[k].second, z1},
                   {poly[k + 1].first, poly[k + 1].second, z1}, {a[0], a[1], b[0], b[1], c[0], c[1]});
        m.flat_tri({poly[0].first, poly[0].second, z0}, {poly[k + 1].first, poly[k + 1].second, z0},
                   {poly[k].first, poly[k].second, z0}, {a[0], a[1], c[0], c[1], b[0], b[1]});
    }
    for (size_t k = 0; k < n; ++k) {
        const auto& p = poly[k];
        const auto& q = poly[(k + 1) % n];
        m.quad({p.first, p.second, z0}, {q.first, q.second, z0}, {q.first, q.second, z1}, {p.first, p.second, z1});
    }
    return m;
}

// The path needs at least two points, and radii one entry for each. Normals point straight out
// from the path, so a taper does not tilt them.
Mesh tube(const std::vector<V3>& path, const std::vector<double>& radii, int sides) {
    Mesh m;
    const size_t n = path.size();
    std::vector<std::vector<Vertex>> rings(n);
    V3 prev_nx{1, 0, 0};
    for (size_t j = 0; j < n; ++j) {
        // Inner points take the direction between their two neighbours, and the end points use
        // their one neighbour, so a ring at a bend stands midway between both parts.
        const V3 t = normalized(path[std::min(j + 1, n - 1)] - path[j > 0 ? j - 1 : 0]);
        // The frame follows the path (the last ring's x axis made square to the tangent),
        // so bent tubes do not twist.
        V3 nx = prev_nx - t * dot(prev_nx, t);
        // The carried axis vanishes when it is parallel to the path. This happens at once on a
        // path along x, since prev_nx starts as (1, 0, 0); the y axis is then used instead.
        if (dot(nx, nx) < 1e-6) nx = std::abs(t.x) < 0.9 ? V3{1, 0, 0} : V3{0, 1, 0}, nx = nx - t * dot(nx, t);
        nx = normalized(nx);
        prev_nx = nx;
        const V3 by = cross(t, nx);
        for (int i = 0; i <= sides; ++i) {
            const double a = 2 * PI * i / sides;
            const V3 radial = nx * std::cos(a) + by * std::sin(a);
            rings[j].push_back({path[j] + radial * radii[j], radial, static_cast<double>(i) / sides,
                                1 - static_cast<double>(j) / (n - 1), {}});
        }
    }
    for (size_t j = 0; j + 1 < n; ++j)
        for (int i = 0; i < sides; ++i) {
            m.tri(rings[j][i], rings[j][i + 1], rings[j + 1][i + 1]);
            m.tri(rings[j][i], rings[j + 1][i + 1], rings[j + 1][i]);
        }
    for (int i = 0; i < sides; ++i) {
        // An end with zero radius already closes in a point and gets no cap. The others get a fan
        // facing away from the tube, with one texture point for the whole cap.
        if (radii[0] > 0) m.flat_tri(path[0], rings[0][i + 1].p, rings[0][i].p, {0.5, 1, 0.5, 1, 0.5, 1});
        if (radii[n - 1] > 0) m.flat_tri(path[n - 1], rings[n - 1][i].p, rings[n - 1][i + 1].p, {0.5, 0, 0.5, 0, 0.5, 0});
    }
    return m;
}

// up must not run parallel to the path, or the cross product in side() vanishes and its direction
// becomes arbitrary. The front faces toward up, and a path of fewer than two points gives an empty
// mesh.
Mesh ribbon(const std::vector<V3>& path, const std::vector<double>& half_widths, V3 up) {
    Mesh m;
    const size_t n = path.size();
    for (size_t j = 0; j + 1 < n; ++j) {
        auto side = [&](size_t k) {
            const V3 t = normalized(path[std::min(k + 1, n - 1)] - path[k > 0 ? k - 1 : 0]);
            return normalized(cross(t, up));
        };
        auto normal = [&](size_t k) {
            const V3 t = normalized(path[std::min(k + 1, n - 1)] - path[k > 0 ? k - 1 : 0]);
            return normalized(cross(side(k), t));
        };
        const double v0 = 1 - static_cast<double>(j) / (n - 1), v1 = 1 - static_cast<double>(j + 1) / (n - 1);
        const Vertex a{path[j] - side(j) * half_widths[j], normal(j), 0, v0, {}},
            b{path[j] + side(j) * half_widths[j], normal(j), 1, v0, {}},
            c{path[j + 1] + side(j + 1) * half_widths[j + 1], normal(j + 1), 1, v1, {}},
            d{path[j + 1] - side(j + 1) * half_widths[j + 1], normal(j + 1), 0, v1, {}};
        // (b - a) x (c - a) runs along side x tangent, the normal: the face shows toward it.
        // The pointed ends' slivers are skipped.
        auto area = [](V3 p, V3 q, V3 r) { const V3 c = cross(q - p, r - p); return dot(c, c); };
        // This area is squared, so the limit of 1e-12 means 1e-6 for the doubled area, stricter
        // than the test in tri(). At a zero half width a and b coincide, and just the second
        // triangle is kept.
        if (area(a.p, b.p, c.p) > 1e-12) m.tri(a, b, c);
        if (area(a.p, c.p, d.p) > 1e-12) m.tri(a, c, d);
    }
    m.two_sided();
    return m;
}

Mesh bar_text(const std::string& utf8, double pixel, double depth) {
    Mesh m;
    const std::u32string s = utf8_decode(utf8);
    // The text is centred on x = 0. Two letters are 7 pixels wide, so they run from 3.5 down to
    // -3.5 pixels. The negative width of an empty text is not used, as the loop does not run.
    const double width = (4.0 * s.size() - 1) * pixel;
    for (size_t k = 0; k < s.size(); ++k) {
        const std::uint8_t* rows = glyph3x5(s[k]);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col) {
                if (!(rows[r] & (4 >> col))) continue;
                // The camera sees +x on its left, so reading order runs toward -x.
                const double x_left = width / 2 - (4.0 * k + col) * pixel;
                const double z_top = (5 - r) * pixel;
                // Each lit bit becomes a separate box, one pixel square in x and z and reaching
                // from y = 0 to depth. The letters stand on z = 0 and are five pixels tall.
                m.append(box({x_left - pixel, 0, z_top - pixel}, {x_left, depth, z_top}));
            }
    }
    return m;
}

}  // namespace artgen
