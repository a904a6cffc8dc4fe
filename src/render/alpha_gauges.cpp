// The transparent pass's gauges beside the characters: propellers of the laser enemies, the
// ring pictures, the adrenaline arc, the charge icons, the boss ring, damage numbers; and
// the shield bubble and the snow.

#include "assets/names.hpp"
#include "core/helpers.hpp"
#include "core/numbers.hpp"
#include "core/hooks.hpp"
#include "core/world_looks.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "platform/sys/random.hpp"
#include "render/alpha_internal.hpp"
#include "render/camera.hpp"
#include "render/oBackground.hpp"

#include <algorithm>
#include <cmath>

using namespace alpha;

namespace {

constexpr double RAD = 3.14159265358979323846 / 180;
constexpr int CYAN = 16776960;

// A height offset of at most 5 units either way; zt is the phase, so characters with different zt
// move out of step.
double bob(const oPot& p) { return 5 * std::sin(p.zt + 0.07 * global.GT); }

// Step 2: the laser enemies' propellers, red and pulsing while hit.
void draw_propellers() {
    int spr = sprite("sPropeller");
    gfx::set_cull(gfx::Cull::none);
    rt::for_each<oEnemyLaser>([&](oEnemyLaser& e) {
        bool hit = e.damaged > 0;
        // The pulse runs between 0.6 and 1.4: damaged at 0.125 gives 1.4, 0.25 gives 1 and 0.375
        // gives 0.6.
        double p = hit ? 1 + 0.4 * std::sin(4 * M_PI * e.damaged) : 1;
        // The right-hand matrix applies first: the propeller is lifted 56 units in the enemy's own
        // frame, then tilted and scaled with it, so the pulse stretches the lift as well.
        gfx::Mat4 m = gfx::build_matrix(e.drawx, e.drawy, e.drawz, -e.diry + 2 * e.hys, e.dirx + 2 * e.hxs,
                                        -e.dirx + 5 * std::sin(e.zt + 0.019 * global.GT), p, p, p) *
                      gfx::build_matrix(0, 0, 56, 0, 0, 0, 1, 1, 1);
        gfx::set_world(m);
        gfx::draw_sprite_ext(spr, 0, 0, 0, 1, 1, 20 * global.GT, hit ? gfx::RED : gfx::BLACK, sys::random_range(0.5, 1));
    });
    reset_world();
}

// Returns false when the surface is gone, which tells the caller to set redrawhp and ask for a new
// picture. The sign is tested before the surface is looked up.
bool draw_ring_picture(double surf, double x, double y, double z, double q, double a) {
    int s = to_int(surf);
    if (surf < 0 || !gfx::surface_exists(s)) return false;
    place(0, 0, z, 0, 0, 0, 1, 1, 1);
    // Subtracting 128 * q centres a 256-wide picture whatever its scale: at q = 0.22 it spans
    // 28.16 units either side of x. World placement carries the height alone, while x and y go in
    // as drawing coordinates.
    gfx::draw_surface_ext(s, x - 128 * q, y - 10 - 128 * q, q, q, 0, gfx::WHITE, a);
    return true;
}

// Step 3: each ally's ring flat on the ground in front of it; its shield bubble.
void draw_ally_rings(double F) {
    double k = 0.22 * F;
    rt::for_each<oAlly>([&](oAlly& a) {
        if (a.died == 0) {
            // The ring shrinks as brainformScale rises and stops at size 0 instead of turning
            // inside out above 1.
            double q = a.brainform > 0 ? k * std::max(1 - a.brainformScale, 0.0) : k;
            if (!draw_ring_picture(a.surfhp, a.drawx, a.drawy, a.drawz - 20 - bob(a), q, F)) a.redrawhp = 1;
        }
        // Sits outside the died test, so the bubble depends on the shield value alone. draw_shield
        // returns at once for an ally that is not the hero.
        if (a.shield > 0) draw_shield(a);
    });
    reset_world();
}

// Step 4.1: the adrenaline charge in progress, live over the next segment of the ring.
void draw_adrenaline_arc(const oHero& h, const oController& c, double F) {
    if (!(c.acharge > 0)) return;
    double k = 0.22 * F;
    place(h.drawx, h.drawy - 10, h.drawz - 20 - bob(h), 0, 0, 0, 1, 1, 1);
    gfx::primitive_begin(gfx::Primitive::triangle_strip);
    for (double d : adrenaline_arc_angles(c.acharge, c.acharges)) {
        // Inner and outer points alternate, as a triangle strip needs, giving a band 6 * k wide.
        // Both radii scale with F, so the arc grows and fades together with the rings.
        for (double r : {97 * k, 103 * k})
            gfx::primitive_vertex(r * std::cos(d * RAD), -r * std::sin(d * RAD), CYAN, F);
    }
    gfx::primitive_end();
    reset_world();
}

// Picks what the two charge icons show and how large they are. The final scale is kept in
// heroUiScale, which draw_hero_extras uses to size or hide the brainform gauge.
void draw_hero_gauges(oAlphaDraw& self, double F) {
    oHero* h = rt::first<oHero>();
    if (!h) return;
    if (h->died != 0) {
        // Zero also hides the brainform gauge of a dead hero, since that one is drawn from
        // heroUiScale in another pass.
        self.heroUiScale = 0;
        return;
    }
    if (const oController* c = controller()) draw_adrenaline_arc(*h, *c, F);
    // While the shield is up the icon shows the share of its time that is left; otherwise it shows
    // the recharge. The duration test also avoids dividing by zero.
    double sf = h->shield > 0 && h->shieldur > 0 ? h->shield / h->shieldur : h->shieldcharge;
    double lf = h->laser > 0 && h->laserdur > 0 ? std::min(h->laser / h->laserdur, 1.0) : h->lasercharge;
    double s = F;
    // The reductions multiply: with F = 1 and both scales at 0.5 the icons end up at 0.25.
    if (h->corned()) s *= std::max(1 - h->disruptedScale, 0.0);
    if (h->brainform > 0) s *= std::max(1 - h->brainformScale, 0.0);
    draw_charges(sf, lf, s);
    self.heroUiScale = s;
}

// Step 5: the boss's ring, upright over it.
void draw_boss_ring(double F) {
    const oController* c = controller();
    if (!c || c->boss <= 0) return;
    auto* b = rt::cast<oBoss>(rt::runtime().find(to_int<rt::InstanceId>(c->boss)));
    if (!b) return;
    int s = to_int(b->surfhp);
    if (b->surfhp < 0 || !gfx::surface_exists(s)) {
        // Asks for the lost picture to be redrawn and skips the ring for this frame.
        b->redrawhp = 1;
        return;
    }
    place(b->x, b->y, b->z + b->hpz, -90, 0, 0, 1, 1, 1);
    // At scale 0.75, the offset of -192 centres a picture 512 wide, since 512 * 0.75 / 2 = 192.
    gfx::draw_surface_ext(s, -192, 10, 0.75, 0.75, 0, gfx::WHITE, F);
    reset_world();
}

// Step 6: the hero's ring under it while the Pots page is open.
void draw_pots_page_ring() {
    const oUIState* ui = rt::first<oUIState>();
    oHero* h = rt::first<oHero>();
    // pagef[1] decides whether the ring shows, while pagefc[1] sets both its size and its opacity.
    if (!ui || !h || !(ui->pagef[1] > 0)) return;
    double f1 = ui->pagefc[1];
    if (!draw_ring_picture(h->surfhp, h->drawx, h->drawy, h->drawz - 20, 0.22 * f1, f1)) h->redrawhp = 1;
    reset_world();
}

// Step 7: the floating damage numbers, upright and reading left to right.
void draw_damage_numbers() {
    if (!rt::exists<oDamageText>()) return;
    gfx::set_font(global.damageFont);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    rt::for_each<oDamageText>([](oDamageText& d) {
        place(d.x, d.y, d.z, 90, 0, 180, 1, 1, 1);
        gfx::draw_text_transformed_colour(d.xshift, d.yshift, d.txt, d.scale, d.scale, 0,
                                          gfx::Corners::vertical(to_int(d.colorUp), to_int(d.colorDown)),
                                          d.alpha);
    });
    // Alignment is shared drawing state, so it goes back to left and top for the text drawn after
    // this.
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
    reset_world();
}

}  // namespace

