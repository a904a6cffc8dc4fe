/*
 * Builds the final picture in two stages that meet in the run controller's surfaces. The first
 * paints the threats into a half-size layer while time is slowed; the second works out the
 * strength of the look, picks one of five ways to present the main render target, and lays that
 * layer, the warp, the white covers and the VR halves over it. The strength has to be settled
 * before presenting, because both the choice of case and the shader values read it. Shader handles
 * are cached here and shared by both stages. Blending, colour writes and render targets are global
 * state, so the steps put back what they change.
 */
#include "render/compositing.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/text/fonts.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "platform/app/app.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "render/camera.hpp"
#include "render/draw_characters.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double RAD = 3.14159265358979323846 / 180;

// The compositing shaders and their uniform handles, looked up once per shader load.
struct Shaders {
    int vhs = -1, vhs_adr = -1, adr = -1, warp = -1, red = -1;
    int vhs_time = -1, vhs_col = -1, vhs_noise = -1, vhs_off = -1;
    int va_time = -1, va_col = -1, va_noise = -1, va_off = -1, va_adr = -1;
    int adr_adr = -1, warp_factor = -1;
    bool loaded = false;
};
Shaders g_sh;

const Shaders& shaders() {
    // The cache holds while the name still finds the same handle; a different handle means the
    // shaders were loaded anew, and every handle is looked up again. If the first shader failed to
    // load, the cache is kept too, so a failure is not retried on each call.
    if (g_sh.loaded && (g_sh.vhs < 0 || gfx::shader_find("shader_vhs") == g_sh.vhs)) return g_sh;
    Shaders& s = g_sh;
    s.vhs = gfx::shader_load("shader_vhs");
    s.vhs_adr = gfx::shader_load("shader_vhs_adrenaline");
    s.adr = gfx::shader_load("shader_adrenaline");
    s.warp = gfx::shader_load("shader_warp");
    s.red = gfx::shader_load("shader_silhouette_red_simple");
    // A shader that did not load gives -1 for its uniforms instead of being asked for them.
    auto u = [](int sh, const char* n) { return sh < 0 ? -1 : gfx::shader_uniform(sh, n); };
    s.vhs_time = u(s.vhs, "iTime"), s.vhs_col = u(s.vhs, "colorOffsetIntensity");
    s.vhs_noise = u(s.vhs, "noiseIntensity"), s.vhs_off = u(s.vhs, "offsetIntensity");
    s.va_time = u(s.vhs_adr, "iTime"), s.va_col = u(s.vhs_adr, "colorOffsetIntensity");
    s.va_noise = u(s.vhs_adr, "noiseIntensity"), s.va_off = u(s.vhs_adr, "offsetIntensity");
    s.va_adr = u(s.vhs_adr, "adrenaline");
    s.adr_adr = u(s.adr, "adrenaline");
    s.warp_factor = u(s.warp, "factor");
    s.loaded = true;
    return s;
}

// A surface of the wanted size: made when missing, made again when the screen has changed.
void ensure_surface(int& surf, double w, double h) {
    // At least one pixel each way, so a zero-sized view still asks for a real surface.
    int iw = std::max(1, to_int(w)), ih = std::max(1, to_int(h));
    if (surf >= 0 && gfx::surface_exists(surf) && gfx::surface_width(surf) == iw && gfx::surface_height(surf) == ih)
        return;
    // The old surface is freed before its handle is overwritten, or it would leak at each change
    // of size.
    if (surf >= 0 && gfx::surface_exists(surf)) gfx::surface_free(surf);
    surf = gfx::surface_create(iw, ih);
}
bool exists(int surf) { return surf >= 0 && gfx::surface_exists(surf); }

bool hero_dead() {
    const oHero* h = rt::first<oHero>();
    return h && h->died != 0;
}

// The swing repeats every 0.5 of damaged: 0.125 gives 1.4, 0.25 gives 1.0 and 0.375 gives 0.6.
double flash_scale(const oPot& b) { return b.damaged > 0 ? 1 + 0.4 * std::sin(4 * M_PI * b.damaged) : 1.0; }

void draw_instance(rt::Instance& i) { rt::runtime().perform_draw(&i); }

