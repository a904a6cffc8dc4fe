/*
 * Builds small HUD pictures and a halo mesh from the state of the game's characters. The rings are
 * drawn into surfaces whose handles live with their owners, through a shared setup that binds the
 * target and turns blending off; the drawing function must undo both. The halo is a vertex buffer
 * kept by the transparent pass and reused until a rebuild is asked for. The golden corn is a lit
 * 3D model rendered into its own surface, with the states it switches on turned off afterwards.
 */
#include "ui/hud_rings.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/colors.hpp"
#include "render/oAlphaDraw.hpp"

#include <cmath>
#include <algorithm>
#include <cstring>

namespace {

constexpr double PI = 3.14159265358979323846;

// On true the surface is bound and blending is off, and the caller has to restore both. On false
// neither has been changed, so the caller can simply return.
bool target_fresh(double& surf, int w, int h) {
    if (!gfx::surface_exists(to_int(surf))) surf = gfx::surface_create(w, h);
    if (!gfx::surface_set_target(to_int(surf))) return false;
    gfx::clear(gfx::BLACK, 0);
    // Segments never overlap: each one's colour and alpha go into the picture as they are,
    // so a lost segment keeps its 0.3 (blending into the clear picture would square it).
    gfx::set_blend_enable(false);
    return true;
}

// One ring sector as a triangle strip of point pairs (outer, inner); ydir -1 turns the
// angles counter-clockwise on screen (upper rings), +1 clockwise (the boss's lower ring).
void segment(double cx, double cy, double r1, double r2, double d1, double d2, int pairs, double ydir, int colour,
             double alpha) {
    gfx::primitive_begin(gfx::Primitive::triangle_strip);
    for (int k = 0; k < pairs; ++k) {
        // Spreads the pairs evenly with both ends included: 15 to 45 degrees in 4 pairs gives 15,
        // 25, 35 and 45. At least two pairs are needed, or this divides by zero.
        double d = (d1 + (d2 - d1) * k / (pairs - 1)) * PI / 180;
        gfx::primitive_vertex(cx + r2 * std::cos(d), cy + ydir * r2 * std::sin(d), colour, alpha);
        gfx::primitive_vertex(cx + r1 * std::cos(d), cy + ydir * r1 * std::sin(d), colour, alpha);
    }
    gfx::primitive_end();
}

// A ring of slots: full ones in their colour, the others black at 0.3; once one black
// segment is drawn the rest of the ring follows at 0.3 too.
template <class Colour>
void ring(double r1, double r2, double start, double slot, int n, int pairs, double full, Colour colour) {
    bool dim = false;
    for (int i = 0; i < n; ++i) {
        // Leaves a twentieth of the slot free at both ends as a gap: a 15-degree slot starting at
        // 15 is filled from 15.75 to 29.25.
        double a0 = start + slot * (i + 0.05), a1 = start + slot * (i + 0.95);
        int col = 0;
        bool lit = colour(i, full, col);
        if (!lit) dim = true;
        // The centre is the middle of the picture's bottom edge, so the upward angles form an
        // arch.
        segment(128, 128, r1, r2, a0, a1, pairs, -1, lit ? col : gfx::BLACK, dim ? 0.3 : 1);
    }
}

}  // namespace

void redraw_ally_ring(double& surf, const AllyRing& r) {
    if (!target_fresh(surf, 256, 128)) return;
    // The intro level gets no hit-point slots, but the hero's other rings are still drawn.
    int total = r.intro ? 0 : static_cast<int>(r.hpmax + r.bonus);
    if (total > 0 && r.hpmax > 0) {  // no slots can be measured out of nothing
        // The slots share 150 degrees, so 10 hit points get 15 each. Below 10 the segments are
        // long enough to need a third pair to look curved.
        ring(114, 128, 15, 150.0 / total, total, r.hpmax < 10 ? 3 : 2, r.hp, [&](int i, double hp, int& col) {
            // Bonus slots come after the real ones and count as lit, yet they are dimmed too once
            // a hit point before them is lost.
            if (i >= r.hpmax) { col = gfx::WHITE; return true; }
            col = make_color_hsv_old(85 * std::sin(i / r.hpmax * PI / 2), 255, 255);
            // A started point still lights its slot: 2.5 hit points light slots 0, 1 and 2.
            return i < hp;
        });
    }
    if (r.hero) {
        // Ten slots of 15 degrees fill the same 150-degree arch as the hit points.
        ring(105, 112, 15, 15, 10, 2, r.firerate, [](int i, double fr, int& col) {
            col = make_color_hsv_old(42 - 3 * i, 255, 255);
            return i < fr;
        });
        // The slot width is fixed at 30 degrees, so the ring's length follows the adrenaline
        // value: five slots fill the arch.
        ring(97, 103, 15, 30, to_int(r.adrenaline), 4, r.acharges, [](int i, double ac, int& col) {
            col = 16756224;
            return i < ac;
        });
    }
    gfx::set_blend_enable(true);
    gfx::surface_reset_target();
}