std::vector<double> adrenaline_arc_angles(double c, double a) {
    std::vector<double> out;
    int n = static_cast<int>(std::ceil(3 * c));
    for (int i = 0; i <= n; ++i) out.push_back(15 + 30 * (a + 0.3 * std::min<double>(i, 3 * c) + 0.05));
    return out;
}

// The fade is read once so the gauges of a frame agree; the propellers, Pots page ring and damage
// numbers do not use it.
void alpha::draw_rings_and_gauges(oAlphaDraw& self) {
    double F = gauge_fade();
    draw_propellers();
    draw_ally_rings(F);
    draw_hero_gauges(self, F);
    draw_boss_ring(F);
    draw_pots_page_ring();
    draw_damage_numbers();
}

void draw_shield(rt::Instance& body) {
    auto* h = rt::cast<oHero>(&body);
    if (!h) return;  // only the hero carries the bubble's fields
    // The bubble opens over the first 0.75 of the shield's time and closes over the last 0.75.
    // With shieldur 10, a shield of 9.7 or 0.3 gives 0.4 before the bounce curve, 5 gives 1 and 0
    // gives 0.
    h->shieldScale = func_bounce(
        1 - std::max(std::abs(h->shieldur / 2 - h->shield) - h->shieldur / 2 + 0.75, 0.0) / 0.75);
    // The cap hides the shimmer on a fully open bubble, where the product is at least 1.2; at half
    // scale the opacity moves between 0.6 and 1.
    double o = std::min(2 * h->shieldScale * (0.8 + 0.2 * std::sin(0.04 * h->shieldz)), 1.0);
    const oAlphaDraw* self = rt::first<oAlphaDraw>();
    double s = 1.25 * h->shieldScale;
    int slot = global.QUALITY >= 2 ? 23 : 22;
    // A slot past the end of the model list gives -1, and both sphere passes then skip their draw.
    int sphere = slot < static_cast<int>(global.MODEL.size()) ? global.MODEL[slot] : -1;
    place(h->drawx, h->drawy, h->drawz + 20, 0, 0, 0, s, s, s);
    if (global.QUALITY >= 1 && self) {
        int sh = gfx::shader_load("shader_shield");
        gfx::shader_set(sh);
        gfx::set_uniform(self->uni_shield_campos, global.camx, global.camy, global.camz);
        gfx::set_uniform(self->uni_shield_color, gfx::colour_red(global.allcol) / 255.0,
                         gfx::colour_green(global.allcol) / 255.0, gfx::colour_blue(global.allcol) / 255.0, o);
        // The world number is clamped before the table lookup, and a skybox index outside the
        // texture list becomes -1.
        int frame = world_look(std::clamp(global.world, 0, WORLD_COUNT - 1)).skybox;
        int tex = frame >= 0 && frame < static_cast<int>(global.skyboxTex.size()) ? global.skyboxTex[frame] : -1;
        if (sphere >= 0) gfx::draw_vertex_buffer(sphere, tex);
    }
    // This pass runs at every quality level; the skybox-textured one above needs QUALITY 1 or
    // more.
    if (self) {
        gfx::shader_set(gfx::shader_load("shader_falloff"));
        gfx::set_uniform(self->uni_falloff_campos, global.camx, global.camy, global.camz);
        gfx::set_uniform(self->uni_falloff_color, 0, 1, 1, o);
        if (sphere >= 0) gfx::draw_vertex_buffer(sphere);
    }
    gfx::shader_reset();
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_cull(gfx::Cull::none);
    int ring = frame_model(global.flatRingModel, 0);
    if (ring >= 0) {
        place(h->drawx, h->drawy, h->drawz + 20, 0, 90 + h->shieldy, h->shieldz, h->shieldScale, h->shieldScale, h->shieldScale);
        gfx::draw_vertex_buffer(ring, slot_texture(mdl::mdlFlatRing));
        double s2 = 1.05 * h->shieldScale;
        place(h->drawx, h->drawy, h->drawz + 20, h->shieldx, 0, -h->shieldz, s2, s2, s2);
        gfx::draw_vertex_buffer(ring, slot_texture(mdl::mdlFlatRing));
    }
    // Put back even when the ring model is missing, because draw_ally_rings may go on to draw
    // another ally's ring right after this.
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    reset_world();
}

