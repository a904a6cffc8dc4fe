// The opaque pass's sub-passes between the world and the characters: sky beams and the sky-fall
// timers, floating words, the corn word, HP bars and the small opaque things.

#include "assets/names.hpp"
#include "render/oDrawObstacles.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/camera.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Draws sky beams, word models, health bars, bullets, ricochet beams, bonuses, rings and
// explosions from the live instances. The functions set the gfx state they need, and some leave it
// changed for what follows, such as blending left on by devTest2 and devTest3. model_buffer
// returns -1 for a missing mesh and draw_buffer skips it. Drawing also changes objects here:
// devTest2 advances the sky-fall timers, and devTest3 stores bullet drawing positions and destroys
// ricochet beams whose target is gone.
constexpr int SPRITE_BEAM = spr::sSkyStrip;
constexpr int SLOT_CYLINDER = mdl::mdlEffectCylinderGold, SLOT_GLOW = mdl::mdlMoon, SLOT_ICON_TEXTURE = mdl::mdlBonusIcon,
              SLOT_RING_TEXTURE = mdl::mdlFlatRing;
constexpr int LIGHT_SKYFALL = 3;

int sprite(const char* name) { return gfx::sprite_find(name); }

void place(double x, double y, double z, double rx, double ry, double rz, double sx, double sy, double sz) {
    gfx::set_world(gfx::build_matrix(x, y, z, rx, ry, rz, sx, sy, sz));
}

int model_texture(int slot) {
    return slot >= 0 && slot < static_cast<int>(global.MODEL_TEXTURE.size()) ? global.MODEL_TEXTURE[slot] : -1;
}

int model_buffer(const std::vector<int>& set, int i) {
    return i >= 0 && i < static_cast<int>(set.size()) ? set[i] : -1;
}

void draw_buffer(int buffer, int texture) {
    if (buffer >= 0) gfx::draw_vertex_buffer(buffer, texture);
}

void draw_sky_beam(const oPot& b) {
    place(b.x, b.y, 0, -90, 0, 0, 1, 1, 1);
    double s = b.skyfall;
    // The shaft is wider and fainter at smaller s: the half width is 6 at 0.2 and 15.6 at 0.1, and
    // the opacity reaches 0 at 0.04, just where the branch ends. Its end y1 is 600 at 0.2 and 0
    // from 0.14 down, where the semicircle joins in.
    if (s > 0.04) {
        double w = 6 * (1 + 16 * (0.2 - s));
        double y1 = std::max(10000 * (s - 0.14), 0.0);
        gfx::draw_sprite_pos(SPRITE_BEAM, 0, w, 1000, -w, 1000, -w, y1, w, y1, 10 * s - 0.4);
    }
    // g is 0 at s 0.14 and almost 1 near 0, so the semicircle is largest as its opacity 20 * s
    // runs out. Bodies share one light slot, so the last one drawn sets it.
    if (s < 0.14) {
        double g = std::sin(3.57 * M_PI * (0.14 - s));
        gfx::draw_sprite_ext(sprite("sSemicircle"), 0, 0, 0, g, g, 180, gfx::WHITE, 20 * s);
        gfx::set_light_point(LIGHT_SKYFALL, b.x, b.y, 0, 10 * g, gfx::WHITE);
        gfx::set_light_enable(LIGHT_SKYFALL, true);
    }
}

void draw_hp_bar(double x, double y, double z, double hpf, double basehp, double hp, double maxhp) {
    HpBarLook l = hp_bar_look(hpf);
    // The bar grows by 1.5 steps of k per tenfold basehp: 100 gives k 4. Values below 1 count as
    // 1, which keeps the logarithm from going negative.
    double k = 1.5 * std::log10(std::max(basehp, 1.0)) + 1;
    double h = maxhp > 0 ? std::max(0.0, hp / maxhp) : 0.0;
    int rect = sprite("sRectangle");
    place(x, y, z, 90, 0, 180, 1, 1, 1);
    gfx::set_depth_test(true);
    gfx::draw_sprite_ext(rect, 0, -12 * l.sf * k, 5 - 4 * l.sf, 0.24 * l.sf * k, 0.08 * l.sf, 0, gfx::BLACK, l.c);
    // The fill lies in the same plane as the black back, so it skips the depth test. It leaves a
    // margin at both ends: with k 4, sf 1 and full health it starts at -47 against -48 and has
    // scale 0.94 against 0.96.
    gfx::set_depth_test(false);
    gfx::draw_sprite_ext(rect, 0, (1 - 12 * k) * l.sf, 5 - 3 * l.sf, (24 * k - 2) * h * l.sf / 100, 0.06 * l.sf, 0,
                         0x0000FF, l.c);
}

}  // namespace