void draw_aim_lines(const oPyraboss& b) {
    // The two outer lines close in on the middle one as charge grows: at 0 they stand 20 degrees
    // off, at 0.25 they stand 10 off, and at 0.5 the three coincide.
    double f = (0.5 - b.charge) * 2;
    // The lines are flat, so culling is off while they are drawn; otherwise they could vanish when
    // seen from their back.
    gfx::set_cull(gfx::Cull::none);
    gfx::set_world(gfx::build_matrix(b.x, b.y, b.z + 50, 0, 0, 0, 1, 1, 1));
    for (double a : {b.aim, b.aim - 20 * f, b.aim + 20 * f})
        gfx::draw_line_width(0, 0, 1000 * std::cos(a * RAD), -1000 * std::sin(a * RAD), 6);
    gfx::set_cull(gfx::Cull::counter_clockwise);
}

// The threats in red into the silhouette layer; the hero cut back out of its alpha.
void draw_silhouettes(oController& c) {
    ensure_surface(c.adrenalineSurf, global.w / 2, global.h / 2);
    // Leaves before any blend, depth or shader state is touched, so a failed target needs no
    // undoing.
    if (!gfx::surface_set_target(c.adrenalineSurf)) return;
    // Red with zero alpha: invisible now, but the colour is already in place for the later draws
    // that write alpha alone.
    gfx::clear(gfx::RED, 0);
    gfx::set_blend_enable(true);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_perspective({global.camx, global.camy, global.camz}, {global.tarx, global.tary, global.tarz},
                         {global.upvx, 0, global.upvz}, global.camfov, global.camratio, global.cammin, global.cammax);
    // Without the depth test a threat shows through whatever stands in front of it.
    gfx::set_depth_test(false);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    const Shaders& s = shaders();
    gfx::shader_set(s.red);
    rt::for_each<oObstacle>([](oObstacle& o) { draw_instance(o); });
    rt::for_each<oBullet>([](oBullet& b) {
        if (b.my != 0) return;
        gfx::set_world(gfx::build_matrix(b.drawx, b.y, b.drawz, 0, 0, 0, 1, 1, 1));
        draw_model(to_int(b.model));
    });
    rt::for_each<oMissile>([](oMissile& m) { if (m.my == 0) draw_instance(m); });
    // From here on pictures add to alpha alone and uncover the red of the clear, so the bodies
    // need no red shader and their own colours do not matter.
    gfx::set_colour_write(false, false, false, true);
    gfx::shader_reset();
    // Bodies show their pictures only: their draw handlers already ran in the opaque pass,
    // and running them again would age their hit flashes twice in a frame.
    rt::for_each<oEnemy>([](oEnemy& e) {
        if (e.skyfall != 0) return;
        draw_body_picture(e, flash_scale(e));
        if (e.drawPot == 0) return;
        double sc = 0.12 + 0.048 * std::sin(4 * M_PI * e.damaged);
        gfx::set_world(gfx::build_matrix(e.drawx, e.drawy, e.drawz, 90, 0, 0, 1, 1, 1));
        gfx::draw_sprite_ext(to_int(e.headsprite), e.headsn, e.hxs, e.hys, -sc, sc, e.hdirx, gfx::RED, 1);
    });
    rt::for_each<oPyraboss>([](oPyraboss& b) {
        if (b.dying == 0 && b.zc == 1 && b.charge < b.c1) draw_aim_lines(b);
    });
    // Subtracting removes alpha that is already there, so the hero has to come after all the
    // threats; anything drawn later would cover the hero again.
    gfx::set_blend_mode(gfx::BlendMode::subtract);
    if (oHero* h = rt::first<oHero>()) {
        draw_body_picture(*h, flash_scale(*h));
        draw_normal_head(*h);
    }
    // World matrix, colour writes and blend mode go back to their defaults before the target is
    // released, since later passes draw with the same state.
    gfx::set_world(gfx::Mat4(1.0f));
    gfx::set_colour_write(true, true, true, true);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::surface_reset_target();
}

