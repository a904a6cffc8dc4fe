// The Lab page's two carousels at the right edge: the upgrades as 3D icons on a wheel,
// rendered into surfupg, and the unlocked mates' icons. Dragging one centres an entry; the
// monitor shows the centred one and the lab's BUY acts on it.

#include "ui/page_lab.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/tables.hpp"
#include "core/world_looks.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/alpha_internal.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/materials.hpp"
#include "ui/oUI.hpp"
#include "ui/scroller.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SOUND_TICK = snd::sndTick, SOUND_TOGGLE = snd::sndToggle;
constexpr double DEG = 3.14159265358979323846 / 180;

// The offset is applied before the spin and the scale, so it is measured in the model's own units
// and turns with the icon.
struct IconPlace {
    double x = 0, y = 0, z = 0, size = 1;
};
// Offsets and sizes of the upgrade icons: the homing corn circles round its place.
constexpr IconPlace UPGTRANS[7] = {{0, 0, 0, 0.8}, {-12.5, 0, 0, 0.45}, {0, 0, 0, 0.7}, {0, 0, 0, 0.72},
                                   {0, 0, 0, 1},   {0, 0, 0, 1},        {0, 0, 0, 0.25}};
// Our icon models are drawn at the scale of the road; these bring each to the wheel's size,
// about 12 units across for the centred icon, before the sizes above apply.
constexpr double ICON_FIT[7] = {0.3, 0.55, 0.3, 0.2, 0.16, 0.16, 0.9};

// A slot outside the table, or one holding a negative id, draws nothing, so a missing model costs
// only its own icon.
void model(int slot) {
    if (slot < 0 || slot >= static_cast<int>(global.MODEL.size()) || global.MODEL[slot] < 0) return;
    gfx::draw_vertex_buffer(global.MODEL[slot], alpha::slot_texture(slot));
}

// The shader has to be set before its uniforms, so that the two values reach this shader and not
// the one before it.
void glossy(const oUI& u, double reflection, double gloss) {
    set_shader_glossy_texture();
    gfx::set_uniform(u.u_glossy_texture_reflection, reflection);
    gfx::set_uniform(u.u_glossy_texture_gloss, gloss);
}

// The shield and laser icons: a small sphere inside a bubble, its glow, two rings and the icon.
void charge_icon(const gfx::Mat4& at, double s, bool laser) {
    // The layers add their light to each other. None of them writes depth, or a nearer layer drawn
    // early would hide those drawn after it.
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_lighting(false);
    gfx::set_depth_write(false);
    gfx::set_world(at * gfx::build_matrix(0, 0, 0, 0, 0, 0, 0.225 * s, 0.225 * s, 0.225 * s));
    model(laser ? 97 : 96);
    gfx::set_world(at * gfx::build_matrix(0, 0, 0, 0, 0, 0, s, s, s));
    const int shield = gfx::shader_load("shader_shield");
    if (shield >= 0) {
        gfx::shader_set(shield);
        gfx::set_uniform(gfx::shader_uniform(shield, "col"), 1, 1, 1, 1);
        gfx::set_uniform(gfx::shader_uniform(shield, "u_camera_pos"), 0, 0, 0);
        // The world is clamped to the table before the lookup, and a missing sky texture becomes
        // -1 instead of an index out of range.
        const int frame = world_look(std::clamp(global.world, 0, WORLD_COUNT - 1)).skybox;
        const int tex = frame >= 0 && frame < static_cast<int>(global.skyboxTex.size()) ? global.skyboxTex[frame] : -1;
        if (global.MODEL.size() > mdl::mdlMoonHighpoly && global.MODEL[mdl::mdlMoonHighpoly] >= 0)
            gfx::draw_vertex_buffer(global.MODEL[mdl::mdlMoonHighpoly], tex);
    }
    const int falloff = gfx::shader_load("shader_falloff");
    if (falloff >= 0) {
        gfx::shader_set(falloff);
        gfx::set_uniform(gfx::shader_uniform(falloff, "u_camera_pos"), 0, 0, 0);
        if (laser) gfx::set_uniform(gfx::shader_uniform(falloff, "col"), 0.75, 0, 1, 1);
        else gfx::set_uniform(gfx::shader_uniform(falloff, "col"), 0, 1, 1, 1);
        if (global.MODEL.size() > mdl::mdlMoonHighpoly && global.MODEL[mdl::mdlMoonHighpoly] >= 0)
            gfx::draw_vertex_buffer(global.MODEL[mdl::mdlMoonHighpoly]);
    }
    gfx::shader_reset();
    // The rings turn, and with culling on they would vanish whenever their back came round.
    gfx::set_cull(gfx::Cull::none);
    const int ring = alpha::frame_model(global.flatRingModel, laser ? 4 : 0);
    const double g = global.GTA;
    if (ring >= 0) {
        gfx::set_world(at * gfx::build_matrix(0, 0, 0, 0, 90 + 4 * g, 3 * g, 0.2 * s, 0.2 * s, 0.2 * s));
        gfx::draw_vertex_buffer(ring, alpha::slot_texture(mdl::mdlFlatRing));
        gfx::set_world(at * gfx::build_matrix(0, 0, 0, 3 * g, 0, 3 * g, 0.21 * s, 0.21 * s, 0.21 * s));
        gfx::draw_vertex_buffer(ring, alpha::slot_texture(mdl::mdlFlatRing));
    }
    // The icon faces the camera at the origin: turned to lie across the line of sight.
    const double k = (0.7 + 0.1 * std::sin(0.1 * global.GT)) * 0.1 * s;
    // The scale k already contains s and swings between 0.06 and 0.08 of it, so this matrix only
    // turns the sprite and keeps scale 1.
    gfx::set_world(at * gfx::build_matrix(0, 0, 0, 90, 0, 0, 1, 1, 1));
    gfx::draw_sprite_ext(gfx::sprite_find("sShieldIcon"), laser ? 3 : 2, 0, 0, k, k, 0, gfx::WHITE, 1);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_blend_mode(gfx::BlendMode::normal);
}

