// Light and shadow on the floor: gathered in two targets at quality 3 and laid over the floor
// by a multiply and an add, drawn straight onto the floor plane below it.

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/backdrop.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double HALF_W = FLOOR_TARGET_W / 2;

bool g_lean = true;
// Set while the blobs go into the floor targets, which map floor x -384..384, y 0..2048.
bool g_into_targets = false;

// A sprite that changes nothing where it would land: clear, or, drawn into the targets,
// wholly outside them.
bool no_op(int sprite, double x, double y, double sx, double sy, double alpha) {
    if (!g_lean) return false;
    if (alpha <= 0) return true;
    if (!g_into_targets) return false;
    double xo = gfx::sprite_xorigin(sprite), yo = gfx::sprite_yorigin(sprite);
    double x0 = x - xo * sx, x1 = x + (gfx::sprite_width(sprite) - xo) * sx;
    double y0 = y - yo * sy, y1 = y + (gfx::sprite_height(sprite) - yo) * sy;
    return std::max(x0, x1) < -HALF_W || std::min(x0, x1) > HALF_W || std::max(y0, y1) < 0 ||
           std::min(y0, y1) > FLOOR_TARGET_H;
}

struct Blob {
    int sprite;
    void operator()(double x, double y, double sx, double sy, double colour, double alpha) const {
        alpha = std::clamp(alpha, 0.0, 1.0);
        if (no_op(sprite, x, y, sx, sy, alpha)) return;
        draw_blob(sprite, 1, x, y, sx, sy, to_int(colour), alpha);
    }
    // Lean, a blob going into the targets is cut to the part of it that can change a pixel.
    // (On the floor plane itself a cut one need not come out pixel for pixel the same.)
    static void draw_blob(int sprite, double frame, double x, double y, double sx, double sy, int colour, double alpha) {
        if (g_lean && g_into_targets) gfx::draw_sprite_fitted(sprite, frame, x, y, sx, sy, colour, alpha);
        else gfx::draw_sprite_ext(sprite, frame, x, y, sx, sy, 0, colour, alpha);
    }
};

// The blobs' own shader: texture times colour (and the fog where it is on), nothing else to
// compute.
struct BlobShader {
    int shader = -1;
    explicit BlobShader(bool into_targets) {
        if (g_lean) shader = gfx::shader_load("shader_floor_blob");
        if (shader >= 0) gfx::shader_set(shader);
        g_into_targets = into_targets;
    }
    ~BlobShader() {
        if (shader >= 0) gfx::shader_reset();
        g_into_targets = false;
    }
};

void ensure(int& surf) {
    if (!gfx::surface_exists(surf)) surf = gfx::surface_create(FLOOR_TARGET_W, FLOOR_TARGET_H);
}

// Added light commutes, so every jet glow (its own sprite page) goes first and the blobs
// after: two batches instead of a texture switch per body.
void body_lights(const Blob& blob) {
    const int jet = gfx::sprite_find("sJetGround");
    auto jet_place = [](const oPot& b, double& px, double& yy) {
        px = b.drawx + 0.9 * b.dirx;
        yy = b.drawy - std::tan(b.dirxf * PI / 180) * 30;
    };
    auto jet_drawn = [](const oPot& b) { return b.skyfall == 0 && b.hp > 0 && b.drawJet; };
    rt::for_each<oPot>([&](oPot& b) {
        if (!jet_drawn(b) || !(b.ally || global.QUALITY >= 3)) return;
        double px, yy, z = b.z, adx = std::abs(b.dirx);
        jet_place(b, px, yy);
        double s = 0.35 * (1.2 + 0.02 * (60 - z)), a = std::clamp(1.1 - 0.015 * z - 0.01 * adx, 0.0, 1.0);
        if (no_op(jet, px, yy, s * (1 + 0.01 * adx), s, a)) return;
        Blob::draw_blob(jet, (global.GT + b.id()) * 0.5, px, yy, s * (1 + 0.01 * adx), s, b.jet_color_down, a);
    });
    rt::for_each<oPot>([&](oPot& b) {
        double z = b.z, adx = std::abs(b.dirx);
        if (b.skyfall == 0) {
            if (jet_drawn(b)) {
                double px, yy;
                jet_place(b, px, yy);
                double s = b.jet_scale * b.jet_scale * (1 + 0.05 * (z - 40));
                blob(px, yy, s * (1 + 0.01 * adx), s, b.jet_color, 2.2 - 0.03 * z - 0.01 * adx);
            }
            if (b.frb) {
                double s = 3 * b.jet_scale * (1 + 0.02 * (z - 40));
                blob(b.drawx, b.drawy, s, s, 0x00FFFF, 1.4 - 0.01 * z);
            }
        } else if (b.skyfall > 0 && b.skyfall < 0.14) {
            double s = 8 * std::sin((0.14 - b.skyfall) * 3.57 * PI);
            blob(b.x, b.y, s, s, gfx::WHITE, 20 * b.skyfall);
        }
    });
}

