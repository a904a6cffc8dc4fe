// World models: road and floors (periodic along y so they scroll seamlessly), the ice
// tunnel, the sky, the moon, trees and roadside props, and the upgrade lab.

#include "artgen/models.hpp"

#include <cmath>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;

// Square tiles facing up, each mapping the whole picture, from (x0, y0): nx by ny of side.
Mesh tiles(double x0, double y0, double side, int nx, int ny, double z = 0) {
    Mesh m;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) m.append(plane(x0 + i * side, y0 + j * side, x0 + (i + 1) * side, y0 + (j + 1) * side, z, 1, 1));
    return m;
}

// Tiles standing in the plane y = 0, facing -y (toward the camera), seen from both sides.
Mesh standing_tiles(double x0, double z0, double side, int nx, int nz) {
    Mesh m = tiles(x0, z0, side, nx, nz);
    m.rotate_x(90);  // the floor's +y edge goes up; its face turns toward -y
    m.two_sided();
    return m;
}

// The tunnel's arch: a half ellipse across x (half width w) and up z (height h), along y
// from y0 to y1, seen from inside. u runs round the arch, v along each quarter of its length.
Mesh arch(double w, double h, double y0, double y1, int around, int along_tiles) {
    Mesh m;
    for (int t = 0; t < along_tiles; ++t) {
        const double ya = y0 + (y1 - y0) * t / along_tiles, yb = y0 + (y1 - y0) * (t + 1) / along_tiles;
        for (int i = 0; i < around; ++i) {
            const double a0 = PI * i / around, a1 = PI * (i + 1) / around;
            auto at = [&](double a, double y) { return V3{w * std::cos(a), y, h * std::sin(a)}; };
            auto nrm = [&](double a) { return normalized(V3{-std::cos(a) / w, 0, -std::sin(a) / h}); };
            const double u0 = static_cast<double>(i) / around, u1 = static_cast<double>(i + 1) / around;
            // Seen from inside: counter-clockwise from the axis.
            const Vertex a{at(a0, ya), nrm(a0), u0, 1, {}}, b{at(a0, yb), nrm(a0), u0, 0, {}},
                c{at(a1, yb), nrm(a1), u1, 0, {}}, d{at(a1, ya), nrm(a1), u1, 1, {}};
            m.tri(a, d, c);
            m.tri(a, c, b);
        }
    }
    return m;
}

Mesh inward_dome(double r, int segments, int rings) {
    // A sphere cut a little below the horizon, faces turned inward.
    std::vector<ProfilePoint> p;
    for (int j = 0; j <= rings; ++j) {
        const double a = -0.15 * PI + (0.65 * PI) * j / rings;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Mesh m = lathe(p, segments);
    m.flip();
    return m;
}

// The trees' atlas (their textures): foliage or blossom above this fraction of the picture's
// height, bark below (see sprites_materials.cpp).
constexpr double TREE_SPLIT = 0.75;

double angle_of(V3 p) { return std::atan2(p.y, p.x); }

// A bough: a drooping skirt of needles, its rim cut into points.
Mesh bough(double r, double z_base, double z_top, int points) {
    Mesh m = lathe({{0, z_base + 10}, {r, z_base - 8}, {r * 0.78, z_base + 2}, {r * 0.35, z_base + (z_top - z_base) * 0.55},
                    {0, z_top}},
                   40);
    m.displace([=](V3 p) {
        const double rr = std::hypot(p.x, p.y);
        const double k = 0.16 * std::cos(points * angle_of(p)) * rr / r;
        return V3{p.x * k, p.y * k, -6 * std::max(0.0, std::cos(points * angle_of(p))) * rr / r};
    });
    return m;
}

Mesh tree_pine() {
    Mesh m = cylinder(11, 0, 80, 12);
    m.map_uv(0, TREE_SPLIT, 1, 1);
    Mesh crown;
    for (int k = 0; k < 5; ++k) crown.append(bough(100 - 17 * k, 60 + 44 * k, 150 + 38 * k, 9 + k % 2));
    crown.map_uv(0, 0, 1, TREE_SPLIT);
    m.append(crown);
    return m;
}

// A leaning trunk's first ring dips below the ground; it is cut off flat at z = 0.
void stand_on_ground(Mesh& m) {
    m.displace([](V3 p) { return V3{0, 0, std::max(0.0, -p.z)}; });
}

// A curve from a to b bowed sideways by `bow` at the middle, n + 1 points.
std::vector<V3> bowed(V3 a, V3 b, V3 bow, int n) {
    std::vector<V3> out;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        out.push_back(a + (b - a) * t + bow * (4 * t * (1 - t)));
    }
    return out;
}