// Places icon i by its distance from roll, 45 degrees of the wheel per entry. The centred icon has
// angle 180, which gives x 3 and z 0 at full size. Its neighbour at 225 lies near x -1.4 and z
// -12.7, and its size factor has already reached the floor of 0.4.
void upgrade_icon(const oUI& u, int i, double roll) {
    const IconPlace& t = UPGTRANS[i];
    const double s =
        std::max(1 - std::abs(i - roll) * 0.6, 0.4) * t.size * (0.4 + 0.6 * u.upgradesfc) * ICON_FIT[i];
    const double a = (180 + (i - roll) * 45) * DEG;
    const gfx::Mat4 wheel = gfx::build_matrix(-15 * std::cos(a) - 12, 94, 18 * std::sin(a), 0, 0, 0, 1, 1, 1);
    // Read from right to left: the offset first, then the spin and scale, then the place on the
    // wheel.
    const gfx::Mat4 at = wheel * gfx::build_matrix(0, 0, 0, 0, 0, global.GT, s, s, s) *
                         gfx::build_matrix(t.x, t.y, t.z, 0, 0, 0, 1, 1, 1);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_world(at);
    const oController* c = rt::first<oController>();
    switch (i) {
        case 0: set_shader_cubemap(0.2); model(mdl::mdlBanana); break;
        case 1: gfx::set_cull(gfx::Cull::none); model(mdl::mdlCorn); break;
        case 2: glossy(u, 1, 10); model(mdl::mdlMagnet); break;
        case 3: glossy(u, 0.5, 1); model(mdl::mdlEpinephrine); break;
        case 4:
        // These two get the wheel's place without the spin and scale, because charge_icon applies
        // s to each of its layers and turns its rings itself.
        case 5: charge_icon(gfx::build_matrix(0, 0, 0, 0, 0, 0, 1, 1, 1) * wheel, s, i == 5); break;
        case 6: {
            // Up to level 15, or without a controller, the brain is a black silhouette. The
            // u_brain uniforms are set only when shader_brain was chosen.
            const int sh = gfx::shader_load(c && c->level > 15 ? "shader_brain" : "shader_silhouette_black");
            if (sh >= 0) gfx::shader_set(sh);
            if (c && c->level > 15) {
                gfx::set_uniform(u.u_brain_camera_pos, 0, 0, 0);
                const Rgb col = colour_rgb(merge_colour(global.acol, gfx::WHITE, 0.5));
                gfx::set_uniform(u.u_brain_allcol, col.r, col.g, col.b, 1);
            }
            model(mdl::mdlBrain);
            break;
        }
        default: break;
    }
    // The corn sets no shader and two icons turn culling off, so both are put back here before the
    // next icon.
    gfx::shader_reset();
    gfx::set_cull(gfx::Cull::counter_clockwise);
}