void devTest2() {
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_blend_enable(true);
    rt::for_each<oPot>([](oPot& b) {
        if (b.skyfall > 0 && b.skyfall < 0.2) draw_sky_beam(b);
        // Runs for every oPot, beam or not, and after the drawing, so the beam shows the timer as
        // it was before this step.
        advance_skyfall(b);
    });
    if (const oController* c = rt::first<oController>()) gfx::set_fog(true, to_int(c->fogcol), c->fogstart, c->fogend);
}

void draw_floating_words() {
    rt::for_each<oVtext>([](oVtext& v) {
        place(v.x, v.y, v.z, v.zsh, v.xsh, v.zsh, v.s + 0.025 * v.xsh, v.s, v.s + 0.025 * v.zsh);
        draw_model(to_int(v.model));
    });
}

void draw_corn_word() {
    const oHero* h = rt::first<oHero>();
    if (!h || !h->corned()) return;
    double dz = 10 * std::sin(0.1 * global.GT), dx = 10 * std::sin(0.05 * global.GT);
    // dz both tilts the word and scales it, by up to 20 percent either way.
    double s = h->disruptedScale * (1 + 0.02 * dz);
    place((global.camx + h->x) / 2, h->y - 50, global.camz / 2, dz, dx, dz, s, s, s);
    draw_model(global.cornedModel);
}

void draw_hp_bars() {
    gfx::set_lighting(false);
    gfx::set_blend_enable(true);
    gfx::set_alpha_test(false);  // the bar fades in and out through its opacity
    rt::for_each<oEnemy>([](oEnemy& e) {
        if (e.hpf <= 0 || rt::cast<oSpecialBoss>(&e)) return;
        draw_hp_bar(e.drawx, e.drawy - 30, e.drawz + e.hpz, e.hpf, e.basehp, e.hp, e.maxhp);
    });
    // Obstacles have no separate drawing position: they are drawn where they stand.
    rt::for_each<oObstacle>([](oObstacle& o) {
        if (o.hpf <= 0) return;
        draw_hp_bar(o.x, o.y - 35, o.z + o.hpz, o.hpf, o.basehp, o.hp, o.maxhp);
    });
    gfx::set_depth_test(true);
    gfx::set_alpha_test(true);
}