void redraw_boss_ring(double& surf, double hp, double maxhp, double hpscale, double level) {
    if (!target_fresh(surf, 512, 256)) return;
    // The segment count grows with the level: level 4 gives 9 segments of 20 degrees, which are
    // wide enough for four pairs, while level 5 gives 10 of 18 and uses two.
    int m = static_cast<int>(5 + level);
    double st = 180.0 / m, r1 = 240 * hpscale;
    // Rounded up, so a boss with 1 of 100 hit points left still shows one red segment.
    int red = maxhp > 0 ? static_cast<int>(std::ceil(hp / maxhp * m)) : 0;  // no measure, no red
    // The centre lies on the top edge, so the ring hangs downward. At hpscale 1 the outer radius
    // is 256, exactly the picture's height.
    for (int i = 0; i < m; ++i)
        segment(256, 0, r1, r1 + 16, st * i, st * (i + 0.9), st > 18 ? 4 : 2, 1, i < red ? 255 : gfx::BLACK,
                i < red ? 1 : 0.3);
    gfx::set_blend_enable(true);
    gfx::surface_reset_target();
}

void redraw_hp(rt::Instance& ally, double hero, double bonus) {
    oAlly* a = rt::cast<oAlly>(&ally);
    if (!a) return;
    oHero* h = rt::cast<oHero>(&ally);
    AllyRing r;
    r.hp = a->hp;
    r.hpmax = h ? h->hpmax : 0;  // a mate's maximum comes with the mates' kind; none: no segments
    r.bonus = bonus;
    r.intro = global.introLevel != 0;
    // The hero argument asks for the extra rings; on an ally that is not the hero it has no
    // effect.
    if (h && hero != 0) {
        r.hero = true;
        r.firerate = h->firerate;
        if (const oController* c = rt::first<oController>()) {
            r.acharges = c->acharges;
            r.adrenaline = c->adrenaline;
        }
    }
    redraw_ally_ring(a->surfhp, r);
}

void redraw_boss_hp(rt::Instance& boss) {
    const oController* c = rt::first<oController>();
    // Without a controller level 1 is assumed, which gives six segments.
    const double level = c ? c->level : 1;
    if (oBoss* b = rt::cast<oBoss>(&boss)) redraw_boss_ring(b->surfhp, b->hp, b->maxhp, b->hpscale, level);
    else if (auto* s = rt::cast<oSpecialBoss>(&boss)) redraw_boss_ring(s->surfhp, s->hp, s->maxhp, s->hpscale, level);
}

// --- brainform halo ---