Mesh palm() {
    const V3 top{46, 0, 262};
    std::vector<double> radii;
    for (int k = 0; k <= 12; ++k) radii.push_back(17 - 7.0 * k / 12 + (k % 2 ? 1.5 : 0));  // ringed trunk
    Mesh m = tube(bowed({0, 0, 0}, top, {-22, 0, 0}, 12), radii, 12);
    m.map_uv(0, 0.5, 1, 1);
    stand_on_ground(m);
    for (int k = 0; k < 3; ++k) {  // coconuts under the crown
        Mesh nut = sphere(9, 10, 6);
        nut.map_uv(0, 0.55, 1, 1);
        nut.translate(top + V3{12 * std::cos(2.1 * k), 12 * std::sin(2.1 * k), -10});
        m.append(nut);
    }
    for (int k = 0; k < 8; ++k) {
        const double a = 2 * PI * k / 8 + 0.3 * (k % 2);
        const V3 dir{std::cos(a), std::sin(a), 0};
        const double reach = 130 + 20 * (k % 3);
        std::vector<V3> path;
        std::vector<double> half;
        for (int j = 0; j <= 10; ++j) {
            const double t = j / 10.0;
            path.push_back(top + dir * (reach * t) + V3{0, 0, 45 * t - 120 * t * t});
            half.push_back(3 + 22 * std::sin(PI * std::min(1.0, t * 1.15)) * (1 - 0.4 * t));
        }
        Mesh frond = ribbon(path, half, {0, 0, 1});
        frond.map_uv(0, 0, 1, 0.5);
        m.append(frond);
    }
    return m;
}

Mesh sakura() {
    Mesh wood = tube(bowed({0, 0, 0}, {10, 0, 160}, {14, 6, 0}, 8), {18, 16, 15, 14, 13, 12, 11, 10, 9}, 10);
    const V3 branches[][2] = {{{8, 0, 120}, {85, 15, 190}}, {{8, 0, 135}, {-80, -10, 200}}, {{10, 0, 150}, {5, 60, 235}}};
    for (const auto& b : branches) wood.append(tube(bowed(b[0], b[1], {0, 0, 18}, 6), {9, 8, 7, 6, 5, 4, 3}, 8));
    wood.map_uv(0, TREE_SPLIT, 1, 1);
    stand_on_ground(wood);
    Mesh bloom;
    const V3 blobs[] = {{0, 0, 215}, {75, 12, 195}, {-70, -8, 205}, {8, 55, 240}, {-12, -48, 248}, {0, 0, 262}, {45, -30, 235}};
    int seed = 0;
    for (const V3& c : blobs) {
        Mesh s = sphere(58 - 4 * (seed % 3), 16, 10);
        const int lobes = 5 + seed++ % 3;
        s.displace([=](V3 p) {  // lumpy clusters of blossom
            const double k = 0.12 * std::cos(lobes * angle_of(p)) * std::sin(3 * p.z / 58 + seed);
            return p * k;
        });
        s.translate(c);
        bloom.append(s);
    }
    bloom.map_uv(0, 0, 1, TREE_SPLIT);
    wood.append(bloom);
    return wood;
}

