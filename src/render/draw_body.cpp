// The picture of a body, drawn right after its draw handler by the opaque pass: the pot at its
// drawing position, a pyramid head when it wears one, and its two guns.

#include "assets/names.hpp"
#include "render/draw_characters.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/materials.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SHIELD_TINT = 16777008, FIRE_RATE_TINT = 65535;
constexpr int DEFAULT_GUN_MODEL = mdl::mdlBanana;

double hdri_of(int model) {
    return model >= 0 && model < static_cast<int>(global.HDRI.size()) ? global.HDRI[model] : 0.0;
}

// The body's ambient colour when it is not flashing.
int body_ambient(const oPot& b, const oHero* hero) {
    if (b.frb != 0) return FIRE_RATE_TINT;
    int c = global.acol;
    double hd = hdri_of(to_int(b.model)) * b.hdrim;
    if (hd > 0) c = merge_colour(c, global.allcol, std::min(hd, 1.0));
    if (b.shield > 0 && hero) c = merge_colour(c, SHIELD_TINT, std::min(hero->shieldScale, 1.0));
    return c;
}

double gun_side(const oPot& b) {
    int skin = to_int(b.skin);
    double side = skin >= 0 && skin < static_cast<int>(global.skins.size()) ? global.skins[skin][SKIN_GUN] : 0.0;
    return side + (36 - side) * b.brainformScale;
}

void draw_guns(const oPot& b, const oAlly* ally) {
    double bfs = b.brainformScale;
    double corn = b.corned() && ally ? ally->disruptedScale : 0.0;
    double side = gun_side(b) * (1 - corn);
    double depth = -func_recoil(b.shootanim) * (10 + 10 * bfs);
    double height = 4 + 40 * bfs, k = 1 + bfs;
    gfx::set_ambient(merge_colour(global.acol06, global.hdriacol, std::min(bfs, 1.0)));
    if (global.QUALITY >= 2) set_shader_cubemap(0.2);
    gfx::Mat4 frame = gfx::build_matrix(b.drawx, b.drawy, b.drawz, 0, b.dirx * (1 - std::min(bfs, 1.0)), 0, 1, 1, 1);
    int model = ally ? to_int(ally->gunmodel) : DEFAULT_GUN_MODEL;
    for (double sign : {-1.0, 1.0}) {
        gfx::set_world(frame * gfx::build_matrix(sign * side, depth, height, 0, 0, b.gunsAngle, k, k, k));
        draw_model(model);
    }
}

}  // namespace

void draw_body_picture(oPot& b, double s) {
    if (b.drawPot == 0 || b.skyfall > 0) return;
    const oAlly* ally = rt::cast<oAlly>(&b);
    const oHero* hero = rt::cast<oHero>(&b);
    bool flashing = b.damaged > 0;
    // A flashing body keeps the red silhouette the pass bound for it; the others are drawn plain.
    if (!flashing) {
        gfx::set_ambient(body_ambient(b, hero));
        if (gfx::shader_current() >= 0) gfx::shader_reset();
    }
    bool corned = b.corned() && ally;
    double k = s;
    if (corned) k *= std::max(1 - ally->disruptedScale, 0.0);
    else if (b.brainform > 0) k *= std::max(1 - b.brainformScale, 0.0);
    if (k > 0) {
        gfx::set_world(gfx::build_matrix(b.drawx, b.drawy, b.drawz, b.dirxf, b.diryf, b.dirzf, k, k, k));
        draw_model(to_int(b.model));
    }
    if (b.pyrahead != 0) draw_pyrahead(b);
    if (b.drawGuns != 0 && (!corned || ally->disruptedScale < 0.8)) draw_guns(b, ally);
    if (!flashing && gfx::shader_current() >= 0) gfx::shader_reset();
    gfx::set_ambient(global.acol);
    gfx::set_world(gfx::Mat4(1.0f));
}
