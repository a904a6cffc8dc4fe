/*
 * Runs the day clock and turns a table of key colours into the colours of the frame. Creation
 * fills the table, starts the clock and measures the skyline; each step then follows the screen
 * size, advances the clock and either recomputes the colours or counts down a pause. Results go to
 * the globals, the backdrop's own fields and, for fog and back colour, the controller. Those two
 * are rebuilt from the table before tints are applied, so tints from an earlier step do not carry
 * over.
 */
#include "render/oBackground.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/input/input.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int KEY_NUMPAD5 = 101;
// Also replaces the table's fog for worlds above the highest unlocked one.
constexpr int GREY_FOG = 0x808080;

struct KeyRow {
    int world, phase, ambient, sky, back, fog, floor, terrain;
};
// The key colours of each world at each day phase (row world x 4 + phase).
constexpr KeyRow KEY_COLOURS[COLOR_ROWS] = {
    {0, 0, 0xA40557, 0x181616, 0x70182F, 0xA302FF, 0x79013F, 0x1ED6FD},
    {0, 1, 0x4B2D4C, 0xFF9D9B, 0xF9ECCF, 0xFF05CD, 0xD5ABA6, 0xFFDA68},
    {0, 2, 0xB46AA3, 0xDB8FFF, 0xC375FF, 0xFFFC00, 0xFEFEFF, 0xF6FF05},
    {0, 3, 0x5E2558, 0x775F7C, 0x960186, 0xFE0072, 0xBB7BA1, 0x73FC05},
    {1, 0, 0x664600, 0xF71A25, 0xD33D02, 0x400106, 0x9F4F00, -1},
    {1, 1, 0x4C3400, 0xE2B171, 0xBFA340, 0x898A2A, 0x69899B, -1},
    {1, 2, 0x373737, 0xFFFFFF, 0xFE9D48, 0xCAE4FF, 0x4CA9FF, -1},
    {1, 3, 0x011037, 0x486AFF, 0x2293E1, 0x060172, 0x2549E6, -1},
    {2, 0, 0x541043, 0x4C0062, 0x771D18, 0x5908FF, 0xB24B07, -1},
    {2, 1, 0x373529, 0xFED47B, 0xFCFFB3, 0xFF8503, 0xFFEEA8, -1},
    {2, 2, 0x5D5168, 0xA89FFB, 0xE3B119, 0xFFFDFB, 0xD8C3FD, -1},
    {2, 3, 0x1D3873, 0x8945F9, 0xFB0596, 0x0492FF, 0xFD6FCD, -1},
    {3, 0, 0xE83A05, 0x576531, 0xFF1402, 0xF0FF04, 0xF5FD9F, 0xFFFFFF},
    {3, 1, 0xE83A05, 0x576531, 0xFF1402, 0xF0FF04, 0xF5FD9F, 0xFFFFFF},
    {3, 2, 0xE83A05, 0x576531, 0xFF1402, 0xF0FF04, 0xF5FD9F, 0xFFFFFF},
    {3, 3, 0xE83A05, 0x576531, 0xFF1402, 0xF0FF04, 0xF5FD9F, 0xFFFFFF},
    {4, 0, 0xA7601A, 0xF60D02, 0x8C281D, 0xCCFC0D, 0xDF5C0C, 0xFED203},
    {4, 1, 0xF6A341, 0xBB2313, 0xF8AF00, 0xF2FC4C, 0xFCBA46, 0xFEDE47},
    {4, 2, 0xDCD0AF, 0xFF2F34, 0xFACD52, 0xFFFFFD, 0xFFECD2, 0xFCEBD2},
    {4, 3, 0xAC3C7E, 0x69160D, 0xFF2A5C, 0xFA06EC, 0xFB5E83, 0xFF03D3},
    {5, 0, 0, 0, 0, GREY_FOG, 0, -1},
    {5, 1, 0, 0, 0, GREY_FOG, 0, -1},
    {5, 2, 0, 0, 0, GREY_FOG, 0, -1},
    {5, 3, 0, 0, 0, GREY_FOG, 0, -1},
};

