// Actor models: the pots (lathe-turned bodies about 50 units tall, centred on the body's
// origin, open at the top) and their hats (modelled 55 units above the body, where they are
// drawn), enemies, bosses, pickups, bullets, jets and effects, and the 3D words.

#include "artgen/models.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;

double smooth_step(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A bowl-like body: the outer wall up the profile, over the rim and down the inner wall.
Mesh vessel(const std::vector<ProfilePoint>& outer, double wall, int segments, bool smooth = true) {
    std::vector<ProfilePoint> p = outer;
    const double floor_z = outer.front().z + wall;
    for (size_t k = outer.size() - 1; k >= 1; --k)
        p.push_back({std::max(0.0, outer[k].r - wall), std::max(outer[k].z, floor_z)});
    p.push_back({0, floor_z});
    return lathe(p, segments, smooth);
}

Mesh pyramid(double half, double z0, double z1, double top_half = 0) {
    Mesh m;
    const V3 b[4] = {{-half, -half, z0}, {half, -half, z0}, {half, half, z0}, {-half, half, z0}};
    if (top_half <= 0) {
        const V3 apex{0, 0, z1};
        for (int k = 0; k < 4; ++k) m.flat_tri(b[k], b[(k + 1) % 4], apex, {0, 1, 1, 1, 0.5, 0});
    } else {
        const V3 t[4] = {{-top_half, -top_half, z1}, {top_half, -top_half, z1}, {top_half, top_half, z1}, {-top_half, top_half, z1}};
        for (int k = 0; k < 4; ++k) m.quad(b[k], b[(k + 1) % 4], t[(k + 1) % 4], t[k]);
        m.quad(t[0], t[1], t[2], t[3]);
    }
    m.quad(b[3], b[2], b[1], b[0]);
    return m;
}

Mesh octahedron(double r) {
    Mesh m;
    const V3 ring[4] = {{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}};
    for (int k = 0; k < 4; ++k) {
        m.flat_tri(ring[k], ring[(k + 1) % 4], {0, 0, r});
        m.flat_tri(ring[(k + 1) % 4], ring[k], {0, 0, -r});
    }
    return m;
}

Mesh open_cylinder(double r, double z0, double z1, int segments) {
    Mesh m = cylinder(r, z0, z1, segments, false);
    m.two_sided();
    return m;
}

Mesh moved(Mesh m, V3 d) {
    m.translate(d);
    return m;
}

// --- pots and hats ---
// Parts of a pot that wear the outside of its texture (handles, tanks): the vessel's
// texture holds the outside in its lower half.
Mesh outside(Mesh m) {
    m.map_uv(0, 0.56, 1, 0.8);
    return m;
}

Mesh pot(bool second) {
    // The flower pot: a tapered clay body under a thick rolled lip; the second a glazed
    // bowl on a foot.
    Mesh m = second ? vessel({{0, -22}, {14, -22}, {15, -18}, {19, -15}, {24, 0}, {27, 14}, {30, 25}, {31, 27}}, 3, 32)
                    : vessel({{0, -22}, {19, -22}, {20, -20}, {25, 15}, {29, 16}, {29.5, 24}, {28, 25}}, 3, 32, false);
    if (second)
        for (int side = -1; side <= 1; side += 2)
            m.append(outside(tube({{side * 26.0, 0, 18}, {side * 34.0, 0, 14}, {side * 34.0, 0, 4}, {side * 24.0, 0, 2}},
                                  {3, 3, 3, 3}, 8)));
    return m;
}

Mesh pan() {
    Mesh m = vessel({{0, -22}, {24, -22}, {27, -20}, {31, -10}}, 2.5, 32);
    // The handle: a round grip on a flat neck, rising a little away from the pan.
    m.append(outside(tube({{29, 0, -13}, {44, 0, -14}}, {3, 3}, 8)));
    m.append(outside(tube({{44, 0, -14}, {60, 0, -13}, {80, 0, -10}}, {4.5, 5, 4.5}, 10)));
    return m;
}

Mesh toilet() {
    Mesh m = vessel({{0, -22}, {13, -22}, {15, -12}, {25, 2}, {27, 10}}, 3, 28);
    Mesh tank = box({-18, 20, -4}, {18, 30, 36});
    tank.append(box({-20, 18, 36}, {20, 32, 40}));  // its lid
    tank.append(moved(cylinder(3, 40, 43, 10), {8, 25, 0}));  // the flush button
    m.append(outside(tank));
    Mesh seat = moved(torus(23, 3.5, 28, 8), {0, 0, 11});
    seat.map_uv(0, 0.48, 1, 0.52);
    m.append(seat);
    return m;
}

Mesh melon_like(double r, double top_angle) {
    std::vector<ProfilePoint> outer;
    for (int k = 0; k <= 10; ++k) {
        const double a = -PI / 2 + (top_angle + PI / 2) * k / 10;
        outer.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return vessel(outer, 3, 24);
}

Mesh egg() {
    std::vector<ProfilePoint> outer;
    for (int k = 0; k <= 10; ++k) {
        // The shell is broken open low enough that the face above it shows whole: its rim
        // (points included) stays under the face, which starts 15 units above the centre.
        const double a = -PI / 2 + (PI * 0.35 + PI / 2) * k / 10;
        const double r = 22 * (1 - 0.15 * std::sin(a));
        outer.push_back({r * std::cos(a), -12 + 30 * std::sin(a) * (a > 0 ? 1.0 : 0.7)});
    }
    Mesh m = vessel(outer, 2.5, 40);
    // The hatched shell: its rim broken into zigzag points.
    m.displace([](V3 p) {
        const double t = std::fmod(9 * (std::atan2(p.y, p.x) + PI) / (2 * PI), 1.0), tri = 1 - 2 * std::abs(t - 0.5);
        return V3{0, 0, 5 * tri * smooth_step(6, 14, p.z)};
    });
    return m;
}

Mesh trashcan() {
    std::vector<ProfilePoint> outer = {{0, -22}, {20, -22}};
    for (int k = 0; k <= 6; ++k) outer.push_back({k % 2 ? 23.0 : 21.5, -20.0 + 7.0 * k});
    outer.push_back({25, 25});
    Mesh m = vessel(outer, 2.5, 32, false);
    for (int side = -1; side <= 1; side += 2)  // the carrying handles
        m.append(outside(tube({{side * 23.0, 0, 14}, {side * 29.0, 0, 16}, {side * 29.0, 0, 21}, {side * 24.0, 0, 22}},
                              {1.8, 1.8, 1.8, 1.8}, 6)));
    return m;
}

Mesh horse_head() {
    // The horse mask: the long head reaching toward the camera from the poll to the muzzle,
    // round cheeks, the neck down behind, pricked ears and a mane.
    Mesh m = tube({{0, 10, 22}, {0, -10, 10}, {0, -30, -4}, {0, -40, -10}}, {14, 13, 11, 9}, 16);
    m.append(moved(sphere(10.5, 14, 8), {0, -40, -11}));
    m.append(moved(sphere(15, 14, 10), {0, 4, 8}));
    m.append(tube({{0, 12, 18}, {0, 16, 0}, {0, 14, -20}}, {14, 15, 16}, 16));
    for (int side = -1; side <= 1; side += 2) {
        Mesh ear = cone(5, 0, 16, 8);
        ear.rotate_y(side * 12.0);
        m.append(moved(ear, {side * 8.0, 12, 30}));
        m.append(moved(sphere(2.5, 8, 5), {side * 11.0, -12, 14}));  // the eyes
    }
    Mesh mane = ribbon({{0, 6, 36}, {0, 16, 26}, {0, 22, 10}, {0, 24, -8}, {0, 22, -20}}, {4, 6, 6, 6, 5}, {1, 0, 0});
    m.append(mane);
    // Turned to show its profile to the camera (the muzzle to one side), which reads as a
    // horse's head where one seen end-on would not. The wearer's face sits on top, from 15
    // units above the body's centre: the whole horse stays under it.
    m.rotate_z(90);
    m.translate({0, 0, -22});
    return m;
}

Mesh melon_hat() {
    std::vector<ProfilePoint> p;
    // The cap cut off the melon, floating just over the body's rim.
    for (int k = 0; k <= 8; ++k) {
        const double a = 2 * PI / 9 + (PI / 2 - 2 * PI / 9) * k / 8;
        p.push_back({27 * std::cos(a), -45 + 27 * std::sin(a)});
    }
    p.insert(p.begin(), {0, p.front().z});
    return lathe(p, 24);
}

Mesh umbrella() {
    // A cocktail parasol: a pole, a canopy of eight panels scalloped between its ribs, a knob.
    Mesh m = cylinder(1.5, -30, 14, 6);
    Mesh canopy = lathe({{0, 5}, {36, 4}, {30, 9}, {18, 15}, {0, 19}}, 48);
    canopy.displace([](V3 p) {
        const double r = std::hypot(p.x, p.y);
        return V3{0, 0, 3.5 * (1 - std::abs(std::cos(4 * std::atan2(p.y, p.x)))) * r / 36};
    });
    m.append(canopy);
    m.append(moved(sphere(3, 8, 5), {0, 0, 19}));
    return m;
}

// --- enemies and bosses ---
// The part of the pizza's texture that holds its crust (see sprites_materials.cpp).
constexpr double PIZZA_CRUST = 0.14;

Mesh pizza() {
    Mesh m = prism({{0, -40}, {30, 30}, {-30, 30}}, -4, 4);  // the tip points at the camera
    // The rolled crust along the back, thicker in the middle and a little bumpy.
    std::vector<V3> path;
    std::vector<double> radii;
    for (int k = 0; k <= 12; ++k) {
        const double t = k / 12.0;
        path.push_back({-32 + 64 * t, 30 + 3 * std::sin(PI * t), 0.5});
        radii.push_back(4.5 + 2.5 * std::sin(PI * t) + 0.6 * std::cos(9 * PI * t));
    }
    Mesh crust = tube(path, radii, 10);
    crust.map_uv(0, 0, 1, PIZZA_CRUST);
    m.append(crust);
    return m;
}

Mesh melon_enemy() {
    Mesh m = sphere(34, 20, 12);
    m.scale({1, 1.15, 0.85});
    // A rotary gun of three barrels round a hub, pointing along -y.
    Mesh gun = cylinder(9, 0, 12, 16);
    for (int k = 0; k < 3; ++k) gun.append(moved(cylinder(3, 0, 34, 10), {5 * std::cos(2 * PI * k / 3), 5 * std::sin(2 * PI * k / 3), 0}));
    gun.append(moved(torus(7.5, 1.6, 16, 6), {0, 0, 30}));
    gun.rotate_x(90);
    m.append(moved(gun, {0, -30, 0}));
    // The stalk on top.
    m.append(tube({{0, 0, 28}, {2, 0, 33}, {5, 0, 35}}, {2.2, 2, 1.6}, 6));
    return m;
}

Mesh foot() {
    // A bare leg: the shin over a heel, the foot reaching toward the camera, five toes.
    Mesh m = tube({{0, 4, 16}, {0, 4, 50}, {0, 2, 90}}, {13, 12, 15}, 16);
    Mesh sole = sphere(1, 20, 12);
    sole.scale({17, 30, 11});
    m.append(moved(sole, {0, -16, 11}));
    m.append(moved(sphere(13, 14, 10), {0, 4, 12}));
    for (int k = 0; k < 5; ++k) {
        const double r = k == 0 ? 6.5 : 5 - 0.4 * k, x = k == 0 ? -11.0 : -3.5 + 5.2 * (k - 1);
        Mesh toe = sphere(r, 10, 6);
        toe.scale({1, 1.2, 0.85});
        m.append(moved(toe, {x, -44 + 1.5 * k, 8}));
    }
    return m;
}

// The corn's texture holds the kernels above this fraction of its height, the husk below.
constexpr double HUSK_SPLIT = 0.8;

// A cob along z from 0 to length: rounded ends, kernels as a bumpy surface.
Mesh corn_cob(double length, double r, bool husk_part = true) {
    std::vector<ProfilePoint> p = {{0, 0}};
    for (int k = 0; k <= 12; ++k) {
        const double t = k / 12.0;
        p.push_back({r * (0.75 + 0.25 * std::sin(PI * t)) * (1 - 0.45 * t) * (k == 0 ? 0.7 : 1), length * t});
    }
    p.push_back({r * 0.3, length * 1.02});
    p.push_back({0, length * 1.03});
    Mesh m = lathe(p, 20);
    m.displace([=](V3 q) {
        const double rr = std::hypot(q.x, q.y);
        if (rr < 1) return V3{};
        const double k = 0.05 * r * std::abs(std::cos(5 * std::atan2(q.y, q.x))) * std::abs(std::sin(q.z / length * 14 * PI)) / rr;
        return V3{q.x * k, q.y * k, 0};
    });
    if (husk_part) m.map_uv(0, 0, 1, HUSK_SPLIT);
    return m;
}

// Husk leaves round the foot of a cob (at the origin, along +z), curling outward.
Mesh husk(double r, double length, int leaves) {
    Mesh m;
    for (int k = 0; k < leaves; ++k) {
        const double a = 2 * PI * k / leaves;
        const V3 out{std::cos(a), std::sin(a), 0};
        std::vector<V3> path;
        for (int j = 0; j <= 6; ++j) {
            const double t = j / 6.0;
            path.push_back(out * (r * (0.8 + 0.6 * t * t)) + V3{0, 0, length * t});
        }
        m.append(ribbon(path, {r * 0.5, r * 0.6, r * 0.6, r * 0.5, r * 0.4, r * 0.25, 0.5}, out));
    }
    m.map_uv(0, HUSK_SPLIT, 1, 1);
    return m;
}

Mesh enemy_corn() {
    Mesh m = moved(corn_cob(80, 17), {0, 0, -22});
    m.append(moved(husk(14, 40, 4), {0, 0, -22}));
    return m;
}

Mesh laser_rotor() {
    // The flying eye's rotor: a hub on a mast with four twisted blades.
    Mesh m = moved(cylinder(3, 0, 10, 8), {0, 0, 38});
    m.append(moved(cylinder(6, 0, 4, 12), {0, 0, 46}));
    for (int k = 0; k < 4; ++k) {
        Mesh blade = ribbon({{6, 0, 0}, {22, 0, 0.5}, {38, 0, 1}}, {3, 6, 4}, {0, 0.25, 1});
        blade.rotate_z(90.0 * k);
        m.append(moved(blade, {0, 0, 48}));
    }
    return m;
}

Mesh pigeon_body() {
    // Drawn 110 units above the boss's feet, facing -y. A plump breast pushed forward, the
    // neck rising from it to a small round head far out in front, where the eyes are set
    // (about 148 forward and 104 up), and the beak under them; the fanned tail behind.
    Mesh m = sphere(1, 20, 14);
    m.scale({44, 72, 42});
    m.translate({0, -32, 0});
    m.append(tube({{0, -68, 14}, {0, -98, 46}, {0, -118, 74}, {0, -128, 88}}, {36, 28, 21, 17}, 18));  // the neck
    m.append(moved(sphere(19, 16, 12), {0, -133, 97}));  // the head
    Mesh beak = cone(6, 0, 17, 10);
    beak.rotate_x(90);
    beak.rotate_x(12);  // dipping a little
    m.append(moved(beak, {0, -150, 95}));
    m.append(ribbon({{0, 36, 6}, {0, 66, 14}, {0, 96, 20}}, {16, 24, 30}, {0, 0, 1}));  // the tail
    return m;
}

Mesh pigeon_wing() {
    // A wing reaching out along +x: the covert feathers over the root, then long flight
    // feathers fanning along the trailing edge, the longest at the tip.
    Mesh m = prism({{0, -18}, {80, -8}, {92, 10}, {0, 25}}, -2, 2);
    for (int k = 0; k < 7; ++k) {
        const double x = 14 + 13.0 * k, len = 26 + 5.0 * k, w = 6;
        Mesh f = prism({{-w, 0}, {w, 0}, {w * 0.7, -len}, {0, -len - 6}, {-w * 0.7, -len}}, -1.2, 1.2);
        f.rotate_z(-8.0 * k);
        m.append(moved(f, {x, -8 + 1.0 * k, 0.2 * k}));
    }
    return m;
}

Mesh pigeon_leg() {
    Mesh m = cylinder(3, -60, 0, 6);
    for (int k = -1; k <= 1; ++k) {
        Mesh toe = cylinder(2, 0, 14, 6);
        toe.rotate_x(90);
        toe.rotate_z(25.0 * k);
        m.append(moved(toe, {0, 0, -60}));
    }
    return m;
}

Mesh glasses() {
    // The 3D glasses, hinged at their arms' ends behind the pigeon's eyes: the frame sits 37
    // units in front of the hinge and 11.5 above it, a red and a cyan lens (the texture's two
    // halves) over the two eyes, the arms running back along the sides of the head.
    constexpr double Y = -37, Z = 11.5;
    Mesh m;
    for (double x : {-21.0, 1.0}) {
        Mesh rim = box({x, Y - 1.5, Z - 8}, {x + 20, Y + 1.5, Z - 6});
        rim.append(box({x, Y - 1.5, Z + 6}, {x + 20, Y + 1.5, Z + 8}));
        rim.append(box({x, Y - 1.5, Z - 8}, {x + 2, Y + 1.5, Z + 8}));
        rim.append(box({x + 18, Y - 1.5, Z - 8}, {x + 20, Y + 1.5, Z + 8}));
        rim.map_uv(0, 0, 1, 0.04);
        m.append(rim);
        Mesh lens = box({x + 2, Y - 0.5, Z - 6}, {x + 18, Y + 0.5, Z + 6});
        if (x < 0) lens.map_uv(0.1, 0.15, 0.45, 0.85);
        else lens.map_uv(0.55, 0.15, 0.9, 0.85);
        m.append(lens);
    }
    Mesh arms = box({-2, Y - 1.5, Z + 3}, {2, Y + 1.5, Z + 6});  // the bridge
    for (int side = -1; side <= 1; side += 2)
        arms.append(box({side > 0 ? 21.0 : -23.0, Y, Z + 4}, {side > 0 ? 23.0 : -21.0, 0, Z + 6}));
    arms.map_uv(0, 0, 1, 0.04);
    m.append(arms);
    return m;
}

Mesh syringe() {
    Mesh m = cylinder(6, -25, 25, 12);
    m.append(cone(2, 25, 45, 6));
    m.append(cylinder(2, -40, -25, 6));
    m.append(cylinder(10, -42, -40, 12));
    m.rotate_y(90);  // lying along x
    return m;
}

Mesh magnet() {
    // A horseshoe magnet: a thick red U, its two poles capped in steel (the texture's bottom
    // band).
    std::vector<V3> path;
    for (int k = 0; k <= 12; ++k) {
        const double a = PI * k / 12;
        path.push_back({-18 * std::cos(a), 0, 14 + 14 * std::sin(a)});
    }
    path.insert(path.begin(), {-18, 0, -14});
    path.push_back({18, 0, -14});
    Mesh m = tube(path, std::vector<double>(path.size(), 7), 12);
    m.map_uv(0, 0, 1, 0.7);
    for (double x : {-18.0, 18.0}) {
        Mesh pole = cylinder(7.3, -26, -14, 12);
        pole.map_uv(0, 0.8, 1, 1);
        m.append(moved(pole, {x, 0, 0}));
    }
    return m;
}

Mesh bitard() {
    // A little toy figure: a rounded body, a big round head, arms and legs.
    Mesh m = lathe({{0, 16}, {14, 18}, {17, 30}, {16, 44}, {10, 50}, {0, 51}}, 20);
    m.append(moved(sphere(16, 18, 12), {0, 0, 66}));
    for (int side = -1; side <= 1; side += 2) {
        m.append(tube({{side * 14.0, 0, 44}, {side * 24.0, 0, 36}, {side * 30.0, -2, 24}}, {4.5, 4, 4}, 10));
        m.append(moved(sphere(5, 10, 6), {side * 30.0, -2, 22}));
        m.append(tube({{side * 7.0, 0, 20}, {side * 8.0, 0, 8}, {side * 8.0, -2, 2}}, {5.5, 5, 5}, 10));
        Mesh shoe = sphere(6, 10, 6);
        shoe.scale({1, 1.5, 0.6});
        m.append(moved(shoe, {side * 8.0, -4, 2}));
    }
    return m;
}

Mesh brain() {
    Mesh m;
    for (double x : {-11.0, 11.0}) {
        Mesh h = sphere(20, 16, 10);
        h.scale({0.85, 1.3, 0.8});
        m.append(moved(h, {x, 0, 0}));
    }
    m.append(cylinder(5, -26, -10, 8));
    return m;
}

Mesh hand() {
    // An open hand, fingers up: a rounded palm, four jointed fingers of different lengths
    // bending a little forward, and the thumb out to the side.
    Mesh m = sphere(1, 16, 10);
    m.scale({15, 6, 15});
    m.translate({0, 0, 13});
    const double LEN[4] = {15, 19, 20, 17};
    for (int k = 0; k < 4; ++k) {
        const double x = -10.5 + 7.0 * k, l = LEN[k];
        m.append(tube({{x, 0, 22}, {x, -0.5, 22 + l * 0.5}, {x, -2, 22 + l}}, {3.4, 3.1, 2.8}, 10));
        m.append(moved(sphere(2.8, 8, 5), {x, -2, 22 + l}));
    }
    m.append(tube({{-12, 0, 10}, {-20, -2, 16}, {-25, -4, 24}}, {4, 3.5, 3}, 10));
    m.append(moved(sphere(3, 8, 5), {-25, -4, 24}));
    m.append(tube({{0, 0, 0}, {0, 0, 6}}, {9, 11}, 14));  // the wrist
    return m;
}

Mesh bullet(double r, double stretch) {
    Mesh m = sphere(r, 10, 6);
    m.scale({1, stretch, 1});
    return m;
}

Mesh corn_missile() {
    Mesh m = moved(corn_cob(40, 8), {0, 0, -20});
    m.append(moved(husk(6.5, 16, 3), {0, 0, -20}));
    m.rotate_x(-90);  // the tip toward +y, away from the camera
    return m;
}

Mesh banana() {
    // The banana gun: a banana lying along y, its stalk the muzzle (toward +y), a grip
    // of peel hanging under it where the hand holds it.
    std::vector<V3> path;
    std::vector<double> radii;
    for (int k = 0; k <= 16; ++k) {
        const double t = k / 16.0, a = -0.6 + 1.2 * t;
        path.push_back({0, 40 * std::sin(a), 12 * std::cos(a) - 10});
        radii.push_back(1.5 + 5.5 * std::pow(std::sin(PI * t), 0.7));
    }
    Mesh m = tube(path, radii, 10);
    const V3 tip = path.back(), dir = normalized(path.back() - path[15]);
    m.append(tube({tip, tip + dir * 5, tip + dir * 9}, {1.8, 1.6, 1.6}, 6));  // the stalk
    Mesh grip = tube({{0, -6, -1}, {0, -9, -8}, {0, -11, -15}}, {2.6, 2.4, 2.6}, 8);
    grip.map_uv(0, 0.92, 1, 1);
    m.append(grip);
    Mesh trigger = tube({{0, -2, -2}, {0, -1, -6}, {0, -3, -8}}, {0.9, 0.9, 0.9}, 6);
    trigger.map_uv(0, 0.92, 1, 1);
    m.append(trigger);
    return m;
}

Mesh standing_quad(double half) {
    Mesh m = plane(-half, -half, half, half, 0, 1, 1);
    m.rotate_x(90);
    m.two_sided();
    return m;
}

Mesh jet_cross() {
    Mesh a = plane(-12, -50, 12, 0, 0, 1, 1);
    a.rotate_x(90);  // in the x-z plane, reaching down to -50
    a.two_sided();
    Mesh b = a;
    b.rotate_z(90);
    a.append(b);
    return a;
}

}  // namespace

void add_actor_models(std::vector<ModelFile>& out) {
    out.push_back({"Pots/pot.vxb", [] { return pot(false); }});
    out.push_back({"Pots/pot2.vxb", [] { return pot(true); }});
    out.push_back({"Pots/pan.vxb", pan});
    out.push_back({"Pots/bin.vxb", [] { return vessel({{0, -22}, {19, -22}, {26, 27}}, 2.5, 8, false); }});
    out.push_back({"Pots/toilet.vxb", toilet});
    out.push_back({"Pots/melon.vxb", [] { return melon_like(27, PI / 3); }});
    out.push_back({"Pots/coconut.vxb", [] { return melon_like(25, PI / 4); }});
    out.push_back({"Pots/dinoEgg.vxb", egg});
    out.push_back({"Pots/trashcan.vxb", trashcan});
    out.push_back({"Pots/horseHat.vxb", horse_head});
    out.push_back({"Pots/Hats/melonhat.vxb", melon_hat});
    out.push_back({"Pots/Hats/coconutUmbrella.vxb", umbrella});

    out.push_back({"enemyPizza.vxb", pizza});
    out.push_back({"enemyMelon.vxb", melon_enemy});
    out.push_back({"enemyFoot.vxb", foot});
    out.push_back({"enemyCorn.vxb", enemy_corn});
    out.push_back({"box.vxb", [] {
                       Mesh m = box({-25, -25, -25}, {25, 25, 25});
                       m.append(box({-27, -27, 25}, {27, 27, 30}));
                       return m;
                   }});
    out.push_back({"enemyLaserEye.vxb", [] { return sphere(30, 24, 16); }});
    out.push_back({"enemyLaserRing.vxb", [] {
                       Mesh m = torus(44, 4, 32, 8);
                       m.rotate_x(90);  // the ring faces the camera
                       return m;
                   }});
    out.push_back({"enemyLaserRotor.vxb", laser_rotor});
    // The pyramid's eye is set 40 units in front of its centre and 44 up: big enough to bulge
    // out of the pyramid's front face there, its lower part hidden in the plinth.
    out.push_back({"bosseye.vxb", [] { return sphere(52, 32, 20); }});
    out.push_back({"pyraheadUp.vxb", [] { return pyramid(22, 0, 30); }});
    out.push_back({"pyrahead.vxb", [] { return pyramid(28, -22, 0, 22); }});
    out.push_back({"pyraboss.vxb", [] {
                       Mesh m = pyramid(95, 0, 200);
                       m.append(pyramid(103, -12, 0, 95));
                       return m;
                   }});
    out.push_back({"pigeonBody.vxb", pigeon_body});
    out.push_back({"pigeonEye.vxb", [] { return sphere(7, 10, 6); }});
    out.push_back({"pigeonLeg.vxb", pigeon_leg});
    out.push_back({"pigeonWing.vxb", pigeon_wing});
    out.push_back({"glasses3d.vxb", glasses});

    out.push_back({"corn.vxb", corn_missile});
    out.push_back({"banana.vxb", banana});
    out.push_back({"shinyCorn.vxn", [] { return corn_cob(90, 20, false); }});
    out.push_back({"epinephrine.vxb", syringe});
    out.push_back({"magnet.vxb", magnet});
    out.push_back({"bitard.vxb", bitard});
    out.push_back({"brain.vxn", brain});
    out.push_back({"hand.vxb", hand});
    out.push_back({"bulletSmall.vxb", [] { return bullet(3, 2.5); }});
    out.push_back({"bulletBig.vxb", [] { return bullet(5.5, 2.2); }});

    out.push_back({"jet.vxb", [] { return cone(12, 0, -60, 16, false); }});
    out.push_back({"flameBall.vxb", [] { return sphere(16, 14, 10); }});
    out.push_back({"sparksCylinder.vxb", [] { return open_cylinder(14, -70, 0, 14); }});
    out.push_back({"jetcross.vxb", jet_cross});
    out.push_back({"bonusIcon.vxb", [] { return standing_quad(22); }});
    out.push_back({"bonusParticle.vxb", [] { return octahedron(6); }});
    out.push_back({"flatRing.vxb", [] { return torus(40, 3, 32, 6); }});
    out.push_back({"effectCylinder.vxb", [] { return open_cylinder(40, 0, 160, 24); }});
    out.push_back({"laserModel.vxb", [] {
                       Mesh m = open_cylinder(6, 0, 1000, 12);
                       m.rotate_x(90);  // from 0 along -y to -1000
                       return m;
                   }});

    out.push_back({"cornedText.vxb", [] { return bar_text("CORNED", 3, 3); }});
    out.push_back({"cornedTextRus.vxb", [] { return bar_text("\u041A\u0423\u041A\u0423\u0420\u0423\u0417\u0410", 3, 3); }});
    out.push_back({"vtext_unreal.vxb", [] { return bar_text("UNREAL", 3, 3); }});
    out.push_back({"brvText.vxb", [] { return bar_text("BREVONIA", 10, 10); }});
}

}  // namespace artgen
