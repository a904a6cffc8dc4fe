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

Mesh tree_pine() {
    Mesh m = cylinder(12, 0, 70, 10);
    for (int k = 0; k < 3; ++k) {
        Mesh c = cone(95 - 22 * k, 60 + 75 * k, 190 + 55 * k, 14);
        m.append(c);
    }
    return m;
}

Mesh palm() {
    Mesh m;
    // A trunk of leaning drums, then fronds drooping from the top.
    double x = 0;
    for (int k = 0; k < 8; ++k) {
        Mesh drum = cylinder(14 - k, 0, 34, 10, true);
        drum.translate({x, 0, 32.0 * k});
        m.append(drum);
        x += 1.5 * k;
    }
    const V3 top{x, 0, 270};
    for (int k = 0; k < 7; ++k) {
        Mesh frond = prism({{0, -10}, {120, -4}, {130, 0}, {120, 4}, {0, 10}}, -2, 2);
        frond.rotate_y(25);
        frond.rotate_z(360.0 * k / 7);
        frond.translate(top);
        m.append(frond);
    }
    Mesh crown = sphere(16, 10, 6);
    crown.translate(top);
    m.append(crown);
    return m;
}

Mesh sakura() {
    Mesh m = cylinder(14, 0, 150, 10);
    const V3 blobs[] = {{0, 0, 200}, {60, 10, 180}, {-55, -10, 185}, {10, 50, 230}, {-10, -45, 240}, {0, 0, 280}};
    for (const V3& b : blobs) {
        Mesh s = sphere(65, 12, 8);
        s.translate(b);
        m.append(s);
    }
    return m;
}

Mesh cactus_part() {
    // An arm: out along +x from the trunk, then up.
    Mesh out = cylinder(12, 0, 40, 10);
    out.rotate_y(90);
    Mesh up = cylinder(12, 0, 60, 10);
    up.translate({40, 0, 0});
    Mesh tip = sphere(12, 10, 6);
    tip.translate({40, 0, 60});
    out.append(up);
    out.append(tip);
    return out;
}

Mesh column() {
    return lathe({{0, 0}, {45, 0}, {45, 16}, {32, 22}, {30, 230}, {42, 240}, {48, 250}, {48, 262}, {0, 262}}, 16, false);
}

Mesh dolphin(bool vertical) {
    // The body a stretched sphere along x with the nose toward +x, a fin on top, a tail.
    Mesh m = sphere(20, 14, 10);
    m.scale({3.2, 1, 1});
    Mesh nose = cone(6, 0, 24, 8);
    nose.rotate_y(90);
    nose.translate({58, 0, -2});
    Mesh fin = prism({{-14, -2}, {10, -2}, {10, 2}, {-14, 2}}, 0, 30);
    fin.translate({-5, 0, 15});
    Mesh tail = prism({{0, -30}, {18, 0}, {0, 30}, {-6, 0}}, -3, 3);
    tail.translate({-78, 0, 0});
    m.append(nose);
    m.append(fin);
    m.append(tail);
    if (vertical) m.rotate_y(-90);  // nose up
    return m;
}

Mesh snowman_part(int part) {
    switch (part) {
        case 0: {
            Mesh h = sphere(26, 14, 10);
            h.translate({0, 0, 172});
            Mesh nose = cone(5, 0, 22, 8);
            nose.rotate_x(90);  // toward -y, the camera
            nose.translate({0, -24, 172});
            h.append(nose);
            return h;
        }
        case 1: {
            Mesh b = sphere(48, 16, 12);
            b.translate({0, 0, 48});
            Mesh c = sphere(36, 16, 10);
            c.translate({0, 0, 118});
            b.append(c);
            return b;
        }
        case 2: {
            Mesh s = torus(28, 7, 16, 8);
            s.translate({0, 0, 148});
            Mesh tail = box({18, -30, 110}, {30, -22, 146});
            s.append(tail);
            return s;
        }
        default: {
            Mesh l = box({-90, -3, 128}, {-34, 3, 134});
            l.append(box({34, -3, 128}, {90, 3, 134}));
            return l;
        }
    }
}

// --- the lab ---
Mesh lab_walls() {
    Mesh m = box({-400, -100, 0}, {400, 600, 420});
    m.flip();  // seen from inside the room
    return m;
}

Mesh lab_table() {
    Mesh m = box({-180, 120, 70}, {180, 300, 82});
    for (double x : {-160.0, 150.0})
        for (double y : {135.0, 275.0}) m.append(box({x, y, 0}, {x + 10, y + 10, 70}));
    return m;
}

Mesh rat_wheel() {
    Mesh m = torus(50, 4, 24, 6);
    Mesh back = torus(50, 4, 24, 6);
    back.translate({0, 0, 30});
    m.append(back);
    for (int k = 0; k < 12; ++k) {
        Mesh rung = cylinder(2, 0, 30, 6);
        rung.translate({50 * std::cos(2 * PI * k / 12), 50 * std::sin(2 * PI * k / 12), 0});
        m.append(rung);
    }
    m.rotate_x(90);  // the wheel's axis along y
    m.translate({0, 15, 140});
    return m;
}

Mesh rat_holder() {
    Mesh m = box({-40, 0, 82}, {40, 40, 90});
    m.append(box({-4, 14, 90}, {4, 22, 140}));
    return m;
}

Mesh rat() {
    Mesh m = sphere(14, 12, 8);
    m.scale({1.6, 1, 1});
    m.translate({0, 0, 104});
    for (double x : {14.0, 20.0}) {
        Mesh ear = sphere(5, 8, 6);
        ear.translate({x, x == 14 ? -8.0 : 8.0, 116});
        m.append(ear);
    }
    Mesh tail = cylinder(1.5, 0, 30, 6);
    tail.rotate_y(-100);
    tail.translate({-20, 0, 100});
    m.append(tail);
    return m;
}

Mesh lab_screen() {
    Mesh m = box({-110, 290, 160}, {110, 310, 300});
    m.append(box({-100, 286, 170}, {100, 290, 290}));
    return m;
}

Mesh lab_screen_holder() {
    Mesh m = box({-10, 300, 82}, {10, 320, 160});
    m.append(box({-50, 280, 82}, {50, 340, 90}));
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
    out.push_back({"icicle.vxb", [] {
                       Mesh m = cone(26, 0, 150, 10);
                       Mesh a = cone(16, 0, 90, 8);
                       a.translate({24, 10, 0});
                       Mesh b = cone(14, 0, 70, 8);
                       b.translate({-22, -8, 0});
                       m.append(a);
                       m.append(b);
                       return m;
                   }});
    out.push_back({"starSky.vxb", [] { return inward_dome(15000, 32, 12); }});
    out.push_back({"moon.vxb", [] { return sphere(40, 16, 10); }});
    out.push_back({"moonHighpoly.vxb", [] { return sphere(40, 40, 24); }});
    out.push_back({"pine.vxb", tree_pine});
    out.push_back({"palm.vxb", palm});
    out.push_back({"sakura.vxb", sakura});
    out.push_back({"cactus.vxb", [] {
                       Mesh m = cylinder(24, 0, 220, 12, true);
                       Mesh top = sphere(24, 12, 6);
                       top.translate({0, 0, 220});
                       m.append(top);
                       return m;
                   }});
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