// Ribs along a cactus: the radius swells where the texture paints a rib's light side.
void ribbed(Mesh& m, int ribs, double depth) {
    m.displace([=](V3 p) {
        const double r = std::hypot(p.x, p.y);
        if (r < 1) return V3{};
        const double k = depth * std::cos(ribs * angle_of(p)) / r;
        return V3{p.x * k, p.y * k, 0};
    });
}

Mesh cactus() {
    Mesh m = lathe({{0, 0}, {25, 0}, {25, 196}, {22, 212}, {14, 222}, {0, 226}}, 48);
    ribbed(m, 12, 2.5);
    return m;
}

Mesh cactus_part() {
    // An arm: out along +x from the trunk, bending up, with a rounded tip.
    std::vector<V3> path;
    std::vector<double> radii;
    for (int k = 0; k <= 10; ++k) {
        const double a = PI / 2 * k / 10;
        path.push_back({40 * std::sin(a), 0, 40 - 40 * std::cos(a)});
        radii.push_back(13);
    }
    for (int k = 1; k <= 5; ++k) path.push_back({40, 0, 40 + 6.0 * k}), radii.push_back(13);
    for (int k = 1; k <= 3; ++k) path.push_back({40, 0, 70 + 4.0 * k}), radii.push_back(13 * std::cos(PI / 2 * k / 3.2));
    return tube(path, radii, 16);
}

Mesh column() {
    Mesh m = lathe({{0, 0}, {45, 0}, {45, 16}, {32, 22}, {30, 230}, {42, 240}, {48, 250}, {48, 262}, {0, 262}}, 48, false);
    m.displace([](V3 p) {  // flutes down the shaft
        const double r = std::hypot(p.x, p.y);
        if (p.z < 23 || p.z > 229 || r < 1) return V3{};
        const double k = -1.6 * std::max(0.0, -std::cos(16 * angle_of(p))) / r;
        return V3{p.x * k, p.y * k, 0};
    });
    return m;
}