// Falls back to the full count while worldsn is not set.
int worlds() { return global.worldsn > 0 ? global.worldsn : WORLD_COUNT; }
double frac(double v) { return v - std::floor(v); }
// Turns the fraction of a phase into a blend weight that is flat at both ends, so colours do not
// change pace abruptly at a key: 0 gives 0, 0.25 about 0.15 and 0.5 gives 0.5.
double ease(double time) { return 0.5 + 0.5 * std::sin((frac(time) - 0.5) * PI); }
int row1(int world, double time) { return world * 4 + static_cast<int>(std::floor(time)) % 4; }
// Phase 3 blends back into phase 0: at time 3.4 the rows are 3 and 4 % 4 = 0 of the world. Time
// must not be negative, since % would then give a negative row.
int row2(int world, double time) { return world * 4 + static_cast<int>(std::ceil(time)) % 4; }

// A key colour of a world at a time of day, blended between the two phases around it.
int day_colour(const oBackground& b, int world, double time, int column) {
    world = std::clamp(world, 0, WORLD_COUNT - 1);
    return merge_colour(b.colors[row1(world, time)][column], b.colors[row2(world, time)][column], ease(time));
}

// The same saturation and value with the hue turned by shift, weighed in by g.
int hue_cycled(int c, double shift, double g) {
    int turned = make_color_hsv_old(colour_get_hue(c) + shift, colour_get_saturation(c), colour_get_value(c));
    return merge_colour(c, turned, g);
}

// The day clock: one phase per 40 game seconds, one world step on the carousel per phase.
void advance_clock(oBackground& b, const oController* c) {
    if (input::key_held(KEY_NUMPAD5)) b.localTime += 0.05;
    bool run50 = c && c->level == 50 && c->play;
    // In a level 50 run the clock stops at 2: from 1.99 with FT 1 the next value would be 2.015,
    // so it is set to 2, and the same test holds it there. A run that starts past 2 goes round
    // through 0 first.
    if (run50 && b.time <= 2 && b.time + 0.025 * global.FT >= 2) {
        b.time = 2;
        return;
    }
    // Screenshot mode stops only the free-running part; the carousel part below still moves.
    if (!c || !c->scrshtMode) b.localTime += 0.025 * global.FT;
    double roll = std::clamp(world_roll(), 0.0, static_cast<double>(worlds() - 1));
    // Closes a tenth of the gap per unit of T, at most 0.2 a step: from 0 towards 3 the first step
    // at T = 1 is 0.2, not 0.3.
    b.stime += std::clamp((roll - b.stime) * 0.1 * global.T, -0.2, 0.2);
    // The second fmod lifts a negative sum into range: -0.5 becomes 3.5.
    b.time = std::fmod(std::fmod(b.localTime + b.stime, 4.0) + 4.0, 4.0);
}

// Red tint strength of a hit: full for 0.75 s after a heavy hit, a 1/6 s pulse after a light one.
double red_tint(const oController* c, const oHero* hero) {
    // Stays full while camdmg is at least 0.25, then fades in a line: 0.1 gives 0.4.
    if (c && c->camdmgLong) return std::min(4 * c->camdmg, 1.0);
    double d = hero ? hero->damaged : 0;
    return std::max(0.0, std::sin(4 * PI * d));
}

