#pragma once
// The HUD pictures inside the scene: the hit-point rings of the allies (with the hero's
// fire-rate and adrenaline rings) and of the boss, drawn into small surfaces only when asked;
// the brainform halo mesh; and the spinning golden corn.

#include "core/ui_state.hpp"

#include <string>
#include <vector>

struct AllyRing {
    double hp = 0, hpmax = 0;
    double bonus = 0;       // extra white segments (the previewed pot's hit points)
    bool hero = false;      // adds the fire-rate and adrenaline rings
    double firerate = 0;
    double acharges = 0, adrenaline = 0;
    bool intro = false;     // the intro level: the hit-point ring stays empty
};

// Redraws an ally's ring picture into surf (256 x 128, made again when missing).
void redraw_ally_ring(double& surf, const AllyRing& ring);
// Redraws a boss's ring picture into surf (512 x 256, made again when missing).
void redraw_boss_ring(double& surf, double hp, double maxhp, double hpscale, double level);
// redraw_hp and redraw_boss_hp as the scripts run them: in the ally's or the boss's scope.
void redraw_hp(rt::Instance& ally, double hero, double bonus);
void redraw_boss_hp(rt::Instance& boss);

// The brainform halo: two half-rings of quads covering 180 x charge degrees each. Vertices
// of the textured-colour format (x, y, z, u, v, colour).
struct HaloVertex {
    float x, y, z, u, v;
};
std::vector<HaloVertex> brainform_halo_mesh(double charge);
// Draws the halo as a character inside a 3D pass; the mesh is rebuilt only while
// oAlphaDraw.brainformVbuffRebuild is set, which the draw then clears.
void draw_brainform_loading(rt::Instance& body, double charge, double scale);
int brainform_halo_buffer();  // the stored mesh's vertex buffer (-1 before the first draw)
// A halo mesh of its own at a charge, freeing the buffer it replaces (-1: none); its buffer.
int build_brainform_halo(double charge, int buffer);
// Draws a halo mesh on a body's head, turned by dir degrees about its axis, at a scale.
void draw_brainform_halo(rt::Instance& body, int buffer, double dir, double scale);

// The golden corn spinning at one degree per real tick into ui.cornsurf (64 x 64).
void redraw_corn(oUIState& ui);
