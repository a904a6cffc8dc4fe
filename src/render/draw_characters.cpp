/*
 * Draws the bodies, faces and obstacles of the scene from the lists held by oDrawObstacles.
 * Unharmed things go first, lit and in their own colours, then flashing ones under a red
 * silhouette shader, and last the hero's body and the reflective eyes. The hero is sorted afresh
 * on each run, and its place in the lists decides which steps pick it up. Faces are stacks of flat
 * sprites set slightly apart in depth. Lighting, blending, alpha test, depth writes and the bound
 * shader carry over from step to step, so the order matters and helpers restore what they change.
 */
#include "render/draw_characters.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/sys/random.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/oDrawObstacles.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LIGHT_BULLET = 2;
constexpr int SHIELD_TINT = 16777008, FIRE_RATE_TINT = 65535;
constexpr double LAYER = 0.1;  // each face layer lies this much nearer the camera

int sprite(const char* name) { return gfx::sprite_find(name); }

gfx::Mat4 translate(double x, double y, double z) { return gfx::build_matrix(x, y, z, 0, 0, 0, 1, 1, 1); }
gfx::Mat4 turn(double rx, double ry, double rz) { return gfx::build_matrix(0, 0, 0, rx, ry, rz, 1, 1, 1); }
gfx::Mat4 scale(double sx, double sy, double sz) { return gfx::build_matrix(0, 0, 0, 0, 0, 0, sx, sy, sz); }

// A colour's channels times f, each capped at 255.
int scale_colour(int c, double f) {
    int out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= std::clamp(static_cast<int>(((c >> s) & 255) * f), 0, 255) << s;
    return out;
}

// The cast wants a mutable pointer, so const is lifted for the call and put back on the result; a
// body of another class gives null.
const oAlly* ally_of(const oPot& b) { return rt::cast<oAlly>(const_cast<oPot*>(&b)); }
const oHero* hero_of(const oPot& b) { return rt::cast<oHero>(const_cast<oPot*>(&b)); }

bool shows_face(const oPot& b) { return b.skyfall == 0 && b.died == 0 && b.drawPot == 1; }

// A body's draw handler (which advances its hit flash), then its picture at the flash scale
// the handler saw.
void draw_body(oPot& b) {
    double s = b.damaged > 0 ? 1 + 0.4 * std::sin(4 * M_PI * b.damaged) : 1.0;
    rt::runtime().perform_draw(&b);
    draw_body_picture(b, s);
}

template <class T>
void draw_all(const std::vector<rt::Handle<T>>& list) {
    // A handle whose instance is gone gives null and is skipped, so the lists may hold stale
    // entries.
    for (const auto& h : list)
        if (T* p = h.get()) draw_body(*p);
}

// The body's frame: at its drawing position, turned by its tilt.
gfx::Mat4 body_frame(const oPot& b) { return gfx::build_matrix(b.drawx, b.drawy, b.drawz, b.dirxf, b.diryf, b.dirzf, 1, 1, 1); }

void draw_eye_enemies(oDrawObstacles& self) {
    gfx::set_blend_enable(true);
    gfx::set_alpha_test(false);
    // The three sprites of an eye lie in one plane, so they must not write depth or they could
    // reject one another; their order alone decides what is on top.
    gfx::set_depth_write(false);
    int eye = sprite("sEnemyEye"), iris = sprite("sEnemyEyeIris");
    for (const auto& h : self.normalEyeList) {
        oEnemyAutonomousEye* e = h.get();
        if (!e) continue;
        int c = merge_colour(global.allcol, gfx::WHITE, 0.5 * e->dialogfc);
        // Read from the right: the sprite is scaled, stood upright, moved 6 units toward the
        // camera and then placed and tilted with the body.
        gfx::set_world(body_frame(*e) * translate(0, -6, 0) * turn(90, 0, 0) * scale(e->eeyes, e->eeyes, e->eeyes));
        // The picture is mirrored left to right, so sprites get a negative x scale to come out the
        // right way round.
        gfx::draw_sprite_ext(eye, 0, 0, 0, -1, 1, 0, c, 1);
        gfx::draw_sprite_ext(iris, e->eeyeiris, e->eeyex, e->eeyey, -0.5, 0.5, 0, c, 1);
        gfx::draw_sprite_ext(eye, 1, 0, 0, -1, 1, 0, c, 1);
    }
    gfx::set_blend_enable(false);
    gfx::set_alpha_test(true);
    gfx::set_depth_write(true);
}