void draw_snow(oAlphaDraw& self) {
    const oUIState* ui = rt::first<oUIState>();
    const oController* c = controller();
    const oBackground* bg = rt::first<oBackground>();
    double g = global.GT;
    double xs = 600 * std::sin(0.0013 * g) * std::sin(0.0037 * g);
    // The fractional part of the fall: every 50 units of GT the planes have dropped 256 and start
    // again. The sideways drift wraps at the same 256.
    double t = g * 0.02 - std::floor(g * 0.02);
    // Full at worldroll 4, half at 3.75 or 4.25 and gone at 3.5 or 4.5, so the snow fades as the
    // world turns away. A missing UI state counts as 4.
    double a = 1 - 2 * std::abs(4 - (ui ? ui->worldroll : 4)) - (ui ? ui->pagefc[3] : 0);
    if (c && c->level == 50) a *= self.snowAlpha;
    // Transparent planes that wrote depth would hide whatever is drawn behind them later.
    gfx::set_depth_write(false);
    int sh = gfx::shader_load("shader_alpha");
    if (sh >= 0) {
        gfx::shader_set(sh);
        gfx::set_uniform(gfx::shader_uniform(sh, "alpha"), a);
    }
    // The planes stand 200 apart, so ffy going from 0 to 1 brings them nearer by exactly one
    // spacing. The plane at y -20 does not follow it.
    double y0 = -200 * (bg ? bg->ffy : 0);
    place(std::fmod(xs - 30, 256.0), -20, -256 * t, 0, 0, 0, 1, 1, 1);
    draw_model(mdl::mdlSnowPlane);
    for (int i = 0; i < 5; ++i) {
        place(std::fmod(100.0 * i + xs, 256.0), y0 + 200 * (i + 1), -256 * t, 0, 0, 0, 1, 1, 1);
        // The two farthest planes use the dense model.
        draw_model(i < 3 ? mdl::mdlSnowPlane : mdl::mdlSnowDensePlane);
    }
    gfx::shader_reset();
    reset_world();
}