// A flash that grows in over its first quarter, then widens while it fades (heal, fire rate).
void effect_flash(const Blob& blob, const oHero& h, double e, int colour) {
    if (e <= 0) return;
    double l = std::max(3 - 4 * e, 0.0) / 3, a = std::min(4 - 4 * e, 1.0) - l;
    double s = 1 + a + 2 * l;
    blob(h.drawx, h.drawy, s, s, colour, a);
}

void hero_lights(const Blob& blob) {
    const oHero* hp = rt::first<oHero>();
    if (!hp) return;
    const oHero& h = *hp;
    if (h.shield > 0) blob(h.drawx, h.drawy, 5 * h.shieldScale, 5 * h.shieldScale, 0xFFFF30, 0.5);
    effect_flash(blob, h, h.healEffect, 0x11FF33);
    effect_flash(blob, h, h.frbEffect, 0x22FFFF);
    if (h.brainformScale > 0) {
        double s = 3.5 * (0.6 + 0.4 * h.brainformScale), a = 0.7 * h.brainformScale;
        blob(h.drawx + 40, h.drawy - 15, s, s, 0xFF7400, a);
        blob(h.drawx - 40, h.drawy + 15, s, s, 0xED7CFF, a);
    }
}

}  // namespace

void draw_floor_lights() {
    gfx::set_blend_enable(true);
    gfx::set_alpha_test(false);
    const Blob blob{gfx::sprite_find("sShadow")};
    body_lights(blob);
    rt::for_each<oBullet>([&](oBullet& b) { blob(b.x, b.y, 3, 3, b.color, (0.19 - 0.0001 * b.y) * bulletSize(to_int(b.model))); });
    rt::for_each<oMissile>([&](oMissile& m) {
        if (m.z < 200) blob(m.x, m.y, 3 + 0.0015 * m.z, 3 + 0.0015 * m.z, m.color, 0.5 - 0.0025 * m.z);
    });
    rt::for_each<oExplosion>([&](oExplosion& e) { blob(e.x, e.y, 5 * (0.5 + e.t), 5 * (0.5 + e.t), e.color, 0.75 - 0.3 * e.t); });
    rt::for_each<oBonus>([&](oBonus& b) { blob(b.x, b.y, 3, 3, b.col, 0.5); });
    hero_lights(blob);
    rt::for_each<oPopcorn>([&](oPopcorn& p) {
        if (p.cheese) {
            double a = 1 - 0.01 * p.z;
            blob(p.x, p.y, 2 + a, 2 + a, 0x80FFFF, a);
        } else if (p.z - p.w < 36) {
            double h = p.z - p.w;
            blob(p.x, p.y, 1 + 0.025 * h, 1 + 0.025 * h, 0x80FFFF, 0.3 - h / 120);
        }
    });
}

void draw_floor_shadows(const oBackground& bg) {
    const oUIState* ui = rt::first<oUIState>();
    const double p = ui ? ui->pagefc[3] : 0;
    const double k = 2 * std::sin(bg.time * PI / 2) + (0.5 - 2 * std::sin(bg.time * PI / 2)) * p;
    const double shift = 24 * k, stretch = std::abs(k) + 1;
    const double a = bg.salpha, b = bg.salpha * (1 - p);
    const int col = bg.darkacol;
    const Blob blob{gfx::sprite_find("sShadow")};
    rt::for_each<oObstacle>([&](oObstacle& o) {
        if (o.shadow > 0) blob(o.x, o.y + shift * o.shadow, o.shadow, o.shadow * stretch, col, b);
    });
    if (world_look(global.world).palms) rt::for_each<oPalm>([&](oPalm& m) { blob(m.x, m.y, 2, 2, col, b); });
    auto grounded = [](const oPot& e) { return e.skyfall <= 0 && e.hp > 0; };
    rt::for_each<oEnemyLaser>([&](oEnemyLaser& e) {
        if (!grounded(e)) return;
        double s = 1.5 + 0.025 * (e.z - 40);
        blob(e.x, e.y + shift * s, s, s * stretch, col, (4.5 - 0.03 * e.z) * a);
    });
    rt::for_each<oEnemyMelee>([&](oEnemyMelee& e) {
        if (!grounded(e)) return;
        double s = 3 + 0.05 * (e.z - 40), d = std::sin(e.rot * PI / 180);
        blob(e.x, e.y - 32 * s * d, s, s * (1 + std::abs(d)), col, (1.5 - 0.02 * e.z) * a);
    });
    rt::for_each<oPot>([&](oPot& e) {
        bool eye = rt::cast<oEnemyAutonomousEye>(&e) != nullptr;
        if (!(e.drawPot || eye) || !grounded(e)) return;
        double s = 1.5 + 0.05 * (e.z - 40);
        blob(e.x, e.y + shift * s, s, s * stretch, col, (2 - 0.02 * e.z) * a);
    });
    rt::for_each<oBoss>([&](oBoss& o) { blob(o.x, o.y, 8, 8, col, (1.5 - 0.005 * o.z) * a); });
}

