#include "story/tutorial.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "render/camera.hpp"
#include "render/oAlphaDraw.hpp"
#include "ui/hud_rings.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double PI = std::numbers::pi;
constexpr double VEIL = 0.6;           // the darkening at a fully faded-in veil
constexpr double READY = 0.99;         // the veil above this takes the completing action
constexpr double HALO_CHARGE = 0.8;    // the brainform hint's halo
constexpr int TEXT_TAP_TO_CONTINUE = 128;
constexpr int SOUND_LASER = snd::sndLaserFire;

// The brainform hint's own halo: the hero's stored halo follows its real charge and is
// rebuilt only when asked, so the hint keeps a mesh of its own at 80 % and a turn of its own.
struct HintHalo {
    int buffer = -1;
    double dir = 0;
} g_halo;

struct Hint {
    oUI& ui;
    oController& c;
    double a = 0;     // the veil: the alpha of everything drawn
    double s = 0;     // the finger's scale
    bool ready = false;
    bool complete = false;
};

double clamp(double v, double lo, double hi) { return std::clamp(v, lo, hi); }
double frac(double v) { return v - std::floor(v); }

// A text centred on (x, y), white, glitching, "#" breaking lines.
void text(const Hint& h, double x, double y, int entry, double scale) {
    gfx::draw_text_transformed_colour(x, y, string_glitch(global.TEXT[static_cast<size_t>(entry)]), scale, scale, 0,
                                      gfx::Corners::all(gfx::WHITE), h.a);
}

// The finger (frame 0) and its touch mark (frame 1) at one point; mirror -1 flips both.
void finger(double x, double y, double mirror, double rot, double scale, double alpha) {
    gfx::draw_sprite_ext(gfx::sprite_find("sFinger"), 0, x, y, mirror * scale, scale, rot, gfx::WHITE, alpha);
}
void touch_mark(double x, double y, double mirror, double scale, double alpha) {
    gfx::draw_sprite_ext(gfx::sprite_find("sFinger"), 1, x, y, mirror * scale, scale, 0, gfx::WHITE, alpha);
}

bool pressed(const oUI& ui) { return ui.ptr.pressed || input::mouse_pressed(input::MouseButton::left); }

// In the middle a press and lift, then, held down, a slide a quarter of the width to one
// side, back, to the other and back.
void draw_slide(Hint& h) {
    const double t = 0.06 * global.GTA;
    const double p = std::fmod(t / (2 * PI), 2.0);
    const double f = func_halfsin(clamp(4 * std::fabs(p - 0.5) - 1, 0, 1));
    const double x = h.ui.w + std::sin(t) * std::floor(p) * 0.25 * h.ui.ww, y = 0.75 * h.ui.hh;
    finger(x, y, 1, 15, h.s * (1.2 - 0.4 * f), h.a);
    touch_mark(x, y, 1, 0.8 * h.s, h.a * f);
    h.complete = pressed(h.ui);
}

// Two fingers tapping by turns near the left and the right edge.
void draw_tap_sides(Hint& h) {
    for (int i : {-1, 1}) {
        const double f = clamp(std::sin(i * PI / 2 + 0.1 * global.GTA), -0.5, 0.5);
        const double x = h.ui.ww * (0.5 + 0.3 * i), y = 0.75 * h.ui.hh;
        finger(x, y, i, i * 15.0, h.s * (1 + 0.4 * f), h.a);
        touch_mark(x, y, i, 0.8 * h.s, h.a * (0.5 - f));
    }
    text(h, h.ui.w, 0.3 * h.ui.hh, 134, h.ui.uis);
    h.complete = pressed(h.ui);
}

// A finger stroking down (dir 1) or up (dir -1): it shows along the stroke and fades on the
// way back.
void draw_swipe(Hint& h, double dir, int entry) {
    const double f = clamp(std::sin(0.06 * global.GTA), -0.5, 0.5);
    const double x = h.ui.w, y = h.ui.hh * (0.65 + dir * 0.2 * clamp(std::cos(0.06 * global.GTA), -0.5, 0.5));
    finger(x, y, 1, 15, h.s * (1 + 0.4 * f), h.a * (0.5 - f));
    touch_mark(x, y, 1, 0.8 * h.s, h.a * (0.5 - f));
    text(h, h.ui.w, 0.3 * h.ui.hh, entry, h.ui.fonts);
    h.ready = true;  // a swipe counts while the veil is still coming in
}

void shield_swipe(Hint& h) {
    draw_swipe(h, 1, 135);
    h.complete = h.c.swipedown != 0;
    if (!h.complete || h.c.tutorialShow != 1) return;
    start_shield();
    if (oHero* hero = rt::first<oHero>()) hero->shieldcharge = 0;
}

void laser_swipe(Hint& h) {
    draw_swipe(h, -1, 136);
    h.complete = h.c.swipeup != 0;
    if (!h.complete || h.c.tutorialShow != 1) return;
    play_on_slomo_emitter(SOUND_LASER);
    if (oHero* hero = rt::first<oHero>()) {
        hero->laser = hero->laserdur + 0.75;
        hero->lasercharge = 0;
    }
}