void set_vhs_uniforms(int time, int col, int noise, int off) {
    // The strengths shrink as camratio grows: 0.56 gives 1 and 1.12 gives 0.5. A ratio of zero or
    // less counts as 0.56, which avoids dividing by it.
    double r = 0.56 / (global.camratio > 0 ? global.camratio : 0.56);
    gfx::set_uniform(time, -0.02 * global.GTA);
    gfx::set_uniform(col, 0.8 * r);
    gfx::set_uniform(noise, 0.0048 * r);
    gfx::set_uniform(off, 0.02 * r);
}

void draw_frame_through(int shader) {
    gfx::shader_set(shader);
    gfx::draw_surface(gfx::application_surface(), 0, 0);
    gfx::shader_reset();
}

// The silhouette layer over the frame, at twice its size, while the hero lives in play.
bool silhouettes_wanted(const oController& c) { return exists(c.adrenalineSurf) && !hero_dead() && c.pause == 0; }
void draw_silhouette_layer(const oController& c, double x) {
    if (c.adrenalineFactor <= 0) return;  // a clear layer leaves the frame as it is
    // The layer is half the screen's size, so a scale of 2 fits it to the frame again; x is the
    // left edge of the eye's place.
    gfx::draw_surface_ext(c.adrenalineSurf, x, 0, 2, 2, 0, gfx::WHITE, c.adrenalineFactor);
}

// Expects blending to be off on entry, so the frame is copied opaquely; the cases with overlays
// turn it on for them. The target may be the screen or the warp surface, whichever the caller has
// bound.
void present(oController& c) {
    const Shaders& s = shaders();
    bool slow = c.adrenalineDraw != 0;
    switch (compositing_case(c.pfx != 0, slow, global.QUALITY, exists(c.adrenalineSurf))) {
    case CompositeCase::vhs_adrenaline_hd:
        // The frame, silhouettes and slow-motion UI are first joined in a full-size surface, so
        // that the camcorder shader then runs over them together. In the next case the overlays
        // lie on top of the finished shader picture instead.
        ensure_surface(c.adrenalineSurfHD, global.w, global.h);
        if (gfx::surface_set_target(c.adrenalineSurfHD)) {
            gfx::set_uniform(s.adr_adr, c.adrenalineFactor);
            draw_frame_through(s.adr);
            gfx::set_blend_enable(true);
            // The overlays blend into colour but leave alpha alone, so the surface keeps the alpha
            // of the frame.
            gfx::set_colour_write(true, true, true, false);
            if (!hero_dead() && c.pause == 0) draw_silhouette_layer(c, 0);
            hooks().ui.draw_adrenaline_ui();
            gfx::set_colour_write(true, true, true, true);
            gfx::surface_reset_target();
        }
        set_vhs_uniforms(s.vhs_time, s.vhs_col, s.vhs_noise, s.vhs_off);
        gfx::set_blend_enable(false);
        gfx::shader_set(s.vhs);
        gfx::draw_surface(c.adrenalineSurfHD, 0, 0);
        gfx::shader_reset();
        break;
    case CompositeCase::vhs_adrenaline:
        set_vhs_uniforms(s.va_time, s.va_col, s.va_noise, s.va_off);
        gfx::set_uniform(s.va_adr, c.adrenalineFactor);
        draw_frame_through(s.vhs_adr);
        gfx::set_blend_enable(true);
        if (silhouettes_wanted(c)) draw_silhouette_layer(c, 0);
        hooks().ui.draw_adrenaline_ui();
        break;
    case CompositeCase::vhs:
        set_vhs_uniforms(s.vhs_time, s.vhs_col, s.vhs_noise, s.vhs_off);
        draw_frame_through(s.vhs);
        break;
    case CompositeCase::adrenaline:
        gfx::set_uniform(s.adr_adr, c.adrenalineFactor);
        draw_on_vr(s.adr);
        gfx::set_blend_enable(true);
        if (silhouettes_wanted(c)) {
            // The layer must land where draw_on_vr has just put the frame: at the origin without
            // VR, at half the width for the right eye, and inside the stored surface for the left.
            if (global.VR == 0) {
                draw_silhouette_layer(c, 0);
            } else if (c.VRF != 0) {
                draw_silhouette_layer(c, global.w / 2);
            } else if (gfx::surface_set_target(c.vrsurf)) {
                draw_silhouette_layer(c, 0);
                gfx::surface_reset_target();
            }
        }
        hooks().ui.draw_adrenaline_ui();
        break;
    case CompositeCase::plain:
        draw_on_vr(-1);
        break;
    }
}

