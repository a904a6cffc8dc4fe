#pragma once
// Triangle meshes for the game's vertex files. World axes: x across, y depth (away from the
// camera), z up. Every triangle is wound counter-clockwise seen from its front side, with
// the normal (b - a) x (c - a) pointing out of the front: under the game's mirrored view
// that winding is the one that survives back-face culling.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
V3 cross(V3 a, V3 b);
double dot(V3 a, V3 b);
V3 normalized(V3 a);

struct Vertex {
    V3 p;
    V3 n;
    double u = 0, v = 0;
    V3 extra;  // the .vxn files' further vector (a tangent here)
};

// A point of a lathe profile: radius and height, with the v texture coordinate.
struct ProfilePoint {
    double r, z;
};

class Mesh {
public:
    const std::vector<Vertex>& vertices() const { return v_; }
    size_t triangle_count() const { return v_.size() / 3; }

    void tri(const Vertex& a, const Vertex& b, const Vertex& c);
    // A flat-shaded triangle from positions, uv per corner (normal from the winding).
    void flat_tri(V3 a, V3 b, V3 c, std::array<double, 6> uv = {0, 0, 1, 0, 0, 1});
    // The quad a-b-c-d, counter-clockwise from its front, uv over the whole picture.
    void quad(V3 a, V3 b, V3 c, V3 d);
    void append(const Mesh& m);

    // Every vertex through f (positions), normals through the same linear part.
    void transform(const std::function<V3(V3)>& f);
    void translate(V3 d);
    void scale(V3 s);
    void rotate_z(double degrees);
    void rotate_x(double degrees);
    void rotate_y(double degrees);
    // Faces reversed (inside out): for shapes seen from within, and for two-sided sheets.
    void flip();
    // Adds the reversed copy of every triangle, so the sheet shows from both sides.
    void two_sided();
    // Squeezes the texture coordinates into the part x0..x1, y0..y1 of the picture (0..1,
    // y down as the picture is painted): for models that share one texture as an atlas.
    void map_uv(double x0, double y0, double x1, double y1);
    // Moves every vertex by f(position), keeping normals (small bumps and bends only).
    void displace(const std::function<V3(V3)>& f);

    // The bytes of the vertex file: 36-byte vertices (.vxb) or 44-byte vertices (.vxn),
    // white vertex colour.
    std::vector<std::uint8_t> bytes(bool normal_format) const;

private:
    std::vector<Vertex> v_;
};

// Shapes. u runs around (or across), v along; both 0..1 over the shape.
// A surface of revolution about the z axis through the profile (bottom to top); a profile
// that turns back down (an inner wall) faces the axis there. Closed ends need r = 0.
Mesh lathe(const std::vector<ProfilePoint>& profile, int segments, bool smooth = true);
Mesh box(V3 lo, V3 hi);
Mesh cylinder(double r, double z0, double z1, int segments, bool caps = true);
Mesh cone(double r, double z_base, double z_tip, int segments, bool cap = true);
Mesh sphere(double r, int segments, int rings);
Mesh torus(double big_r, double small_r, int segments, int sides);
// A flat grid in the plane z = z0, facing up, uv 0..1 over it.
Mesh plane(double x0, double y0, double x1, double y1, double z0, int nx, int ny);
// A prism: the convex or simple polygon (counter-clockwise in x, y) raised from z0 to z1.
Mesh prism(const std::vector<std::pair<double, double>>& poly, double z0, double z1);
// A tube along a path of points with a radius at each, closed by caps at both ends; u runs
// round it, v along it (0 at the last point).
Mesh tube(const std::vector<V3>& path, const std::vector<double>& radii, int sides);
// The same tube as a flat ribbon of the given half widths, its face toward `up` (a leaf, a
// frond, a scarf's tail), seen from both sides; u runs across, v along.
Mesh ribbon(const std::vector<V3>& path, const std::vector<double>& half_widths, V3 up);
// Bar letters of the tiny font, reading left to right from the camera (toward -x), standing
// in the plane y = 0 facing -y, centred on x = 0, bottom at z = 0. pixel: a bar's size.
Mesh bar_text(const std::string& utf8, double pixel, double depth);

}  // namespace artgen