void floor_lean_drawing(bool lean) { g_lean = lean; }

void floor_targets(bool create) {
    oBackground* b = rt::first<oBackground>();
    if (!b) return;
    for (int* s : {&b->real_light_surf, &b->real_shadow_surf}) {
        if (create) ensure(*s);
        else if (*s >= 0) {
            gfx::surface_free(*s);
            *s = -1;
        }
    }
}

namespace {

void composite_targets(oBackground& b, int flash) {
    ensure(b.real_light_surf);
    ensure(b.real_shadow_surf);
    // Both targets clear opaque: the multiply and the add below read their alpha.
    gfx::surface_set_target(b.real_light_surf);
    gfx::set_fog(false, 0, 0, 1);
    gfx::clear(flash, 1);
    gfx::set_ortho(-HALF_W, 0, FLOOR_TARGET_W, FLOOR_TARGET_H);
    gfx::set_blend_mode(gfx::BlendMode::add);
    {
        gfx::mark_pass("floor lights");
        BlobShader blobs(true);
        draw_floor_lights();
    }
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::surface_reset_target();

    gfx::surface_set_target(b.real_shadow_surf);
    gfx::clear(b.fcol, 1);
    gfx::set_colour_write(true, true, true, false);
    gfx::set_ortho(-HALF_W, 0, FLOOR_TARGET_W, FLOOR_TARGET_H);
    {
        gfx::mark_pass("floor shadows");
        BlobShader blobs(true);
        draw_floor_shadows(b);
    }
    gfx::mark_pass("floor light copy");
    gfx::set_colour_write(true, true, true, true);
    gfx::set_ortho(0, 0, FLOOR_TARGET_W, FLOOR_TARGET_H);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::draw_surface(b.real_light_surf, 0, 0);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::surface_reset_target();

    // Popping the targets brought the camera perspective back.
    gfx::mark_pass("floor multiply, add");
    gfx::set_blend_factors(gfx::BlendFactor::dest_colour, gfx::BlendFactor::inv_src_alpha);
    gfx::draw_surface(b.real_shadow_surf, -HALF_W, 0);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::draw_surface(b.real_light_surf, -HALF_W, 0);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    run_before_effect(b, 0);

    // The targets were drawn unfogged: fog colour covers the far floor instead.
    const oController* c = rt::first<oController>();
    if (!c) return;
    gfx::mark_pass("floor fog cover");
    double fe = c->fogend, fs = c->fogstart, cy = global.camy;
    gfx::draw_sprite_ext(gfx::sprite_find("sGradient"), 0, 0, fe + cy, 12, (fe - fs) / 256, 0, c->fogcol, 1);
    gfx::draw_sprite_ext(gfx::sprite_find("sRectangle"), 0, -1024, fe + cy - 10, 20.48, (4500 - fe) * 0.01, 0,
                         c->fogcol, 1);
}

void composite_direct(oBackground& b, int flash) {
    const oController* c = rt::first<oController>();
    gfx::mark_pass("floor blobs");
    gfx::set_lighting(false);
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    if (c) gfx::set_fog(true, c->fogcol, c->fogstart, c->fogend);
    {
        BlobShader blobs(false);
        draw_floor_shadows(b);
        gfx::set_blend_mode(gfx::BlendMode::add);
        gfx::set_fog(false, 0, 0, 1);
        draw_floor_lights();
        // Added black adds nothing to the colours (the frame's alpha, which the screen does
        // not show, is all the rectangle would change).
        if (!(g_lean && (flash & 0xFFFFFF) == 0))
            gfx::draw_sprite_ext(gfx::sprite_find("sRectangle"), 0, -512, 0, 10.24, 20.48, 0, flash, 1);
        gfx::set_blend_mode(gfx::BlendMode::normal);
    }
    if (c) gfx::set_fog(true, c->fogcol, c->fogstart, c->fogend);
    run_before_effect(b, 0);
    gfx::set_fog(false, 0, 0, 1);
}

}  // namespace

void floor_composite(oBackground& b, int flash) {
    if (global.QUALITY >= 3) composite_targets(b, flash);
    else composite_direct(b, flash);
}