void draw_obstacles(oDrawObstacles& self) {
    gfx::set_lighting(true);
    int w = world_row();
    // The world's material is run once for the whole list, and not at all when there is nothing to
    // draw with it.
    if (self.obstacleShader[w] != ObstacleShader::none && !self.normalObstaclesList.empty())
        run_obstacle_material(self.obstacleShader[w], self.obstacleShaderArgument[w]);
    for (const auto& h : self.normalObstaclesList) {
        oObstacle* o = h.get();
        if (!o) continue;
        rt::runtime().perform_draw(o);
        // Switched off after such an obstacle, so that its light does not fall on the next one in
        // the list.
        if (o->nbullet > -1 || o->nexplosion > -1) gfx::set_light_enable(LIGHT_BULLET, false);
    }
}

// Step 6: flashing obstacles as flat red. True when it bound the red silhouette.
bool draw_damaged_obstacles(oDrawObstacles& self) {
    gfx::set_lighting(false);
    bool bound = false;
    if (!self.damagedObstaclesList.empty()) bound = gfx::shader_set(self.shaders.silhouette_red_simple);
    for (const auto& h : self.damagedObstaclesList) {
        oObstacle* o = h.get();
        if (!o) continue;
        // The flash frame has to be set up before the obstacle's own draw handler runs.
        obstacle_flash_frame(*o);
        rt::runtime().perform_draw(o);
    }
    return bound;
}

void draw_red_heads(oDrawObstacles& self) {
    if (self.damagedList.empty()) return;
    gfx::shader_set(self.shaders.silhouette_red);
    int accessories = sprite("sAccessories");
    for (const auto& h : self.damagedList) {
        oPot* b = h.get();
        if (!b || !shows_face(*b)) continue;
        // The head swings by 40 percent, in step with the body: 0.12 becomes 0.168 when damaged is
        // 0.125.
        double s = 0.12 + 0.048 * std::sin(4 * M_PI * b->damaged);
        gfx::set_world(gfx::build_matrix(b->drawx, b->drawy + 15, b->drawz, 90, 0, 0, 1, 1, 1));
        gfx::draw_sprite_ext(to_int(b->headsprite), b->headsn, b->hxs, b->hys, -s, s, b->hdirx, 0x0000FF, 1);
        if (b->ally == 1 && b->accessn > -1)
            gfx::draw_sprite_ext(accessories, b->accessn, b->hxs, b->hys, -s, s, b->hdirx, 0x0000FF, 1);
    }
}

void draw_corned_face(oHero& hero) {
    gfx::set_lighting(false);
    // This face grows as the usual body and head shrink: at a disruptedScale of 0.75 it has three
    // quarters of full size while they are down to one quarter.
    double s = 0.12 * hero.disruptedScale;
    gfx::set_world(body_frame(hero) * translate(0, -15, 0) * turn(90, 0, 0));
    gfx::set_blend_enable(true);
    gfx::set_alpha_test_ref(1);
    gfx::set_depth_write(false);
    if (hero.blink == 0) gfx::draw_sprite_ext(sprite("sEyes"), hero.eyessn, 0, 0, -s, s, 0, global.allcol, 1);
    if (hero.mouthsn > -1 && hero.mouth > 0.5)
        gfx::draw_sprite_ext(sprite("sMouth"), hero.mouthsn, 0, 0, -s, s, 0, global.allcol, 1);
    gfx::set_depth_write(true);
    gfx::set_blend_enable(false);
    gfx::set_alpha_test_ref(40);
    gfx::set_lighting(true);
}

void draw_laser_eyes(oDrawObstacles& self) {
    bool bound = false;
    for (const auto& h : self.normalLaserList) {
        oEnemyLaser* e = h.get();
        if (!e) continue;
        int c = merge_colour(global.allcol, gfx::WHITE, 0.5 * e->dialogfc);
        gfx::set_ambient(c);
        if (global.QUALITY >= 1) {
            // Once the reflective shader is bound, only its strength and colour change.
            if (!bound) set_shader_cubemap(0.4);
            // Checks what is really bound, so if the shader did not take, the next eye tries
            // again.
            bound = self.shaders.cubemap >= 0 && gfx::shader_current() == self.shaders.cubemap;
            Rgb rgb = colour_rgb(c);
            gfx::set_uniform(self.shaders.uni_cubemap_allcol, rgb.r, rgb.g, rgb.b, 1);
            // The reflection strengthens as laser falls: 0.4 at 1.25 or above, 1.4 at 1, and 2.4
            // at 0.75 or below.
            gfx::set_uniform(self.shaders.uni_cubemap_refa, 0.4 + std::clamp(4 * (1.25 - e->laser), 0.0, 2.0));
        }
        gfx::set_world(gfx::build_matrix(e->drawx, e->drawy, e->drawz, -e->diry + 2 * e->hys, e->dirx + 2 * e->hxs,
                                         -e->dirx + 5 * std::sin(e->zt + 0.019 * global.GT), 1.4, 1.4, 1.4));
        draw_model(to_int(e->modelEye));
    }
    gfx::set_ambient(global.acol);
}

}  // namespace