void recompute_colours(oBackground& b, oController* c, const oHero* hero, const oUIState* ui) {
    // Must come first: it writes fresh fog and back colours into the controller, which are read
    // below, tinted and written back.
    update_world_colors(b);
    const int w = global.world;
    const double t = b.time;
    global.acol = day_colour(b, w, t, COL_AMBIENT);
    global.skycol = day_colour(b, w, t, COL_SKY);
    b.fcol = day_colour(b, w, t, COL_FLOOR);
    b.mcol = day_colour(b, w, t, COL_TERRAIN);
    if (w > highest_world()) global.acol = global.skycol = b.fcol = b.mcol = 0;
    // Brighter ambient light weakens the floor shadow: 0.6 for black, 0.12 for white.
    b.salpha = (1 - colour_get_value(global.acol) / 255 * 0.8) * 0.6;
    b.darkacol = merge_colour(global.acol, 0, 0.5);

    int backcol = c ? to_int(c->backcol) : 0;
    int fogcol = c ? to_int(c->fogcol) : 0;
    if (hero && hero->brainform > 0) {
        double shift = 6 * global.GT, d = hero->brainformdur / 2;
        // The hue effect ramps in and out over half a unit at each end of the form. For a duration
        // of 8, d is 4; with 0.25 left g is 0.5, and with 4 left it is capped at 1.
        double g = std::min((d - std::abs(d - hero->brainform)) * 2, 1.0);
        for (int* col : {&global.acol, &global.skycol, &backcol, &fogcol, &b.fcol, &b.mcol})
            *col = hue_cycled(*col, shift, g);
    }
    if (ui && ui->pagef[3] > 0) {
        double f = ui->pagefc[3];
        global.skycol = merge_colour(global.skycol, b.labSkylight, f);
        b.fcol = merge_colour(b.fcol, b.labSkylight, f);
        global.acol = merge_colour(global.acol, b.labAmbient, f);
    }
    // Two steps count this down and the third recomputes.
    b.colorsPause = 2;

    // Music whitening and the hit's red, on recompute steps only, so they never build up.
    double m = global.mad * global.mad;
    global.acol = merge_colour(global.acol, gfx::WHITE, 0.25 * m);
    global.skycol = merge_colour(global.skycol, gfx::WHITE, 0.5 * m);
    // The fog colour is left out of both the whitening and the red.
    for (int* col : {&backcol, &b.fcol, &b.mcol}) *col = merge_colour(*col, gfx::WHITE, m);
    double rf = red_tint(c, hero);
    for (int* col : {&global.acol, &global.skycol, &backcol, &b.fcol, &b.mcol}) *col = merge_colour(*col, gfx::RED, rf);
    if (c) {
        c->backcol = backcol;
        c->fogcol = fogcol;
    }
}

}  // namespace

double bulletSize(int model) {
    return model == mdl::mdlBulletBig || model == mdl::mdlBulletBigMagenta || model == mdl::mdlBulletBigYellow ? 2 : 1;
}

// Levels 41 to 50 give world 4 and level 51 gives 5.
int highest_world() {
    const oController* c = rt::first<oController>();
    double level = c ? c->level : global.SECURE_LEVEL;
    return static_cast<int>(std::floor((level - 1) / 10));
}

// Callers clamp the result to 0..worlds() - 1 before they use it as a world.
double world_roll() {
    const oUIState* ui = rt::first<oUIState>();
    return ui ? ui->worldroll : global.world;
}

void set_world_colors(oBackground& b, int world, int phase, int ambient, int sky, int back, int fog, int floor,
                      int terrain) {
    int r = world * 4 + phase;
    if (r < 0 || r >= COLOR_ROWS) return;
    b.colors[r] = {ambient, sky, back, fog, floor, terrain < 0 ? floor : terrain};
}

