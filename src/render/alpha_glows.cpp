// The additive half of the transparent pass: bullet glows, jet flames and sparks, the
// hero's laser and its heal and fire-rate effects, the effect particles and the laser
// enemies' beams.

#include "assets/names.hpp"
#include "core/hooks.hpp"
#include "core/numbers.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/effects.hpp"
#include "platform/sys/random.hpp"
#include "render/alpha_internal.hpp"
#include "render/camera.hpp"
#include "render/oBackground.hpp"

#include <algorithm>
#include <cmath>

using namespace alpha;

namespace {

constexpr double PI = 3.14159265358979323846;

void draw_bullet_glows() {
    int spr = sprite("sShadow");
    rt::for_each<oBullet>([&](oBullet& b) {
        double g = bulletSize(to_int(b.model));
        // Fades with distance: opacity is 1 at y 625 and reaches 0 at y 1875.
        double a = 1.5 - 0.0008 * b.y;
        place(b.drawx, b.y, b.drawz, -90, 0, -b.dir, 1, 1, 1);
        if (g >= 2) {
            gfx::draw_sprite_ext(spr, 1, 0, 0, 1, 1, 0, to_int(b.color), a);
        } else {
            // Small bullets get a narrow glow, so its roll has to follow the view: 100 units to
            // the side of the camera turns it 25 degrees when dir is 0, and less as dir grows.
            double rot = (global.camx - b.x) * (0.25 - 0.016 * std::abs(b.dir));
            gfx::draw_sprite_ext(spr, 1, 0, 0, 0.25, 0.5, rot, to_int(b.color), a);
        }
    });
}

// Shared by the flames and the sparks, so both leave out the same dead, jetless or falling
// characters.
bool draws_jet(const oPot& p) { return p.died == 0 && p.drawJet != 0 && p.skyfall == 0; }

// Carries no scale, so the offsets multiplied on its right stay in world units along the tilted
// body.
gfx::Mat4 body_frame(const oPot& p) {
    return gfx::build_matrix(p.drawx, p.drawy, p.drawz, p.dirxf, p.diryf, p.dirzf, 1, 1, 1);
}

// Step 14. The flames are open shells seen from both sides, so they draw with culling off.
void draw_jet_flames(const oAlphaDraw& self) {
    int sh = gfx::shader_load("shader_jet");
    gfx::shader_set(sh);
    gfx::set_cull(gfx::Cull::none);
    int tex = slot_texture(mdl::mdlJet);
    rt::for_each<oPot>([&](oPot& p) {
        if (!draws_jet(p)) return;
        double v = sys::random_range(1, 1.2);
        // A lower z makes the flame wider and shorter: at z 60 the width factor is 0.9 and the
        // length factor v * v, at z 30 they are 1.2 and half of v * v.
        double s = p.jet_scale * (0.9 + 0.01 * (60 - p.z));
        double sz = p.jet_scale * v * v * p.z / 60;
        double lift = p.jet_shift_z * (1 + 0.4 * std::sin(4 * PI * p.damaged));
        gfx::Mat4 m = body_frame(p) * gfx::build_matrix(0, 0, lift, 0, 0, 0, s, s, sz);
        if (auto* a = rt::cast<oAlly>(&p)) {
            // Dividing by sz cancels the flame's own stretch, so the anchor stays 7 units below
            // the jet however long the flame is; a zero sz would divide by zero. ally_jet_flares
            // projects this point later in the frame.
            glm::vec4 w = m * glm::vec4(0, 0, sz != 0 ? -7 / sz : 0, 1);
            a->jet_flare_ar = {w.x, w.y, w.z};
        }
        gfx::set_world(m);
        gfx::set_uniform(self.uni_jet_up, p.jet_colors[0], p.jet_colors[1], p.jet_colors[2]);
        gfx::set_uniform(self.uni_jet_down, p.jet_colors[3], p.jet_colors[4], p.jet_colors[5]);
        // Adding the instance id puts the characters' flames at different animation frames, so
        // they do not flicker in step.
        int buf = frame_model(global.jetFrameModel, std::floor(global.GT) + static_cast<double>(p.id()));
        if (buf >= 0) gfx::draw_vertex_buffer(buf, tex);
    });
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::shader_reset();
}

void draw_jet_sparks() {
    int tex = slot_texture(mdl::mdlSparksCylinder);
    int buf = frame_model(global.sparksCylinderFrameModel, std::floor(global.GT));
    rt::for_each<oPot>([&](oPot& p) {
        // Allies get sparks at any quality, other characters from QUALITY 3 up.
        if (!draws_jet(p) || !(rt::cast<oAlly>(&p) || global.QUALITY >= 3)) return;
        gfx::set_world(body_frame(p) * gfx::build_matrix(0, 0, p.jet_shift_z, 0, 0, 0, 1.1, 1.1, 1.3 * p.z / 60));
        if (buf >= 0) gfx::draw_vertex_buffer(buf, tex);
    });
}

// A heal or fire-rate effect round the hero: a growing cylinder and, early on, particles.
void draw_effect(oHero& h, double e, int slot, double particle_model) {
    if (!(e > 0)) return;
    // As e runs down from 1, the cylinder first rises from -150 to 0 at e = 0.75. From there q
    // grows: at e = 0.5 it is 5, making the cylinder 1.1 times as wide and 6 times as tall, with
    // its base at -800.
    double q = std::max(15 - 20 * e, 0.0), s = 0.02 * q + 1;
    place(h.drawx, h.drawy, 150 * std::sin(std::min(0.0, 3 - 4 * e) * PI / 2) - 160 * q, 0, 0, 0, s, s, q + 1);
    draw_model(slot);
    // The spawn chance follows the time step, 1 in 5 at T = 1 and 1 in 9 at T = 0.5, so the
    // particle rate depends less on the frame rate. At T = 0 nothing spawns and nothing is divided
    // by zero.
    if (e > 0.5 && global.T > 0 && sys::irandom(4 / global.T) == 0) {
        double d = sys::random_range(0, 180) * PI / 180;
        // The position is an offset from the hero, on the half circle of radius 28 where y is
        // negative; draw_effect_particles adds the hero's position. A negative particle_model
        // keeps the model the new instance came with.
        auto* p = rt::create<oEffectParticle>(28 * std::cos(d), -28 * std::sin(d));
        if (p && particle_model >= 0) p->model = particle_model;
    }
}

void draw_hero_extras() {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    int bloom = sprite("sLaserBloom");
    if (h->laser > 0 && h->laser < h->laserdur) {
        // The enlarged width is stored back, so draw_laser_flare sees it too when the screen
        // flares are drawn.
        h->lsc *= 1.5;
        place(h->drawx, h->drawy, h->drawz, 0, 10 * global.GT, 180, h->lsc, 2, h->lsc);
        draw_model(mdl::mdlLaserCyan);
        place(h->drawx, h->drawy, h->drawz, 0, (h->x - global.camx) * 0.25, 0, 1, 1, 1);
        // 31.25 * 64 = 2000 matches the beam's length scale of 2 at 1000 units each, the same two
        // units draw_enemy_beams uses.
        gfx::draw_sprite_ext(bloom, 1, 0, 0, h->lsc, 31.25, 0, gfx::WHITE, 1);
    }
    if (devbutt(117) != 0) {
        h->healEffect = 1;
        // Changes the hero's hp from inside drawing, 4 points at a time and never past hpmax.
        h->hp = std::min(h->hp + 4, h->hpmax);
        play_nice_sound_slomo(snd::sndHeal, 1, h->y);
    }
    if (devbutt(118) != 0) h->frbEffect = 1;
    draw_effect(*h, h->healEffect, 54, 58);
    draw_effect(*h, h->frbEffect, 55, -1);
    // heroUiScale comes from draw_hero_gauges, so this gauge shrinks and vanishes with the charge
    // icons.
    if (const oAlphaDraw* self = rt::first<oAlphaDraw>(); self && self->heroUiScale > 0 && h->brainformdur > 0) {
        gfx::set_cull(gfx::Cull::none);
        hooks().ui.draw_brainform_loading(*h, h->brainformLoading, self->heroUiScale);
        gfx::set_cull(gfx::Cull::counter_clockwise);
    }
}

void draw_effect_particles(const oAlphaDraw& self) {
    if (!rt::exists<oEffectParticle>()) return;
    const oHero* h = rt::first<oHero>();
    // Read every frame, so living particles move along with the hero.
    double hx = h ? h->x : 0, hy = h ? h->y : 0;
    gfx::shader_set(gfx::shader_load("shader_bonus_icon"));
    gfx::set_cull(gfx::Cull::none);
    rt::for_each<oEffectParticle>([&](oEffectParticle& p) {
        gfx::set_uniform(self.uni_bonus_alpha, p.alpha);
        gfx::set_uniform(self.uni_bonus_size, p.ps);
        place(hx + p.x, hy + p.y, p.z, 0, 0, 0, 1, 1, 1);
        draw_model(to_int(p.model));
    });
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::shader_reset();
}

void draw_enemy_beams() {
    int bloom = sprite("sLaserBloom");
    rt::for_each<oEnemyLaser>([&](oEnemyLaser& e) {
        if (!(e.laser > 0)) return;
        e.sc *= 1.5;
        // The beam starts laserY past the enemy and is that much longer, so its far end stays at
        // the same place: an ll of 1500 with laserY 100 gives a length scale of 1.6.
        place(e.x, e.y + e.laserY, e.z, 0, 10 * global.GT, 0, e.sc, 0.001 * (e.ll + e.laserY), e.sc);
        draw_model(mdl::mdlLaserRed);
        place(e.x, e.y, e.z, 0, (e.x - global.camx) * 0.25, 0, 1, 1, 1);
        gfx::draw_sprite_ext(bloom, 0, 0, 0, e.sc, e.ll / 64, 180, gfx::WHITE, 1);
    });
}

}  // namespace

// draw_hero_extras comes before draw_effect_particles so that a particle it spawns can be drawn in
// the same frame. The jet flames also leave the anchors that the later screen flares read.
void alpha::draw_additive(oAlphaDraw& self) {
    draw_bullet_glows();
    draw_jet_flames(self);
    draw_jet_sparks();
    draw_hero_extras();
    draw_effect_particles(self);
    draw_enemy_beams();
}