void screenshot_on_middle_button() {
    if (sys::os_type() != sys::OsType::desktop || !input::mouse_pressed(input::MouseButton::middle)) return;
    // The picture comes from the main render target, so it has none of the looks, covers or titles
    // added in this pass.
    std::string path = io::data_path_nested(screenshot_name(sys::date_current_datetime()));
    if (!path.empty()) gfx::surface_save_png(gfx::application_surface(), path);
}

void warp_and_covers(oController& c, bool warping) {
    // While warping, the presented frame went into warpsurf; now the target is released and that
    // surface is drawn through the warp shader. The factor runs from 0 to 1, for example 0.25 at
    // warptime 2.25.
    if (warping) {
        gfx::surface_reset_target();
        gfx::set_uniform(shaders().warp_factor, c.warptime - 2);
        gfx::shader_set(shaders().warp);
        gfx::draw_surface(c.warpsurf, 0, 0);
        gfx::shader_reset();
    }
    gfx::set_blend_enable(true);
    WarpCover w = warp_cover(c.warptime);
    if (w.alpha > 0) {
        gfx::set_blend_mode(w.additive ? gfx::BlendMode::add : gfx::BlendMode::normal);
        gfx::draw_rectangle_colour(0, 0, global.w, global.h, gfx::Corners::all(gfx::WHITE), false, w.alpha);
        gfx::set_blend_mode(gfx::BlendMode::normal);
    }
    ClosingTitle t = closing_title(c.warptime, c.level);
    // The title is skipped when the text table is too short to hold its entry.
    if (t.shown && global.TEXT.size() > 131) {
        const oUIState* ui = rt::first<oUIState>();
        double u = ui ? ui->uis : 1;
        set_font(1);
        gfx::set_halign(gfx::HAlign::centre);
        gfx::set_valign(gfx::VAlign::middle);
        gfx::draw_text_transformed_colour(global.w / 2, global.h / 2, global.TEXT[131], t.scale * u, t.scale * u, 0,
                                          gfx::Corners::all(gfx::BLACK), t.alpha);
        // Text alignment is global, so it goes back to left and top for the text drawn after this.
        gfx::set_halign(gfx::HAlign::left);
        gfx::set_valign(gfx::VAlign::top);
    }
    if (c.introWhite > 0) {
        gfx::draw_rectangle_colour(0, 0, global.w, global.h, gfx::Corners::all(gfx::WHITE), false, c.introWhite);
        // The value is both the cover's alpha and its clock: it falls by global.FT per drawn frame
        // and stops at 0.
        c.introWhite = std::max(c.introWhite - global.FT, 0.0);
    }
}

}  // namespace

CompositeCase compositing_case(bool camcorder, bool slow_motion, int quality, bool silhouettes_exist) {
    // The richer case needs quality 2 or more and an existing silhouette surface; at quality 1 the
    // same look falls back to the single combined shader.
    if (camcorder && slow_motion)
        return quality >= 2 && silhouettes_exist ? CompositeCase::vhs_adrenaline_hd : CompositeCase::vhs_adrenaline;
    if (camcorder) return CompositeCase::vhs;
    return slow_motion ? CompositeCase::adrenaline : CompositeCase::plain;
}

void slow_motion_strength(oController& c, bool dead) {
    if (c.adrenalineDraw != 0) {
        // The span of slow-down over which the look builds up: 0.5 at level 1, 0.1 at level 5. At
        // level 1 a SLOMO of 1 gives 0, 0.75 gives half strength, and 0.5 or less gives full
        // strength, before the used factor scales it.
        double af = 0.6 - 0.1 * std::clamp(c.adrenaline, 1.0, 5.0);
        c.adrenalineFactor =
            (1 - std::clamp((global.SLOMO - 1 + af) / af, 0.0, 1.0)) * (0.5 + 0.5 * c.adrenalineUsedFactor);
    } else {
        c.adrenalineFactor = 0;
    }
    // Comes last because it replaces the strength worked out above: dead or paused in a run, a
    // SLOMO of 0.3 gives 0.7 whatever the level.
    if ((dead || c.pause != 0) && c.playf > 0) {
        c.adrenalineDraw = 1;
        c.adrenalineFactor = 1 - global.SLOMO;
    }
}