void update_world_colors(oBackground& b) {
    oController* c = rt::first<oController>();
    double wr = std::clamp(world_roll(), 0.0, static_cast<double>(worlds() - 1));
    // A roll of 1.25 mixes worlds 1 and 2 with weight 0.25; a whole roll picks the same world
    // twice.
    int w1 = static_cast<int>(std::floor(wr)), w2 = static_cast<int>(std::ceil(wr));
    double wf = wr - w1;
    int top = highest_world();
    auto fog_back = [&](int w, int& fog, int& back) {
        fog = day_colour(b, w, b.time, COL_FOG);
        back = day_colour(b, w, b.time, COL_BACK);
        // Tested for each of the two worlds, so rolling from an open world to a locked one fades
        // gradually into grey fog on black.
        if (w > top) {
            fog = GREY_FOG;
            back = 0;
        }
    };
    int fog1, back1, fog2, back2;
    fog_back(w1, fog1, back1);
    fog_back(w2, fog2, back2);
    if (c) {
        c->fogcol = merge_colour(fog1, fog2, wf);
        c->backcol = merge_colour(back1, back2, wf);
    }
}

// Moves a floor point at y = 2000 outward by 100 until it projects to the screen's right edge or
// beyond, then adds 100 as a margin. If 1400 is the first to reach the edge, the result is 1500.
// It overwrites the camera globals while it works.
double compute_xedge() {
    GlobalsRender saved = global;  // the camera globals, restored after
    global.camx = 0;
    global.camy = 0;
    global.camz = 100;
    global.tarx = 0;
    global.tary = 300;
    global.tarz = 0;
    global.camfov = 95;
    double x = 0;
    // The point right of the centre moves out as x grows; the cap only guards a zero-sized screen.
    for (int i = 0; i < 1000 && xy3dto2d(-x, 2000, 0).x3d < global.w; ++i) x += 100;
    // Restores only the render part of the globals, which is all that was saved.
    static_cast<GlobalsRender&>(global) = saved;
    return x + 100;
}

void take_screen_size(oBackground& b, double w, double h) {
    b.ww = w;
    b.hh = h;
    b.w = w / 2;
    b.h = h / 2;
    // With the camera's aspect equal to the new screen's: at the backdrop's creation the aspect
    // is not set yet, and a turn reports the new size before it sets the aspect.
    double ratio = global.camratio;
    if (h > 0) global.camratio = w / h;
    b.xedge = compute_xedge();
    global.camratio = ratio;
}

void oBackground::create() {
    depth = 1e9;  // the backdrop pass draws first
    const oController* c = rt::first<oController>();
    double level = c ? c->level : global.SECURE_LEVEL;
    stime = std::max(0.0, std::floor((level - 1) / 10));
    // The two parts start with a sum of 42.7, so the day opens at 2.7 whatever the level: level 35
    // gives stime 3 and localTime 39.7.
    localTime = 42.7 - stime;
    time = std::fmod(localTime + stime, 4.0);
    for (const KeyRow& k : KEY_COLOURS)
        set_world_colors(*this, k.world, k.phase, k.ambient, k.sky, k.back, k.fog, k.floor, k.terrain);
    take_screen_size(*this, global.w, global.h);
}

void oBackground::step() {
    oController* c = rt::first<oController>();
    if (global.VR && c && c->VRF == 1) return;
    // The skyline's width follows the screen: a turn to landscape widens it.
    if (global.w != ww || global.h != hh) take_screen_size(*this, global.w, global.h);
    advance_clock(*this, c);

    const oHero* hero = rt::first<oHero>();
    const oUIState* ui = rt::first<oUIState>();
    const bool dialog = c && c->dialog;
    // Dialogue forces a recompute every step. The darkening below works on the stored colours, so
    // without fresh ones it would build up.
    if (dialog) colorsPause = 0;
    if (colorsPause <= 0) recompute_colours(*this, c, hero, ui);
    else colorsPause -= 1;
    if (dialog) {
        double df = 0.5 * hooks().story.blacksin();
        hooks().story.set_dialog_colours(global.acol, global.skycol);
        for (int* col : {&global.acol, &global.skycol, &fcol, &mcol}) *col = merge_colour(*col, 0, df);
        // No null test is needed, because dialog is true only when the controller exists.
        c->backcol = merge_colour(to_int(c->backcol), 0, df);
        c->fogcol = merge_colour(to_int(c->fogcol), 0, df);
    }
}
