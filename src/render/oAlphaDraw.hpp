#pragma once
// The transparent pass: the third pass of the 3D scene. Gauges beside the characters, the
// damage numbers and the particle store, snow, then additively bullet glows, jet flames and
// sparks, beams and effects; after 3D drawing ends, the screen flares. It also ages the
// bullet flashes, spawns the heal and fire-rate particles and widens the beams by 1.5.

#include "core/kinds.hpp"

#include <array>
#include <vector>

struct oAlphaDraw : rt::Instance {
    static constexpr KindId kind = KindId::oAlphaDraw;

    double heroUiScale = 0;   // the hero's charge-icon scale this frame, 0 while it is dead
    double snowAlpha = 1;     // level 50's snow fade
    std::array<int, 2> chargeVbuff{-1, -1};       // cached clock-wipe meshes (shield, laser)
    std::array<double, 2> chargeVbuffLast{0, 0};  // fill in eighths each mesh was built for
    int brainformVbuff = -1;
    double brainformVbuffRebuild = 1;  // the halo is missing at creation, so it is built first
    int uni_jet_up = -1, uni_jet_down = -1;
    int uni_shield_color = -1, uni_shield_campos = -1;
    int uni_falloff_color = -1, uni_falloff_campos = -1;
    int uni_bonus_alpha = -1, uni_bonus_size = -1;
    int charge_builds = 0;    // wipe meshes built so far (a steady icon builds none)

    void create() override;   // the particle store emptied, the shader handles looked up once
    void destroy() override;  // frees the cached meshes
    void step() override;     // level 50: the snow follows the spawn budget
    void draw() override;     // the pass, in its fixed order
};

// Runs as a body with a running shield: the bubble, its glow and two spinning rings.
void draw_shield(rt::Instance& body);
// Runs as the hero: the shield and laser charge icons with their clock wipes.
void draw_charges(double shieldFill, double laserFill, double scale);
// Runs as the instance the hero's laser hits, after 3D drawing has ended.
void draw_laser_flare(double y, double R);
// Runs as oAlphaDraw: world 4's falling snow planes.
void draw_snow(oAlphaDraw& self);

// The adrenaline arc's angles (degrees) of the pairs of a charge c in slot a.
std::vector<double> adrenaline_arc_angles(double c, double a);
// The wipe mesh's triangles for a fill of f eighths, as (centre, P_i, end) point triples in
// the icon's own plane (before the icon's x offset).
struct WipeTriangle { double x1, y1, x2, y2; };
std::vector<WipeTriangle> charge_wipe_triangles(double f);
