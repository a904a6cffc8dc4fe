// The generated model files: every file the catalogue loads, whole triangles in the game's
// vertex layout, wound so that the mirrored view's culling keeps their outer faces, at the
// sizes the drawing code places them.

#include "assets_util.hpp"

#include "core/models_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace {

using namespace artgen_test;

struct Vtx {
    std::array<float, 3> p, n;
    float u, v;
    std::array<std::uint8_t, 4> colour;  // .vxb only
};

struct Model {
    int vertex_size = 0;
    size_t bytes = 0;
    std::vector<Vtx> v;
};

// Layout: position at 0, normal at 12, texture u, v at 24, then the colour (.vxb, 4 bytes)
// or a further vector (.vxn, 3 floats) at 32.
Model load(const std::string& file) {
    Model m;
    m.vertex_size = file.size() > 4 && file.substr(file.size() - 4) == ".vxn" ? 44 : 36;
    const auto b = read_bytes(assets() / "models" / file);
    m.bytes = b.size();
    for (size_t o = 0; o + m.vertex_size <= b.size(); o += m.vertex_size) {
        Vtx x{};
        std::memcpy(x.p.data(), &b[o], 12);
        std::memcpy(x.n.data(), &b[o + 12], 12);
        std::memcpy(&x.u, &b[o + 24], 4);
        std::memcpy(&x.v, &b[o + 28], 4);
        if (m.vertex_size == 36) std::memcpy(x.colour.data(), &b[o + 32], 4);
        m.v.push_back(x);
    }
    return m;
}

std::set<std::string> catalogue_files() {
    std::set<std::string> files;
    for (const auto& s : models::SLOT_FILES) files.insert(s.file);
    for (const auto& s : models::FRAME_SET_FILES) files.insert(s.file);
    return files;
}

std::array<double, 3> sub(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}
std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The face normal of triangle t by its winding: counter-clockwise seen from the front, which
// the mirrored view turns clockwise on screen, the side that culling keeps.
std::array<double, 3> face_normal(const Model& m, size_t t) {
    return cross(sub(m.v[3 * t + 1].p, m.v[3 * t].p), sub(m.v[3 * t + 2].p, m.v[3 * t].p));
}

double signed_volume(const Model& m) {
    double vol = 0;
    for (size_t t = 0; t < m.v.size() / 3; ++t) {
        const auto& a = m.v[3 * t].p;
        const auto& b = m.v[3 * t + 1].p;
        const auto& c = m.v[3 * t + 2].p;
        const std::array<double, 3> A{a[0], a[1], a[2]}, B{b[0], b[1], b[2]}, C{c[0], c[1], c[2]};
        vol += dot(A, cross(B, C)) / 6;
    }
    return vol;
}

struct Bounds {
    std::array<double, 3> lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
};
Bounds bounds(const Model& m) {
    Bounds b;
    for (const Vtx& x : m.v)
        for (int i = 0; i < 3; ++i) b.lo[i] = std::min(b.lo[i], double(x.p[i])), b.hi[i] = std::max(b.hi[i], double(x.p[i]));
    return b;
}

TEST(Models, EveryCatalogueFileIsWholeTrianglesOfItsVertexSize) {
    for (const std::string& file : catalogue_files()) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::is_regular_file(assets() / "models" / file));
        const Model m = load(file);
        EXPECT_EQ(m.vertex_size, file.ends_with(".vxn") ? 44 : 36);
        EXPECT_GT(m.bytes, 0u);
        EXPECT_EQ(m.bytes % (3 * m.vertex_size), 0u);
    }
}

TEST(Models, VerticesAreWhiteWithUnitUvsAndNormalsOnTheWoundSide) {
    for (const std::string& file : catalogue_files()) {
        SCOPED_TRACE(file);
        const Model m = load(file);
        int wrong_side = 0, off_picture = 0, not_white = 0;
        for (size_t t = 0; t < m.v.size() / 3; ++t) {
            const auto fn = face_normal(m, t);
            if (dot(fn, fn) < 1e-12) continue;  // degenerate slivers face nowhere
            std::array<double, 3> sn{0, 0, 0};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 3; ++i) sn[i] += m.v[3 * t + k].n[i];
            if (dot(fn, sn) <= 0) ++wrong_side;
        }
        for (const Vtx& x : m.v) {
            if (!(x.u >= -1e-4 && x.u <= 1 + 1e-4 && x.v >= -1e-4 && x.v <= 1 + 1e-4)) ++off_picture;
            if (m.vertex_size == 36 && x.colour != std::array<std::uint8_t, 4>{255, 255, 255, 255}) ++not_white;
        }
        EXPECT_EQ(wrong_side, 0);
        EXPECT_EQ(off_picture, 0);
        EXPECT_EQ(not_white, 0);
    }
}