ClosingTitle closing_title(double wt, double level) {
    if (level != 40 || !(wt > 2.5 && wt < 3.5)) return {false, 0, 0};
    // k runs from -1 to 1, and its cube makes the size linger near 1 in the middle: warptime 2.5
    // gives scale 0.4, 2.75 gives 0.925, 3 gives 1 and 3.5 gives 1.6. Alpha rises from 0 to 1 at 3
    // and falls back.
    double k = 2 * wt - 6;
    return {true, 0.4 + 0.6 * (1 + k * k * k), 1 - 2 * std::abs(wt - 3)};
}

WarpCover warp_cover(double wt) {
    // Solid white starts at 3, exactly where the warp ends, so no bare frame shows between. At 3.5
    // the additive fade begins at full strength, so the change of blending is not seen; at 4 it is
    // down to 0.5.
    if (wt >= 3 && wt < 3.5) return {1, false};
    if (wt >= 3.5 && wt < 4.5) return {4.5 - wt, true};
    return {0, false};
}

std::string screenshot_name(double now) {
    std::ostringstream s;
    s.precision(15);
    // Days times 86400 gives whole seconds, so two screenshots within the same second share a
    // name.
    s << "ScrSht/noshader/" << std::llround((now - sys::never_time()) * 86400) << ".png";
    return s.str();
}

void threat_pass() {
    gfx::mark_pass("silhouettes");
    gfx::set_application_surface_draw(false);
    oController* c = controller();
    // With time near normal speed the layer is not redrawn and keeps its last picture; what shows
    // of it then depends on adrenalineFactor.
    if (c && global.SLOMO < 0.99 && c->tutorialShow == 0) draw_silhouettes(*c);
    stop3d();
}

void draw_on_vr(int shader) {
    oController* c = controller();
    int app = gfx::application_surface();
    gfx::shader_set(shader);
    if (global.VR == 0 || !c) {
        gfx::draw_surface(app, 0, 0);
    } else if (c->VRF == 0) {
        app::hold_next_present();  // the pair reaches the screen on the right eye's step
        ensure_surface(c->vrsurf, global.w, global.h);
        if (gfx::surface_set_target(c->vrsurf)) {
            gfx::draw_surface(app, 0, 0);
            gfx::surface_reset_target();
        }
    } else {
        gfx::draw_surface(app, global.w / 2, 0);
    }
    gfx::shader_reset();
}

void frame_compositing() {
    gfx::mark_pass("compositing");
    oController* c = controller();
    if (!c) return;
    gfx::set_application_surface_draw(false);
    // In the VR mode the GUI view spans both eye places: the left eye's (-w/2 .. w/2) and
    // the right eye's (w/2 .. 3w/2), side by side in the window.
    if (global.VR != 0) gfx::set_ortho(-global.w / 2, 0, 2 * global.w, global.h);
    // Must precede present, which reads both the strength and the adrenalineDraw flag that this
    // may force on.
    slow_motion_strength(*c, hero_dead());
    screenshot_on_middle_button();
    gfx::set_blend_enable(false);
    bool warping = c->warptime > 2 && c->warptime < 3;
    if (warping) {
        ensure_surface(c->warpsurf, global.w, global.h);
        // If the surface cannot be bound, the frame is presented directly and the warp is left
        // out.
        if (!gfx::surface_set_target(c->warpsurf)) warping = false;
    } else if (exists(c->warpsurf)) {
        gfx::surface_free(c->warpsurf);
        // The handle is cleared along with the surface, so later checks do not take a reused
        // number for it.
        c->warpsurf = -1;
    }
    present(*c);
    warp_and_covers(*c, warping);
    // On the right eye's step the stored left picture is added beside it, after the covers and
    // opaquely, which completes the pair in the window.
    if (global.VR != 0 && c->VRF != 0 && exists(c->vrsurf)) {
        gfx::set_blend_enable(false);
        gfx::draw_surface(c->vrsurf, -global.w / 2, 0);
    }
    gfx::set_blend_enable(true);
}