// The smaller of 0.3 of the long side and half of the short side. A 1000 x 1200 screen gives
// min(360, 500) = 360, a 720 x 1280 one min(384, 360) = 360.
double carousel_size(const oUI& u) {
    return std::min(0.3 * std::max(u.ww, u.hh), 0.5 * std::min(u.ww, u.hh));
}

void render_upgrades(oUI& u, double t) {
    const int tw = std::max(1, static_cast<int>(t)), th = std::max(1, static_cast<int>(2 * t));
    int surf = static_cast<int>(u.surfupg);
    // t decides the size only when the surface is made; an existing one is reused as it is. The
    // lower bound of 1 keeps a tiny screen from asking for an empty surface.
    if (!gfx::surface_exists(surf)) u.surfupg = surf = gfx::surface_create(tw, th);
    // Leaves before any 3D state is touched, so a failed target needs no clean-up.
    if (!gfx::surface_set_target(surf)) return;
    // Cleared to alpha 0, so that the halo and the final copy show the icons alone and not a black
    // box.
    gfx::clear(gfx::BLACK, 0);
    gfx::clear_depth();
    // The eye sits at the origin looking along y, which is why the wheel lies at y 94 and the
    // icons' shaders get a camera position of 0. The aspect 0.5 matches a surface twice as high as
    // it is wide.
    gfx::set_perspective({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 30, 0.5, global.cammin, global.cammax);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_lighting(true);
    gfx::set_ambient(12276563);
    gfx::set_light_directional(0, -1, 1, -1, gfx::WHITE);
    gfx::set_light_enable(0, true);
    const int n = std::max(global.upgradesn, 0);
    // Only entries near the centre are drawn: a roll of 3 gives 0 to 5, a roll of 0 gives 0 to 2.
    const int from = std::clamp(static_cast<int>(std::floor(u.upgraderoll - 2.5)), 0, std::max(n - 1, 0));
    const int to = std::clamp(static_cast<int>(std::ceil(u.upgraderoll + 2.5)) - 1, 0, std::max(n - 1, 0));
    // The test against 7 keeps i inside UPGTRANS and ICON_FIT even if global.upgradesn is larger.
    for (int i = from; i <= to && i < 7; ++i) upgrade_icon(u, i, u.upgraderoll);
    // From here the 2D state returns. Without it the sprites that follow would be drawn with the
    // last icon's matrix, the perspective view and the lights.
    gfx::set_world(gfx::Mat4(1));
    gfx::surface_reset_target();
    stop3d();
    gfx::set_ortho(0, 0, u.ww, u.hh);
    gfx::set_lighting(false);
    gfx::set_light_enable(0, false);
    gfx::set_blend_mode(gfx::BlendMode::normal);
}

void draw_upgrade_carousel(oUI& u) {
    const double t = carousel_size(u);
    // Input is taken only while normalUi is set; otherwise the wheel is still drawn, at the
    // position it last had.
    if (u.normalUi != 0) scroll_framework(u.upgradescroll, u.ww - t, u.hh - 2 * t, t, 2 * t);
    const double pitch = 0.7 * t;
    // One entry is 0.7 t of scrolling. With t 360 the pitch is 252, so a scroll of 504 gives a
    // roll of 2.
    u.upgraderoll = pitch > 0 ? u.upgradescroll.yf / pitch : 0;
    // The nearest entry is selected, within the seven icons. Comparing it with the stored one
    // makes the tick sound once per change and not once per frame.
    const double sel = std::clamp(std::round(u.upgraderoll), 0.0, 6.0);
    if (sel != u.upgradeSelected) {
        u.upgradeSelected = sel;
        ui_sound(SOUND_TICK);
    }
    render_upgrades(u, t);
    const double f = u.upgradesfc;
    const double k = t / 128 * (0.4 + 0.6 * f);
    gfx::draw_sprite_ext(gfx::sprite_find("sRadialHalf"), 0, u.ww, u.hh - t, k, k, 0, 16768443, f);
    const int surf = static_cast<int>(u.surfupg);
    const int halo = gfx::shader_load("shader_silhouette_alpha");
    // The outline is the same surface drawn eight times, 45 degrees apart and 5 units out, through
    // the silhouette shader. The real picture must come last to cover the middle.
    if (halo >= 0) {
        gfx::shader_set(halo);
        for (int d = 0; d < 8; ++d)
            gfx::draw_surface_ext(surf, u.ww - t + 5 * u.uis * std::cos(d * 45 * DEG),
                                  u.hh - 2 * t - 5 * u.uis * std::sin(d * 45 * DEG), 1, 1, 0, gfx::WHITE, f);
        gfx::shader_reset();
    }
    gfx::draw_surface_ext(surf, u.ww - t, u.hh - 2 * t, 1, 1, 0, gfx::WHITE, f);
}

// The lab mate now looks, sounds and shakes like mate m.
void redress_lab_mate(const oController& c, int m) {
    auto* mate = rt::cast<oMate>(rt::runtime().find(static_cast<rt::InstanceId>(c.labMate)));
    // The id may no longer belong to a living mate; then there is nobody to dress.
    if (!mate) return;
    const MateRow& row = mate_row(m);
    setup_homie(*mate, row.character, &mate->damage);
    // A mate without voice lines keeps its mouth as it was but still gets the shake below.
    if (row.voice && !row.voice->empty()) {
        mate->mouthsnd = play_nice_sound(random_but_not_last(*row.voice), 0, 0);
        mate->moutht = 0;
    }
    mate->rolljiggle = 1;
}

void draw_mate_carousel(oUI& u, const oController& c) {
    const double m2 = u.m2;
    if (u.normalUi != 0) scroll_framework(u.matescroll, u.ww - m2, u.h - 0.6 * m2, m2, u.hh - (u.h - 0.6 * m2));
    u.matesroll = m2 > 0 ? u.matescroll.yf / m2 : 0;
    const double unlocked = c.matesUnlocked;
    // Keeps the choice among the unlocked mates. With none unlocked n is 0, and the test below
    // stops that 0 from being taken as a mate.
    const double n = std::clamp(std::round(u.matesroll), 0.0, std::max(unlocked - 1, 0.0));
    if (n != u.mateSelected && unlocked > 0) {
        u.mateSelected = n;
        ui_sound(SOUND_TOGGLE);
        redress_lab_mate(c, static_cast<int>(n));
    }
    const int spr = gfx::sprite_find("sMateIcon");
    for (int i = 0; i < static_cast<int>(unlocked); ++i) {
        // cf tells how far entry i has been scrolled past, d how far it is from the centre either
        // way. At a roll of 1.5 entry 1 has both at 0.5, giving a size of 0.8 and half the
        // opacity, while entry 2 has only d and keeps a size of 0.9 and full opacity. Passed mates
        // therefore fade out, and coming ones are just smaller and darker.
        const double cf = std::clamp(u.matesroll - i, 0.0, 1.0);
        const double d = std::min(std::abs(u.matesroll - i), 1.0);
        const double k = m2 / 128 * (1 - 0.2 * cf - 0.2 * d) * (0.4 + 0.6 * u.matesfc);
        const int col = merge_colour(gfx::WHITE, gfx::BLACK, 0.25 * d);
        gfx::draw_sprite_ext(spr, i, u.ww - 0.6 * m2, u.h - u.matescroll.yf + i * m2, k, k, 0, col,
                             std::max(u.matesfc - cf, 0.0));
    }
}

}  // namespace

void keep_mate_selected(oUIState& u, double matesUnlocked) {
    // The inner max matters when nobody is unlocked: an upper bound of -1 below the lower bound 0
    // is not allowed for std::clamp.
    u.mateSelected = std::clamp(u.mateSelected, 0.0, std::max(matesUnlocked - 1, 0.0));
}

// Each carousel reads its own scrolling while it draws, so this call also updates the selected
// upgrade and mate. The mates are drawn second and lie on top.
void oUI::layer_lab_carousels() {
    const oController* c = rt::first<oController>();
    if (!c || pagef[PAGE_LAB] <= 0) return;
    if (upgradesf > 0) draw_upgrade_carousel(*this);
    if (matesf > 0) draw_mate_carousel(*this, *c);
}