// Closed bodies face outward (seen from outside); the sky dome and the tunnels are seen from
// within and face inward.
TEST(Models, ClosedBodiesFaceOutAndEnclosuresFaceIn) {
    for (const char* file : {"moon.vxb", "moonHighpoly.vxb", "box.vxb", "bosseye.vxb", "enemyLaserEye.vxb",
                             "Pots/melon.vxb", "Pots/coconut.vxb", "Pots/dinoEgg.vxb", "enemyMelon.vxb"}) {
        SCOPED_TRACE(file);
        EXPECT_GT(signed_volume(load(file)), 0);
    }
    const Model sky = load("starSky.vxb");
    int outward = 0;
    for (size_t t = 0; t < sky.v.size() / 3; ++t) {
        const auto& p = sky.v[3 * t].p;
        if (dot(face_normal(sky, t), {p[0], p[1], p[2]}) > 0) ++outward;
    }
    EXPECT_EQ(outward, 0);
    for (const char* file : {"iceTunnel.vxb", "iceTunnel2.vxb"}) {
        SCOPED_TRACE(file);
        const Model m = load(file);
        int outward_faces = 0;
        for (size_t t = 0; t < m.v.size() / 3; ++t) {
            const auto& p = m.v[3 * t].p;
            if (dot(face_normal(m, t), {p[0], 0, p[2]}) > 0) ++outward_faces;  // away from the arch's axis
        }
        EXPECT_EQ(outward_faces, 0);
    }
}

// The sizes the game places the models at.
TEST(Models, SizesMatchTheirPlacement) {
    struct Extent {
        const char* file;
        int axis;  // 0 x, 1 y, 2 z
        double lo, hi, tol;
    };
    const Extent EXTENTS[] = {
        {"road.vxb", 0, -200, 200, 1},          {"laserModel.vxb", 1, -1000, 0, 1},
        {"effectCylinder.vxb", 2, 0, 160, 1},   {"iceTunnel.vxb", 0, -300, 300, 5},
        {"iceTunnel.vxb", 2, 0, 300, 5},        {"iceTunnel.vxb", 1, -1000, 0, 1},
        {"moon.vxb", 0, -40, 40, 4},            {"moonHighpoly.vxb", 2, -40, 40, 4},
        {"starSky.vxb", 0, -15000, 15000, 1000}, {"jet.vxb", 2, -60, 0, 10},
    };
    for (const Extent& e : EXTENTS) {
        SCOPED_TRACE(std::string(e.file) + " axis " + std::to_string(e.axis));
        const Bounds b = bounds(load(e.file));
        EXPECT_NEAR(b.lo[e.axis], e.lo, e.tol);
        EXPECT_NEAR(b.hi[e.axis], e.hi, e.tol);
    }
    // Periodic strips: the road repeats every 400 along y, the floor plate every 540.
    for (const auto& [file, period] : std::map<std::string, double>{{"road.vxb", 400}, {"floor700.vxb", 540}}) {
        SCOPED_TRACE(file);
        const Bounds b = bounds(load(file));
        const double len = b.hi[1] - b.lo[1];
        EXPECT_GE(len, period);
        EXPECT_NEAR(std::remainder(len, period), 0, 0.5);
    }
    // Pots are about 50 tall, trees about 300.
    for (const char* file : {"Pots/pot.vxb", "Pots/pot2.vxb", "Pots/bin.vxb", "Pots/toilet.vxb", "Pots/melon.vxb",
                             "Pots/coconut.vxb", "Pots/dinoEgg.vxb", "Pots/trashcan.vxb"}) {
        SCOPED_TRACE(file);
        const Bounds b = bounds(load(file));
        EXPECT_NEAR(b.hi[2] - b.lo[2], 50, 15);
    }
    for (const char* file : {"pine.vxb", "palm.vxb", "sakura.vxb"}) {
        SCOPED_TRACE(file);
        const Bounds b = bounds(load(file));
        EXPECT_NEAR(b.lo[2], 0, 1);
        EXPECT_NEAR(b.hi[2], 300, 60);
    }
}