Mesh dolphin(bool vertical) {
    // A lathe body along x (nose toward +x) with a beak, a dorsal fin, flippers and flukes,
    // each big enough to show in the dolphin's outline against the sky. The profile from the
    // tail stock to the beak: the thick body, the round melon of the forehead, a step down
    // to the long narrow beak.
    const std::vector<ProfilePoint> p = {{0, -84}, {3, -80}, {6, -70}, {9, -55}, {14, -35}, {19, -15}, {21, 5}, {20.5, 22},
                                         {17.5, 35}, {12.5, 44}, {7, 49}, {5, 54}, {4.2, 62}, {3, 70}, {0, 73}};
    Mesh m = lathe(p, 20);
    m.rotate_y(90);
    // The dorsal fin: tall and swept back, standing up out of the back.
    Mesh fin = prism({{-34, 0}, {10, 0}, {-6, 14}, {-22, 32}, {-30, 34}}, -2.5, 2.5);
    fin.rotate_x(90);
    fin.translate({0, 0, 15});
    // The flukes: broad, swept-back blades either side of the tail stock, spread flat.
    Mesh flukes = prism({{2, -2}, {-12, -24}, {-26, -38}, {-34, -36}, {-16, 0}, {-34, 36}, {-26, 38}, {-12, 24}, {2, 2}}, -2.5, 2.5);
    flukes.translate({-80, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        Mesh flipper = prism({{0, 0}, {-20, side * 28.0}, {-10, side * 30.0}, {12, 0}}, -1.8, 1.8);
        flipper.rotate_x(-side * 20.0);  // angled down from the belly
        flipper.translate({16, side * 12.0, -12});
        m.append(flipper);
    }
    m.append(fin);
    m.append(flukes);
    if (vertical) m.rotate_y(-90);  // nose up
    return m;
}

// The snowman's atlas (its texture): snow, scarf, twigs, coal and carrot in their parts.
struct AtlasPart {
    double x0, y0, x1, y1;
};
constexpr AtlasPart SNOW{0, 0, 0.5, 0.5}, SCARF{0.5, 0, 1, 0.5}, TWIG{0, 0.5, 0.25, 1}, COAL{0.25, 0.5, 0.5, 1},
    CARROT{0.5, 0.5, 1, 1};

Mesh in_part(Mesh m, const AtlasPart& a, V3 at = {}) {
    m.map_uv(a.x0, a.y0, a.x1, a.y1);
    m.translate(at);
    return m;
}

Mesh snowman_part(int part) {
    Mesh m;
    switch (part) {
        case 0: {
            m = in_part(sphere(26, 18, 12), SNOW, {0, 0, 172});
            for (int side = -1; side <= 1; side += 2) m.append(in_part(sphere(3.5, 8, 5), COAL, {side * 9.0, -23, 180}));
            for (int k = 0; k < 5; ++k) {
                const double a = PI * (0.2 + 0.15 * k);
                m.append(in_part(sphere(2.2, 6, 4), COAL, {-12 * std::cos(a), -23 + 4 * std::abs(std::cos(a)), 166 - 6 * std::sin(a)}));
            }
            Mesh nose = cone(5, 0, 24, 10);
            nose.rotate_x(90);  // toward -y, the camera
            m.append(in_part(nose, CARROT, {0, -22, 173}));
            return m;
        }
        case 1: {
            m = in_part(sphere(48, 20, 14), SNOW, {0, 0, 48});
            m.append(in_part(sphere(36, 18, 12), SNOW, {0, 0, 118}));
            for (int k = 0; k < 3; ++k) m.append(in_part(sphere(4, 8, 5), COAL, {0, -34 + 2.0 * std::abs(k - 1), 100 + 14.0 * k}));
            return m;
        }
        case 2: {
            m = in_part(torus(27, 7.5, 24, 10), SCARF, {0, 0, 148});
            std::vector<V3> tail = bowed({16, -24, 146}, {24, -30, 102}, {4, -6, 0}, 6);
            m.append(in_part(ribbon(tail, {7, 7, 7, 7, 7, 7, 8}, {0, -1, 0}), SCARF));
            return m;
        }
        default: {
            for (int side = -1; side <= 1; side += 2) {
                const double s = side;
                m.append(in_part(tube(bowed({s * 30, 0, 128}, {s * 92, 0, 150}, {0, 0, 6}, 5), {3, 2.8, 2.6, 2.4, 2.2, 2}, 6), TWIG));
                m.append(in_part(tube({{s * 80, 0, 146}, {s * 92, -2, 164}}, {1.8, 1.2}, 5), TWIG));
                m.append(in_part(tube({{s * 84, 0, 148}, {s * 100, 2, 144}}, {1.8, 1.2}, 5), TWIG));
            }
            return m;
        }
    }
}

// A cluster of ice crystals: faceted (hard-edged) six-sided spikes leaning apart, each with
// one neon line of the tunnel's grid texture running up it.
Mesh icicle() {
    struct Spike { double r, h, lean, turn; V3 at; };
    const Spike SPIKES[] = {{26, 150, 0, 0, {0, 0, 0}}, {17, 95, 14, 30, {24, 10, 0}}, {15, 75, -16, -40, {-22, -8, 0}},
                            {11, 55, 10, 160, {-6, 20, 0}}};
    Mesh m;
    for (const Spike& k : SPIKES) {
        Mesh c = lathe({{0, 0}, {k.r, 0}, {k.r * 0.9, k.h * 0.55}, {0, k.h}}, 6, false);
        c.rotate_z(k.turn);
        c.rotate_y(k.lean);
        c.translate(k.at);
        m.append(c);
    }
    m.displace([](V3 p) { return V3{0, 0, std::max(0.0, -p.z)}; });
    m.map_uv(0.15, 0.05, 0.35, 0.2);
    return m;
}

Mesh moved_mesh(Mesh m, V3 d) {
    m.translate(d);
    return m;
}

// --- the lab ---
Mesh lab_walls() {
    Mesh m = box({-400, -100, 0}, {400, 600, 420});
    m.flip();  // seen from inside the room
    return m;
}

// One table of the row, 100 wide with its left edge at -100 of its place: a top, a modesty
// panel at the front (the poster hangs on it) and four legs.
Mesh lab_table() {
    Mesh m = box({-98, 264, 80}, {-2, 340, 86});
    m.append(box({-96, 265, 12}, {-4, 268, 80}));
    for (double x : {-96.0, -10.0})
        for (double y : {266.0, 330.0}) m.append(box({x, y, 0}, {x + 6, y + 6, 80}));
    return m;
}

// The wheel about its axle at the origin, the axle along y.
Mesh rat_wheel() {
    Mesh m = torus(13, 1, 24, 6);
    Mesh back = torus(13, 1, 24, 6);
    back.translate({0, 0, 8});
    m.append(back);
    for (int k = 0; k < 12; ++k) {
        Mesh rung = cylinder(0.6, 0, 8, 6);
        rung.translate({13 * std::cos(2 * PI * k / 12), 13 * std::sin(2 * PI * k / 12), 0});
        m.append(rung);
    }
    // Spokes from the back rim to the axle's hub, which the holder's post carries.
    for (int k = 0; k < 6; ++k) {
        const double a = 2 * PI * k / 6 + PI / 6;
        m.append(tube({{2 * std::cos(a), 2 * std::sin(a), 8}, {12.5 * std::cos(a), 12.5 * std::sin(a), 8}}, {0.5, 0.5}, 6));
    }
    m.append(cylinder(2, 6, 10, 14));
    m.translate({0, 0, -4});
    m.rotate_x(90);  // the wheel's axis along y
    return m;
}

// Stands on the table top at the origin: a foot plate and the post up to the axle, 14 above,
// beside the wheel.
Mesh rat_holder() {
    Mesh m = box({-12, -10, 0}, {12, 10, 2});
    m.append(box({-1.5, 5, 2}, {1.5, 8, 15}));
    return m;
}

Mesh rat() {
    // The rat running in the wheel: a plump body along x, a pointed snout, round ears, beady
    // eyes and a long curled tail.
    Mesh m = tube({{-20, 0, 102}, {-10, 0, 106}, {4, 0, 106}, {14, 0, 104}, {24, 0, 101}, {30, 0, 99}}, {7, 12, 13, 10, 6, 1.5}, 16);
    for (int side = -1; side <= 1; side += 2) {
        Mesh ear = sphere(5, 10, 6);
        ear.scale({0.5, 1, 1});
        m.append(moved_mesh(ear, {15, side * 6.0, 113}));
        m.append(moved_mesh(sphere(1.8, 6, 4), {23, side * 4.0, 105}));
        for (double x : {-8.0, 12.0}) m.append(tube({{x, side * 6.0, 98}, {x + 2, side * 7.0, 90}}, {2.2, 1.6}, 6));  // legs
    }
    std::vector<V3> tail;
    std::vector<double> r;
    for (int k = 0; k <= 10; ++k) {
        const double t = k / 10.0;
        tail.push_back({-20 - 26 * t, 6 * std::sin(PI * t), 102 - 10 * t + 8 * t * t});
        r.push_back(2 - 1.4 * t);
    }
    m.append(tube(tail, r, 6));
    // Sized for the wheel: it runs at the bottom, below the axle at the origin.
    m.translate({0, 0, -104});
    m.scale({0.3, 0.3, 0.3});
    m.translate({0, 0, -8});
    return m;
}

// The monitor's casing about its 94 x 47 screen, which lies in the plane z 0 facing +z: a
// bezel round the opening that runs back as a rim, open behind the screen so that nothing
// of the casing covers the picture.
Mesh lab_screen() {
    Mesh m = box({-53, 23.5, -8}, {53, 29.5, 1.5});
    m.append(box({-53, -29.5, -8}, {53, -23.5, 1.5}));
    m.append(box({-53, -23.5, -8}, {-47, 23.5, 1.5}));
    m.append(box({47, -23.5, -8}, {53, 23.5, 1.5}));
    return m;
}

// One link of the arm, from its joint hub at the origin nearly 90 along y: the far end stops
// short, since there the second link meets the back of the screen.
Mesh lab_screen_holder() {
    Mesh m = box({-3, 0, -3}, {3, 82, 3});
    Mesh hub = cylinder(5, -5, 5, 12);
    hub.rotate_y(90);
    m.append(hub);
    return m;
}

Mesh lab_glass(double r, double x) {
    Mesh m = cylinder(r, 82, 82 + 2.5 * r, 16, false);
    m.two_sided();
    Mesh bottom = cylinder(r, 82, 84, 16, true);
    m.append(bottom);
    m.translate({x, 200, 0});
    return m;
}

}  // namespace