HeroPlacement hero_placement(const oHero& hero, double camdmgLong) {
    if (hero.died != 0 || hero.brainformScale >= 1) return HeroPlacement::none;
    // A fresh hit puts the hero among the flashing bodies. With disrupted above 0 and up to 2.2 it
    // gets the separate corn flash: 1 gives corn_flash, while 3 or 0 gives damaged. When
    // camdmgLong is set, a hit hero still counts as normal.
    if (hero.damaged > 0 && camdmgLong == 0)
        return hero.disrupted > 2.2 || hero.disrupted <= 0 ? HeroPlacement::damaged : HeroPlacement::corn_flash;
    return HeroPlacement::normal;
}

void devTest4(oDrawObstacles& self) {
    gfx::set_lighting(true);
    // Runs before the hero joins the list. The hero is added below for its face alone, and its
    // body is drawn near the end; drawing the list after that would draw the body twice.
    draw_all(self.normalList);

    oHero* hero = rt::first<oHero>();
    const oController* c = rt::first<oController>();
    double camdmgLong = c ? c->camdmgLong : 0;
    bool corn_flash = false;
    if (hero) switch (hero_placement(*hero, camdmgLong)) {
            case HeroPlacement::damaged: self.damagedList.emplace_back(hero); break;
            case HeroPlacement::corn_flash: corn_flash = true; break;
            case HeroPlacement::normal: self.normalList.emplace_back(hero); break;
            case HeroPlacement::none: break;
        }

    // Faces are unlit because face_colour already works the scene's light into their colour;
    // draw_obstacles turns lighting on again.
    gfx::set_lighting(false);
    for (const auto& h : self.normalList)
        if (oPot* b = h.get(); b && shows_face(*b)) draw_normal_head(*b);

    draw_eye_enemies(self);
    draw_obstacles(self);
    bool red_bound = draw_damaged_obstacles(self);

    // In this case the hero is in the list just long enough for its body to be drawn in red, and
    // is taken out before the red heads so that it gets none.
    if (corn_flash) self.damagedList.emplace_back(hero);
    // The silhouette shader may still be bound from the flashing obstacles, in which case it is
    // not set again.
    if (!self.damagedList.empty() && !red_bound) gfx::shader_set(self.shaders.silhouette_red_simple);
    draw_all(self.damagedList);
    if (corn_flash) self.damagedList.pop_back();
    draw_red_heads(self);

    gfx::set_lighting(true);
    gfx::shader_reset();

    if (hero) {
        // A dead hero's own handler clears its flash; nothing of it is drawn.
        if (hero->died != 0) rt::runtime().perform_draw(hero);
        else if (hero->damaged == 0 || camdmgLong == 1) draw_body(*hero);
        if (hero->corned() && hero->died == 0) draw_corned_face(*hero);
    }
    draw_laser_eyes(self);
    gfx::set_world(gfx::Mat4(1.0f));
    if (gfx::shader_current() >= 0) gfx::shader_reset();
}

int face_colour(const oPot& b) {
    int c = global.allcol;
    const oController* k = rt::first<oController>();
    if (k && k->dialog != 0) {
        DialogView dv = hooks().story.dialog_view();
        double id = static_cast<double>(b.id());
        // The dialog light reaches the hero and the two partners named by the dialog view; other
        // faces keep the scene colour.
        if (hero_of(b) || id == dv.interlocutor || id == dv.django) {
            int d = add_colors(merge_colour(dv.dialog_skycol, gfx::WHITE, 0.5), dv.dialog_acol);
            // Weighted by dialogfc, so the light eases in: 0 leaves the scene colour and 1 gives
            // the full dialog colour.
            c = merge_colour(c, d, b.dialogfc);
        }
    }
    if (b.shield > 0) {
        const oHero* h = hero_of(b);
        // The tints are added after the dialog blend, so it cannot wash them out. The hero's
        // shield tint follows shieldScale up to 1; other bodies get it in full.
        c = add_colors(c, scale_colour(SHIELD_TINT, std::min(h ? h->shieldScale : 1.0, 1.0)));
    }
    if (b.frb != 0) c = add_colors(c, FIRE_RATE_TINT);
    return c;
}