// Whether a ray from p toward the camera (-y) meets a triangle of m moved by `at`.
bool hit_toward_camera(const Model& m, std::array<double, 3> at, std::array<double, 3> p) {
    for (size_t t = 0; t + 2 < m.v.size(); t += 3) {
        std::array<std::array<double, 3>, 3> c;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i) c[k][i] = m.v[t + k].p[i] + at[i];
        // Barycentric weights in the x-z plane.
        const double d = (c[1][0] - c[0][0]) * (c[2][2] - c[0][2]) - (c[2][0] - c[0][0]) * (c[1][2] - c[0][2]);
        if (std::fabs(d) < 1e-9) continue;
        const double px = p[0] - c[0][0], pz = p[2] - c[0][2];
        const double w1 = (px * (c[2][2] - c[0][2]) - (c[2][0] - c[0][0]) * pz) / d;
        const double w2 = ((c[1][0] - c[0][0]) * pz - px * (c[1][2] - c[0][2])) / d;
        if (w1 < 0 || w2 < 0 || w1 + w2 > 1) continue;
        const double y = c[0][1] + w1 * (c[1][1] - c[0][1]) + w2 * (c[2][1] - c[0][1]);
        if (y < p[1]) return true;
    }
    return false;
}

// The point of m moved by `at` nearest the camera.
std::array<double, 3> front_point(const Model& m, std::array<double, 3> at) {
    const Vtx* best = &m.v.front();
    for (const Vtx& x : m.v)
        if (x.p[1] < best->p[1]) best = &x;
    return {best->p[0] + at[0], best->p[1] + at[1], best->p[2] + at[2]};
}

// The world bosses place their parts at fixed offsets from the body: each eye is set in the
// body it belongs to (its centre behind the body's front, its front out of it, so it shows),
// and the pigeon's glasses sit in front of both its eyes.
TEST(Models, BossPartsSitWhereTheBossesDrawThem) {
    struct Fit {
        const char* body;
        const char* eye;
        std::array<double, 3> eye_at;
    };
    const Fit FITS[] = {{"pyraboss.vxb", "bosseye.vxb", {0, -39.6, 44.4}},
                        {"pigeonBody.vxb", "pigeonEye.vxb", {-8.5, -147.5, 104.5}},
                        {"pigeonBody.vxb", "pigeonEye.vxb", {8.5, -147.5, 104.5}}};
    const Model glasses = load("glasses3d.vxb");
    for (const Fit& f : FITS) {
        SCOPED_TRACE(std::string(f.eye) + " x " + std::to_string(f.eye_at[0]));
        const Model body = load(f.body), eye = load(f.eye);
        EXPECT_TRUE(hit_toward_camera(body, {0, 0, 0}, f.eye_at)) << "the eye's centre is outside the body";
        const auto front = front_point(eye, f.eye_at);
        EXPECT_FALSE(hit_toward_camera(body, {0, 0, 0}, front)) << "the eye is hidden in the body";
        if (std::string(f.body) == "pigeonBody.vxb") {
            EXPECT_TRUE(hit_toward_camera(glasses, {0, -120, 93}, front)) << "no lens in front of the eye";
            EXPECT_TRUE(hit_toward_camera(glasses, {0, -120, 93}, f.eye_at));
        }
    }
}

// Files that share no shape with another get one of their own: the pots differ.
TEST(Models, PotsAreDistinctShapes) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const char* file : {"Pots/pot.vxb", "Pots/pot2.vxb", "Pots/pan.vxb", "Pots/bin.vxb", "Pots/toilet.vxb",
                             "Pots/melon.vxb", "Pots/coconut.vxb", "Pots/dinoEgg.vxb", "Pots/trashcan.vxb"})
        EXPECT_TRUE(seen.insert(read_bytes(assets() / "models" / file)).second) << file;
}

}  // namespace