namespace {

void draw_bonus(oBonus& b, const MaterialShaders& m) {
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_blend_enable(true);
    gfx::set_alpha_test(false);
    // Type 4 has one icon per mate, starting at index 4: mate 2 gives icon 6. Other types use
    // their own number.
    int icon = b.type == 4 ? 4 + to_int(b.mate) : to_int(b.type);
    place(b.x, b.y, b.z, 0, 0, 0, b.s, b.s, b.s);
    draw_buffer(model_buffer(global.bonusIconModel, icon), model_texture(SLOT_ICON_TEXTURE));
    if (m.falloff >= 0 && gfx::shader_set(m.falloff)) {
        gfx::set_uniform(m.uni_falloff_cam, global.camx, global.camy, global.camz);
        Rgb c = colour_rgb(to_int(b.col));
        gfx::set_uniform(m.uni_falloff_col, c.r, c.g, c.b, 1 - 2 * b.picked);
        draw_buffer(model_buffer(global.MODEL, SLOT_GLOW), -1);
    }
    gfx::set_blend_enable(false);
    gfx::set_alpha_test(true);
    gfx::set_cull(gfx::Cull::none);
    gfx::shader_reset();
    int ring = model_buffer(global.flatRingModel, to_int(b.frTex));
    place(b.x, b.y, b.z, 0, 90 + b.shieldy, b.shieldz, b.s, b.s, b.s);
    draw_buffer(ring, model_texture(SLOT_RING_TEXTURE));
    place(b.x, b.y, b.z, b.shieldx, 0, -b.shieldz, b.ss, b.ss, b.ss);
    draw_buffer(ring, model_texture(SLOT_RING_TEXTURE));
}

void draw_fire_rate_rings() {
    const oController* c = rt::first<oController>();
    if (!c) return;
    gfx::set_cull(gfx::Cull::none);
    for (double id : c->frblist) {
        oPot* p = rt::cast<oPot>(rt::runtime().find(to_int<rt::InstanceId>(id)));
        if (!p || p->rt::Instance::kind() == static_cast<int>(KindId::oEnemyMelee) || p->skyfall != 0) continue;
        // Read from the right: the ring is lifted 60, spun about z, then tilted by hdirx and moved
        // to the body, so it follows the body's lean.
        gfx::Mat4 m = gfx::build_matrix(p->drawx, p->drawy, p->drawz, 0, p->hdirx, 0, 1, 1, 1) *
                      gfx::build_matrix(0, 0, 0, 0, 0, global.GT * 2, 1, 1, 1) *
                      gfx::build_matrix(0, 0, 60, 0, 0, 0, 1, 1, 1);
        gfx::set_world(m);
        draw_buffer(model_buffer(global.flatRingModel, 2), model_texture(SLOT_RING_TEXTURE));
    }
}

}  // namespace

void devTest3() {
    oDrawObstacles* self = rt::first<oDrawObstacles>();
    gfx::set_lighting(false);
    gfx::set_world(gfx::Mat4(1.0f));
    rt::for_each<oBullet>([](oBullet& b) {
        // The wobble depends on the bullet's y and shifts only the drawing position; x and z keep
        // their values.
        b.drawx = b.x + std::sin(0.2 * b.y) * b.jiggle;
        b.drawz = b.z + std::sin(0.21 * b.y) * b.jiggle;
        place(b.drawx, b.y, b.drawz, 0, 0, -b.dir, 1, 1, 1);
        draw_model(to_int(b.model));
    });
    rt::for_each<oRicochetBeam>([](oRicochetBeam& r) {
        rt::Instance* t = rt::runtime().find(to_int<rt::InstanceId>(r.target));
        if (r.target < 0 || !t) {
            rt::destroy(&r);
            return;
        }
        const oPot* body = rt::cast<oPot>(t);
        double dx = t->x - r.x, dy = t->y - r.y;
        double a = std::atan2(-dy, dx) * 180 / M_PI, l = std::hypot(dx, dy);
        // The beam lies level at the target's z, or at 0 if the target is no oPot. A distance of
        // 300 gives length scale 2.
        place(r.x, r.y, body ? body->z : 0, 0, -90, a, 0.2, 0.2, l / 150);
        draw_model(SLOT_CYLINDER);
    });
    if (self) rt::for_each<oBonus>([&](oBonus& b) { draw_bonus(b, self->shaders); });
    draw_fire_rate_rings();
    bool bound = false;
    rt::for_each<oExplosion>([&](oExplosion& e) {
        if (!self || self->shaders.explosion < 0) return;
        // The shader is bound at the first explosion and kept for the rest, so a frame without
        // explosions never sets it; the time is sent for each one.
        if (!bound) bound = gfx::shader_set(self->shaders.explosion);
        gfx::set_uniform(self->shaders.uni_explosion_time, e.t);
        place(e.x, e.y, e.z, 0, 0, 0, 1, 1, 1);
        draw_model(to_int(e.model));
    });
    if (bound) gfx::shader_reset();
    gfx::set_world(gfx::Mat4(1.0f));
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_alpha_test(false);
    gfx::set_blend_enable(true);
}