void draw_normal_head(oPot& b) {
    const oAlly* ally = ally_of(b);
    const oHero* hero = hero_of(b);
    gfx::Mat4 base = translate(b.drawx, b.drawy, b.drawz) * turn(b.dirxf, 0, 0);
    // Head, wounds, eyes with mouth, and accessories use layers 0 to 3, ending 0.3 nearer the
    // camera, so the flat sprites do not fight over depth. The sign of hys is turned because
    // sprite y runs down while world z runs up.
    auto layer = [&](int n) { gfx::set_world(base * translate(b.hxs, -LAYER * n, -b.hys) * turn(90, 0, 0)); };
    int c = face_colour(b);
    double s = 0.12;
    if (b.corned()) s = 0.12 * std::max(1 - (ally ? ally->disruptedScale : 0.0), 0.0);
    // At a brainformScale of 1 the face has shrunk to nothing.
    s *= 1 - b.brainformScale;
    if (hero && b.damaged > 0) s += 0.048 * std::sin(4 * M_PI * b.damaged);
    bool open = b.mouth > 0.5;

    layer(0);
    if (b.headsn > -1) {
        // A mouthsn of -2 marks a head with its mouth painted in: the whole head frame is swapped
        // while the mouth is open, and the separate mouth sprite below is not drawn.
        double frame = b.mouthsn == -2 && open ? b.headmouthsn : b.headsn;
        gfx::draw_sprite_ext(to_int(b.headsprite), frame, 0, 0, -s, s, b.hdirx, c, 1);
        if (b.maskTime > 0 && b.maskTime < 1) {
            // The mask's offset eases toward the head as maskTime nears 0: close to 1 it sits 100
            // sprite pixels above, at 0.5 about 29, and at 0 it is in place. Multiplying by s
            // keeps the distance in proportion to the head.
            double rise = -100 * (1 - std::sin((1 - b.maskTime) * M_PI / 2));
            gfx::draw_sprite_ext(sprite("sTrojanHorse"), 0, 0, rise * s, -s, s, b.hdirx, c, 1);
        }
    }
    // Leaves before blending and the alpha test are changed, so there is nothing to restore.
    if (b.drawFace == 0) return;
    gfx::set_blend_enable(true);
    // The low threshold keeps the faint edge pixels that blending needs; it goes back to 40 at the
    // end.
    gfx::set_alpha_test_ref(1);
    if (ally && hero && ally->wounds > -1) {
        layer(1);
        gfx::draw_sprite_ext(sprite("sWounds"), ally->wounds, 0, 0, -s, s, b.hdirx, c, 1);
    }
    layer(2);
    // Eyes and mouth share one layer, so the eyes must not write depth that could reject the
    // mouth.
    gfx::set_depth_write(false);
    if (b.eyessn > -1 && !(ally && ally->blink != 0))
        gfx::draw_sprite_ext(sprite("sEyes"), b.eyessn, 0, 0, -s, s, b.hdirx, c, 1);
    if (open) {
        if (b.mouthsn > -1) {
            double j = b.mouthjiggle;
            gfx::draw_sprite_ext(sprite("sMouth"), b.mouthsn, sys::random_range(-j, j), sys::random_range(-j, j), -s, s,
                                 b.hdirx, c, 1);
        }
        // Drawing itself wears the shake down, by 1.4 x global.FT a call and not below 0, so an
        // extra call makes it die away sooner.
        b.mouthjiggle = std::max(b.mouthjiggle - 1.4 * global.FT, 0.0);
    } else {
        b.mouthjiggle = 0;
        if (b.eyessn == 7) gfx::draw_sprite_ext(sprite("sMouth"), 6, 0, 0, -s, s, b.hdirx, c, 1);
    }
    gfx::set_depth_write(true);
    if (b.accessn > -1) {
        layer(3);
        gfx::draw_sprite_ext(sprite("sAccessories"), b.accessn, 0, 0, -s, s, b.hdirx, c, 1);
    }
    gfx::set_blend_enable(false);
    gfx::set_alpha_test_ref(40);
}

void draw_pyrahead(oPot& b) {
    constexpr int HANGING_PYRAMID = mdl::mdlPyraheadUpRed;
    int slot = to_int(b.pyrahead);
    gfx::Mat4 m = turn(0, 0, b.pyraheadSpeed * global.GT) * translate(0, 0, b.pyraheady);
    // Flipping x and z together is a half turn, so the faces keep their winding for culling. The
    // lift then brings the model back above the head: with pyraheady 30 its origin goes to -30 and
    // then to 50.
    if (slot == HANGING_PYRAMID) m = translate(0, 0, 2 * b.pyraheady + 20) * scale(-1, 1, -1) * m;
    m = turn(0, b.hdirx, 0) * turn(b.dirxf, 0, 0) * m;
    if (b.damaged > 0) {
        double k = 1 + 0.4 * std::sin(4 * M_PI * b.damaged);
        // The flash scale is applied before the move into the world, so the model swells about the
        // head's own position.
        m = scale(k, k, k) * m;
    }
    gfx::set_world(translate(b.drawx + b.hxs, b.drawy, b.drawz + b.hys) * m);
    if (slot == HANGING_PYRAMID) {
        gfx::set_lighting(false);
        draw_model(slot);
        gfx::set_lighting(true);
    } else {
        // This ambient is for the pyramid alone; the scene's is put back for the draws that
        // follow.
        gfx::set_ambient(global.hdriacol);
        draw_model(slot);
        gfx::set_ambient(global.acol);
    }
}