std::vector<HaloVertex> brainform_halo_mesh(double f) {
    std::vector<HaloVertex> out;
    // Quads of 15 degrees per half-ring: a charge of 0.3 needs 3.6, so four are made. The minimum
    // of one leaves a zero-width quad at charge 0, so the buffer is not empty.
    int m = std::max(static_cast<int>(std::ceil(12 * f)), 1);
    gfx::UvRect uv = gfx::sprite_uvs(spr::sHaloStrip, 0);
    for (double base : {0.0, 180.0}) {
        for (int j = 0; j < m; ++j) {
            // The last quad is cut to the remainder: at 0.3 its share is 0.6, or 9 degrees, for 54
            // in total.
            double share = std::clamp(12 * f - j, 0.0, 1.0);
            double d0 = (base + 15 * j) * PI / 180, d1 = (base + 15 * j + 15 * share) * PI / 180;
            // The texture is cut by the same share, so a partial quad shows part of the picture
            // instead of squeezing it.
            float u0 = static_cast<float>(uv.left), u1 = static_cast<float>(uv.left + (uv.right - uv.left) * share);
            float vt = static_cast<float>(uv.top), vb = static_cast<float>(uv.bottom);
            auto at = [&](double d, float z, float u, float v) {
                return HaloVertex{static_cast<float>(20 * std::cos(d)), static_cast<float>(20 * std::sin(d)), z, u, v};
            };
            // The quad is an upright wall at radius 20 from height 48 down to 41, split into two
            // triangles along the a to c diagonal.
            HaloVertex a = at(d0, 48, u0, vt), b = at(d1, 48, u1, vt), c = at(d1, 41, u1, vb), d = at(d0, 41, u0, vb);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    return out;
}

int brainform_halo_buffer() {
    const oAlphaDraw* a = rt::first<oAlphaDraw>();
    return a ? a->brainformVbuff : -1;
}

int build_brainform_halo(double charge, int buffer) {
    std::vector<HaloVertex> v = brainform_halo_mesh(charge);
    // A vertex takes 24 bytes: five floats make 20, and four colour bytes follow. A change to
    // HaloVertex must be matched in these offsets.
    gfx::Bytes bytes(v.size() * 24);
    for (size_t i = 0; i < v.size(); ++i) {
        std::memcpy(&bytes[i * 24], &v[i], 20);
        const unsigned char white[4] = {255, 255, 255, 255};
        std::memcpy(&bytes[i * 24 + 20], white, 4);
    }
    // The old handle is dead after this, so the caller must store the returned one in its place.
    if (gfx::vertex_buffer_exists(buffer)) gfx::vertex_buffer_free(buffer);
    return gfx::vertex_buffer_create(gfx::FORMAT_TEXTURE_ONLY, bytes);
}

void draw_brainform_halo(rt::Instance& body, int buffer, double dir, double scale) {
    const oPot* pot = rt::cast<oPot>(&body);
    // The world matrix is saved here and restored at the end, so the pass carries on with its own
    // transform.
    gfx::push_world();
    // Turned and scaled about its own axis, then set on the head and tilted with it.
    gfx::Mat4 head = pot ? gfx::build_matrix(pot->drawx + pot->hxs, pot->drawy, pot->drawz - pot->hys, pot->dirxf,
                                             pot->hdirx, 0, 1, 1, 1)
                         : gfx::build_matrix(body.x, body.y, 0, 0, 0, 0, 1, 1, 1);
    gfx::set_world(head * gfx::build_matrix(0, 0, 0, 0, 0, dir, scale, scale, scale));
    gfx::draw_vertex_buffer(buffer, gfx::sprite_texture(spr::sHaloStrip, 0), gfx::Primitive::triangle_list);
    gfx::pop_world();
}

void draw_brainform_loading(rt::Instance& body, double charge, double scale) {
    oHero* h = rt::cast<oHero>(&body);
    // The mesh and its rebuild flag belong to the transparent pass, which draws the halo.
    oAlphaDraw* alpha = rt::first<oAlphaDraw>();
    if (!alpha) return;
    // A reference, so a rebuilt handle is stored in the transparent pass directly.
    int& buffer = alpha->brainformVbuff;
    // A missing buffer forces a rebuild even when the flag is clear; otherwise a new charge does
    // not change the mesh.
    if (alpha->brainformVbuffRebuild != 0 || !gfx::vertex_buffer_exists(buffer)) {
        buffer = build_brainform_halo(charge, buffer);
        alpha->brainformVbuffRebuild = 0;
    }
    draw_brainform_halo(body, buffer, h ? h->brainformLoadingDir : 0, scale);
    // The spin quickens from 2 to 6 degrees per unit of T as the charge goes from 0 to 1. Drawing
    // advances the angle, so a second draw in one frame would double the speed.
    if (h) h->brainformLoadingDir += global.T * (2 + 4 * charge);
}

// --- golden corn ---

void redraw_corn(oUIState& ui) {
    if (!gfx::surface_exists(to_int(ui.cornsurf))) ui.cornsurf = gfx::surface_create(64, 64);
    // Leaves before a render state is touched, so a failed target needs no clean-up.
    if (!gfx::surface_set_target(to_int(ui.cornsurf))) return;
    gfx::clear(gfx::BLACK, 0);
    gfx::set_perspective({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 30, 1, 1, 1000);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_lighting(true);
    gfx::set_ambient(13158);
    gfx::set_light_directional(0, -1, 0.1, 0.5, gfx::WHITE);
    gfx::set_light_enable(0, true);
    // The model stands 250 units along the viewing direction and turns with GTA, flattened to 0.7
    // of its height.
    gfx::set_world(gfx::build_matrix(0, 250, -70, 0, 0, global.GTA, 1, 1, 0.7));
    // The table's size is checked before it is indexed, and a negative entry draws nothing.
    if (global.MODEL.size() > mdl::mdlShinyCorn && global.MODEL[mdl::mdlShinyCorn] >= 0)
        gfx::draw_vertex_buffer(global.MODEL[mdl::mdlShinyCorn],
                                global.MODEL_TEXTURE.size() > mdl::mdlShinyCorn ? global.MODEL_TEXTURE[mdl::mdlShinyCorn] : -1);
    // Lighting and depth are switched off again, since flat HUD drawing would otherwise inherit
    // them.
    gfx::set_lighting(false);
    gfx::set_light_enable(0, false);
    gfx::set_depth_write(false);
    gfx::set_depth_test(false);
    gfx::set_world(gfx::Mat4(1.0));
    gfx::surface_reset_target();
}
