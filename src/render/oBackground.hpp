#pragma once
// The world backdrop: the day clock and the colours of the frame (its step), and the
// backdrop pass that paints the sky and the floor and sets up 3D drawing (its draw).

#include "core/kinds.hpp"
#include "core/world_looks.hpp"

#include <array>

constexpr int COLOR_ROWS = WORLD_COUNT * 4;  // world x 4 day phases
enum ColorColumn { COL_AMBIENT, COL_SKY, COL_BACK, COL_FOG, COL_FLOOR, COL_TERRAIN, COLOR_COLUMNS };
using ColorRow = std::array<int, COLOR_COLUMNS>;

// A floor layer of a world: the script and when it runs (1 right after the floor, 0 after
// the floor glow and shadows).
enum class FloorLayer { none, usa, tokyo, ice_tunnel };
struct BeforeEffect {
    FloorLayer script;
    int when;
};

struct oBackground : rt::Instance {
    static constexpr KindId kind = KindId::oBackground;

    double time = 2.7;                // day clock 0 <= time < 4; the whole part is the phase
    double localTime = 42.7;          // free-running part of the clock
    double stime = 0;                 // carousel part of the clock
    double colorsPause = 0;           // 2, 1, 0 between recomputations; 0 forces one
    std::array<ColorRow, COLOR_ROWS> colors{};
    int fcol = 0xFFFFFF, mcol = 0xFFFFFF;  // floor and side-terrain colours of the frame
    int darkacol = 0;                 // floor shadow colour
    double salpha = 0.6;              // floor shadow strength
    int labSkylight = 0xFFF4ED, labAmbient = 0xA8835E;
    static constexpr std::array<int, WORLD_COUNT> fsprite{64, 62, 61, 63, 62, 64};
    static constexpr std::array<double, WORLD_COUNT> fscale{0.390625, 0.1953125, 0.390625, 0.78125, 0.1953125, 0.390625};
    static constexpr std::array<double, WORLD_COUNT> worldfalpha{1, 1, 1, 0.25, 1, 1};
    static constexpr std::array<BeforeEffect, WORLD_COUNT> before_effect{{
        {FloorLayer::none, -1}, {FloorLayer::usa, 1}, {FloorLayer::tokyo, 0},
        {FloorLayer::ice_tunnel, 1}, {FloorLayer::none, -1}, {FloorLayer::none, -1}}};
    static constexpr std::array<int, WORLD_COUNT> sunSprite{0, 1, 1, 0, 0, 0};
    static constexpr std::array<int, WORLD_COUNT> sunFlareColor{0x2200FF, 0x7FF8FF, 0x7FF8FF, -1, 0x2200FF, 0x2200FF};
    double fwidth = 256;              // pixel width of the world's floor sprite
    double ffy = 0, tunnely = 0, flashFactor = 0;
    double eqt = 0, eqy = 3000;
    double xedge = 0;                 // half-width unit of the skyline
    int floorVbuff = -1, equalVbuff = -1;
    int real_light_surf = -1, real_shadow_surf = -1;
    double screenNoise = 0;
    double ww = 0, hh = 0, w = 0, h = 0;  // screen size and its halves

    void create() override;
    void step() override;  // day clock and frame colours; safe outside a frame
    void draw() override;  // the backdrop pass
};

// The screen size and its halves, and the skyline width that follows them.
void take_screen_size(oBackground& b, double w, double h);
// The bullet-glow scale of a bullet model slot (90, 92: 1; 91, 93, 94: 2; others 1).
double bulletSize(int model);

// Fills one row of the key colour table; terrain < 0 takes the floor colour.
void set_world_colors(oBackground& b, int world, int phase, int ambient, int sky, int back, int fog,
                      int floor, int terrain = -1);
// The fog and back colours of the carousel, into oController.
void update_world_colors(oBackground& b);
// The skyline's half-width unit for the current screen and aspect (the start camera at a
// field of view of 95).
double compute_xedge();
// The highest unlocked world: (saved level - 1) div 10.
int highest_world();
// The carousel position clamped to the worlds: oUI.worldroll, or the world without a menu.
double world_roll();