void add_world_models(std::vector<ModelFile>& out) {
    // The road is 400 periodic along y and the plate 540 periodic: scrolled by the remainder,
    // they cover the view (about 3000 deep) without a seam.
    out.push_back({"road.vxb", [] { return tiles(-200, 0, 400, 1, 10); }});
    out.push_back({"floor700.vxb", [] { return tiles(-810, 0, 540, 3, 8, -1); }});
    out.push_back({"snowPlane.vxb", [] { return standing_tiles(-1024, 0, 256, 8, 5); }});
    out.push_back({"snowDensePlane.vxb", [] {
                       Mesh m = standing_tiles(-1024, 0, 256, 8, 5);
                       Mesh second = standing_tiles(-1152, -128, 256, 9, 6);
                       second.translate({0, 40, 0});
                       m.append(second);
                       return m;
                   }});
    out.push_back({"iceTunnel.vxb", [] { return arch(300, 300, -1000, 0, 24, 4); }});
    out.push_back({"iceTunnel2.vxb", [] {
                       Mesh m;
                       for (int k = 0; k < 4; ++k) m.append(arch(285, 285, -1000 + 250 * k, -960 + 250 * k, 24, 1));
                       return m;
                   }});
    out.push_back({"icicle.vxb", icicle});
    out.push_back({"starSky.vxb", [] { return inward_dome(15000, 32, 12); }});
    out.push_back({"moon.vxb", [] { return sphere(40, 16, 10); }});
    out.push_back({"moonHighpoly.vxb", [] { return sphere(40, 40, 24); }});
    out.push_back({"pine.vxb", tree_pine});
    out.push_back({"palm.vxb", palm});
    out.push_back({"sakura.vxb", sakura});
    out.push_back({"cactus.vxb", cactus});
    out.push_back({"cactusPart.vxb", cactus_part});
    out.push_back({"column.vxb", column});
    out.push_back({"dolphin.vxb", [] { return dolphin(false); }});
    out.push_back({"verticalDolphin.vxb", [] { return dolphin(true); }});
    out.push_back({"snowmanhead.vxb", [] { return snowman_part(0); }});
    out.push_back({"snowmanbody.vxb", [] { return snowman_part(1); }});
    out.push_back({"snowmanscarf.vxb", [] { return snowman_part(2); }});
    out.push_back({"snowmanhands.vxb", [] { return snowman_part(3); }});
    out.push_back({"lab/labwalls.vxb", lab_walls});
    out.push_back({"lab/labtable.vxb", lab_table});
    out.push_back({"lab/labfloor.vxb", [] { return tiles(-400, -100, 100, 8, 7); }});
    out.push_back({"lab/labratwheel.vxb", rat_wheel});
    out.push_back({"lab/labratholder.vxb", rat_holder});
    out.push_back({"lab/labremy.vxb", rat});
    out.push_back({"lab/labscreen.vxb", lab_screen});
    out.push_back({"lab/labscreenholder.vxb", lab_screen_holder});
    out.push_back({"lab/labglass1.vxb", [] { return lab_glass(22, -120); }});
    out.push_back({"lab/labglass2.vxb", [] { return lab_glass(16, -70); }});
}

}  // namespace artgen