// The scene's camera for a picture on the hero, then the menus' flat state again, set in full
// rather than trusting what the 3D drawing left.
template <class F>
void in_scene(const oUI& ui, F&& draw) {
    start3d();
    gfx::set_lighting(false);
    gfx::set_alpha_test(false);
    gfx::set_blend_enable(true);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_depth_write(false);
    draw();
    stop3d();
    gfx::reset_state();
    gfx::set_ortho(0, 0, ui.ww, ui.hh);
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
}

void charges(Hint& h) {
    in_scene(h.ui, [] { draw_charges(frac(0.01 * global.GTA), frac(0.012 * global.GTA), 1); });
    text(h, h.ui.w, 0.3 * h.ui.hh, 139, h.ui.fonts);
    text(h, h.ui.w, h.ui.hh - 60 * h.ui.uis, TEXT_TAP_TO_CONTINUE, h.ui.fonts);
    h.complete = pressed(h.ui);
    if (!h.complete || !h.ready || h.c.tutorialShow != 1) return;
    if (oHero* hero = rt::first<oHero>()) {
        hero->shieldcharge = 0.5;
        hero->lasercharge = 0.75;
    }
}

void firerate(Hint& h) {
    text(h, h.ui.w, 0.3 * h.ui.hh, 140, h.ui.fonts);
    text(h, h.ui.w, h.ui.hh - 120 * h.ui.uis, TEXT_TAP_TO_CONTINUE, h.ui.fonts);
    h.complete = pressed(h.ui);
}

void upgrade(Hint& h) {
    if (h.c.tutorialShow == 1) h.ui.blockNotLab = 1;
    text(h, h.ui.w, 0.5 * h.ui.hh, 141, h.ui.fonts);
    h.complete = h.ui.page == PAGE_LAB;
}

void brainform(Hint& h) {
    if (oHero* hero = rt::first<oHero>()) {
        if (!gfx::vertex_buffer_exists(g_halo.buffer)) g_halo.buffer = build_brainform_halo(HALO_CHARGE, g_halo.buffer);
        in_scene(h.ui, [&] { draw_brainform_halo(*hero, g_halo.buffer, g_halo.dir, 1); });
        g_halo.dir += global.T * (2 + 4 * HALO_CHARGE);
    }
    text(h, h.ui.w, 0.2 * h.ui.hh, 142, h.ui.fonts);
    text(h, h.ui.w, h.ui.hh - 120 * h.ui.uis, TEXT_TAP_TO_CONTINUE, h.ui.fonts);
    h.complete = pressed(h.ui);
}

void record(Hint& h, int id) {
    h.c.tutorialShow = 0;
    global.tutorialViewed[static_cast<size_t>(id)] = 1;
    if (id == TUTORIAL_UPGRADE) h.ui.blockNotLab = 0;
    anal_event("Tutorial finished", std::to_string(id));
    save();
}

}  // namespace

void show_tutorial(int id) {
    if (id < 0 || id >= TUTORIALS) return;
    oController* c = rt::first<oController>();
    if (!c) return;
    c->tutorialShow = 1;
    c->tutorialId = id;
    if (oHero* hero = rt::first<oHero>()) hero->disrupted = 0;
    anal_event_ext("Tutorial show", std::to_string(id), anal_number(c->level), 0);
}

void draw_tutorial_layer(oUI& ui) {
    if (!(ui.tutorialBlack > 0)) return;
    const oController* c = rt::first<oController>();
    if (!c) return;
    gfx::set_texture_filter(false);
    gfx::draw_rectangle_colour(0, 0, ui.ww, ui.hh, gfx::Corners::all(gfx::BLACK), false, VEIL * ui.tutorialBlack);
    gfx::set_texture_filter(true);
    draw_tutorial(ui, static_cast<int>(c->tutorialId));
}

void draw_tutorial(oUI& ui, int id) {
    oController* c = rt::first<oController>();
    if (!c || id < 0 || id >= TUTORIALS) return;
    Hint h{ui, *c};
    h.a = ui.tutorialBlack;
    h.ready = h.a > READY;
    h.s = 0.7 * ui.uis;
    // The upgrade hint's lock holds only while that hint is the one shown.
    if (id != TUTORIAL_UPGRADE) ui.blockNotLab = 0;
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    // Whether the hint is asked for as it is drawn: a completing action may end it itself
    // (adopting a cloud copy during the intro level does), and is still recorded.
    const bool asked = c->tutorialShow == 1;
    switch (id) {
    case TUTORIAL_SLIDE: draw_slide(h); break;
    case TUTORIAL_TAP_SIDES: draw_tap_sides(h); break;
    case TUTORIAL_SHIELD_SWIPE: shield_swipe(h); break;
    case TUTORIAL_LASER_SWIPE: laser_swipe(h); break;
    case TUTORIAL_CHARGES: charges(h); break;
    case TUTORIAL_FIRERATE: firerate(h); break;
    case TUTORIAL_UPGRADE: upgrade(h); break;
    case TUTORIAL_BRAINFORM: brainform(h); break;
    case TUTORIAL_CLOUD_CONFLICT: h.complete = hooks().services.draw_cloud_conflict() != 0; break;
    default: h.complete = pressed(ui); break;  // 4 and 5 show nothing but go on a press
    }
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    // A completion before the veil is up is dropped, and a fading hint reacts to nothing.
    if (h.ready && h.complete && asked) record(h, id);
}
