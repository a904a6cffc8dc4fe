/*
 * Renders a scene into three offscreen surfaces, keeps them as one card, and composes that card on
 * each draw while the page is visible. layer_share_page drives it: it frees the surfaces once the
 * page has faded out, asks for a shot when one is missing, then draws card, flash, frame and
 * buttons and answers taps. A shot borrows the live background, controller and hero, and puts the
 * day clock, quality and scene colours back before it returns. The same compose routine serves the
 * screen and the saved file. Apart from the card, share_due_rule decides from the secure time
 * whether a reward is due.
 */
#include "ui/page_share.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/startup.hpp"
#include "core/telemetry.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/draw_characters.hpp"
#include "render/oDrawObstacles.hpp"
#include "ui/hud_common.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double PI = 3.14159265358979323846;
// The outer layers are 512 + 2 * 64 = 640 wide, so a 512 window can slide 16 pixels either way and
// still lie inside them: it starts between 48 and 80 and ends at 592 at the latest.
constexpr int FAR_SIZE = 640, MIDDLE_SIZE = 512, NEAR_SIZE = 640;
constexpr double BORDER = 64;      // the far and near layers' margin round the picture
constexpr double PARALLAX = 16;    // layer pixels at full tilt
constexpr int LIGHT_GREY = 12632256, DARK_GREY = 4210752;
constexpr int SHUTTER_SOUND = snd::sndShutter, CLICK_SOUND = snd::sndConfirm;
constexpr int STARS = mdl::mdlStarSky, LARGE_MOON = mdl::mdlMoonHighpoly, SMALL_MOON = mdl::mdlMoonSmall,
              TUNNEL_SEGMENT = mdl::mdlIceTunnel;
constexpr const char* SHARE_PICTURE = "shareImage.png";
constexpr const char* SHARE_PICTURE_TEMP = "shareImage.tmp";

// The scene objects the card draws with. A scene built without them (menus alone) holds
// plain instances of their kinds instead, which the card must not take for them.
template <class T>
T* scene_object() {
    // The cast gives null both for a plain instance and for no instance at all, so callers test
    // one pointer for both cases.
    return dynamic_cast<T*>(rt::runtime().first(rt::kind_of<T>()));
}

void place(double x, double y, double z, double rx, double ry, double rz, double sx, double sy, double sz) {
    gfx::set_world(gfx::build_matrix(x, y, z, rx, ry, rz, sx, sy, sz));
}
void identity() { gfx::set_world(gfx::Mat4(1)); }

// Returns the live surface in the field, or creates one and stores its handle there. A retake
// therefore draws into the surfaces it already has.
int layer(double& field, int size) {
    if (!gfx::surface_exists(static_cast<int>(field))) field = gfx::surface_create(size, size);
    return static_cast<int>(field);
}

// The score text in the title font, centred on a point, at 1.6 or smaller where a long score
// would run past the picture's edges (its ring and the parallax shift included).
constexpr double SCORE_MAX_WIDTH = 440;
void score_text(double x, double y, const std::string& text, int top, int bottom) {
    gfx::set_font(global.fontTitle);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    const double width = gfx::text_width(text);
    // The limit bites above a width of 275, where 1.6 * 275 = 440. A text 400 wide gets 440 / 400
    // = 1.1. An empty text stays at 1.6, so there is no division by zero.
    const double k = width * 1.6 > SCORE_MAX_WIDTH ? SCORE_MAX_WIDTH / width : 1.6;
    gfx::draw_text_transformed_colour(x, y, text, k, k, 0, gfx::Corners::vertical(top, bottom), 1);
    // The alignment is global drawing state, so it goes back to left and top for whoever draws
    // text next.
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

// A surface drawn 36 times round a point, every 10 degrees at a radius.
void ring_of(int surface, double x, double y, double radius) {
    for (int k = 0; k < 36; ++k) {
        const double a = k * 10 * PI / 180;
        gfx::draw_surface_ext(surface, x + radius * std::cos(a), y + radius * std::sin(a), 1, 1, 0, gfx::WHITE, 1);
    }
}

// The eye looks along +y with z up. The target lies 100 units ahead, so the difference of the two
// heights is the pitch: 200 to 190 sinks 10 in 100, 110 to 90 sinks 20.
void card_projection(double eye_z, double target_z, double far) {
    gfx::set_perspective({0, 0, eye_z}, {0, 100, target_z}, {0, 0, 1}, 60, 1, 1, far);
}

// A 3D layer of the card from scratch: its surface clear and transparent with a fresh depth,
// the card's projection, depth test and write on.
void begin_3d_layer(int surface, double eye_z, double target_z) {
    // The surface stays the render target on return; the caller has to reset it when its layer is
    // done.
    gfx::surface_set_target(surface);
    gfx::clear(gfx::BLACK, 0);
    gfx::clear_depth();
    card_projection(eye_z, target_z, 10000);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
}

// 4: the score in white on a clear near layer, as the stencil of the ring and the far layer.
void stencil(int near, const std::string& text) {
    gfx::surface_set_target(near);
    gfx::set_ortho(0, 0, NEAR_SIZE, NEAR_SIZE);
    identity();
    gfx::clear(gfx::BLACK, 0);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    // The centre (256, 256) is what the offsets of the later passes count from. Drawn at y -196
    // the score lands on (256, 60) of the middle layer, and with the border added on (320, 124) of
    // the far one.
    score_text(256, 256, text, gfx::WHITE, gfx::WHITE);
    gfx::surface_reset_target();
}

// 5: the middle layer's alpha holds a band from 6.4 to 12.8 pixels off the glyphs.
void ring(int middle, int near) {
    gfx::surface_set_target(middle);
    gfx::set_ortho(0, 0, MIDDLE_SIZE, MIDDLE_SIZE);
    identity();
    // The clear sets the colour of the coming ring with alpha 0. The passes below write alpha
    // alone, so the band shows in this dark grey.
    gfx::clear(DARK_GREY, 0);
    gfx::set_colour_write(false, false, false, true);
    gfx::set_blend_mode(gfx::BlendMode::add);
    ring_of(near, 0, -196, 12.8);
    // The subtraction has to follow the addition: it takes the glyphs and their first 6.4 pixels
    // out of the wider shape. Run first, it would find alpha 0 and have nothing to remove.
    gfx::set_blend_mode(gfx::BlendMode::subtract);
    ring_of(near, 0, -196, 6.4);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_colour_write(true, true, true, true);
    gfx::surface_reset_target();
}

void night_sky(const oBackground& b) {
    const double t = b.time;
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::set_lighting(true);
    gfx::set_light_enable(0, false);
    // The star brightness follows the clock: 0 at times 1 and 3, 180 at 3.5, 255 at 0 and at 4.
    // Light 0 is off, so this ambient grey alone lights the model, and with additive blending a
    // black star adds nothing. The max keeps daytime values from going negative.
    const int grey = static_cast<int>(std::lround(std::max(0.0, 255 * std::sin((std::abs(2 - t) - 1) * PI / 2))));
    gfx::set_ambient(gfx::make_colour(grey, grey, grey));
    place(0, 0, 0, 45 * t, 0, 0, 1, 1, 1);
    draw_model(STARS);
    gfx::set_lighting(false);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    // The large moon rises at x 1500, z -800 at time 3, stands highest at x 0, z 700 at time 4 and
    // sets at x -1500 at time 1. The angles at 4 and 0 are 270 and -90 degrees, the same
    // direction, so the path has no jump where the day wraps.
    const double d = (90 * t - 90) * PI / 180;
    place(-1500 * std::cos(d), 4000, -1500 * std::sin(d) - 800, 0, 0, 360 * t, 8, 8, 8);
    draw_model(LARGE_MOON);
    // The small moon crosses the other way at twice the angular speed, from x -1500 at 3.5 to x
    // 1500 at 0.5, with its top at z 600. At both ends it is at z -450.
    if (t > 3.5 || t < 0.5) {
        const double e = (180 * t - 90) * PI / 180;
        place(1500 * std::cos(e), 3500, -0.7 * 1500 * std::sin(e) - 450, 0, 0, -720 * t, 3, 3, 3);
        draw_model(SMALL_MOON);
    }
    gfx::set_cull(gfx::Cull::none);
    identity();
}

// 6: the sky of the moment, the score cut into it with its ring, and the colour gradient.
void far_layer(oBackground& b, const oController& c, int far, int middle, int near, const std::string& text, bool tunnel) {
    gfx::surface_set_target(far);
    // In the tunnel world compose adds this layer over the middle one, so the background has to be
    // black and transparent. Elsewhere it is the opaque bottom of the card.
    gfx::clear(gfx::BLACK, tunnel ? 0 : 1);
    gfx::clear_depth();
    if (!tunnel) {
        // The sky needs its own far plane of 32000, since the moons alone stand 3500 to 4000 units
        // away and are scaled up; the other layers use 10000.
        card_projection(200, 190, 32000);
        gfx::set_fog(false, 0, 0, 1);
        gfx::set_lighting(false);
        gfx::set_depth_test(false);
        gfx::set_depth_write(false);
        if (b.time > 2 && b.time < 3.55) draw_sun(b);
        // Depth and alpha test are set again so that night_sky does not depend on the state
        // draw_sun leaves. From time 3 to 3.55 both are drawn.
        gfx::set_depth_test(false);
        gfx::set_depth_write(false);
        gfx::set_alpha_test(false);
        if (b.time > 3 || b.time < 1) night_sky(b);
    }
    gfx::set_ortho(0, 0, FAR_SIZE, FAR_SIZE);
    identity();
    gfx::set_cull(gfx::Cull::none);
    gfx::set_lighting(false);
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    // Alpha is masked while the white stencil is subtracted. This blackens the score's shape and a
    // 6.4 pixel rim in the sky without cutting holes into the layer's alpha.
    gfx::set_colour_write(true, true, true, false);
    gfx::set_blend_mode(gfx::BlendMode::subtract);
    ring_of(near, BORDER, BORDER - 196, 6.4);
    gfx::set_colour_write(true, true, true, true);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    score_text(320, 124, text, LIGHT_GREY, DARK_GREY);
    // The middle surface still holds only the ring at this point. The border offset puts it round
    // the score just drawn, both centred on (320, 124).
    gfx::draw_surface(middle, BORDER, BORDER);
    if (!tunnel) {
        // The gradient is added last, so it tints sky, score and ring alike. The tunnel world goes
        // without it, because compose would add it over the whole road.
        gfx::set_blend_mode(gfx::BlendMode::add);
        gfx::draw_rectangle_colour(0, 0, FAR_SIZE, FAR_SIZE,
                                   gfx::Corners::vertical(static_cast<int>(c.backcol), static_cast<int>(c.fogcol)),
                                   false, 1);
        gfx::set_blend_mode(gfx::BlendMode::normal);
    }
    gfx::surface_reset_target();
}

void ice_tunnel(const oBackground& b, const oController& c) {
    // Only the remainder matters, as the same segment repeats every 1000 units. At tm 250 the
    // segments stand at y 900, 1900 and 2900; when tm wraps to 0 each one takes the place its
    // neighbour had, so no jump shows.
    const double tm = std::fmod(b.tunnely, 1000);
    gfx::set_blend_enable(false);
    // The segments below are mirrored by a z scale of -1, which reverses their winding, so culling
    // is off here. middle_layer turns it on again afterwards.
    gfx::set_cull(gfx::Cull::none);
    place(-300, 3150 - tm, -300, -90, 0, 0, 1, 1, 1);
    // The upright rectangle in fog colour stands at 3150 - tm, the same y as the origin of the
    // third segment.
    gfx::draw_sprite_ext(gfx::sprite_find("sRectangle"), 0, 0, 0, 6, 4, 0, static_cast<int>(c.fogcol), 1);
    for (int k = 1; k <= 3; ++k) {
        place(0, 150 - tm + 1000 * k, 0, 0, 0, 0, 1, 1, -1);
        draw_model(TUNNEL_SEGMENT);
    }
    identity();
    gfx::set_blend_enable(true);
}

// The floor, its layer, its colour and the fog band, then the skyline.
void road(oBackground& b, const oController& c) {
    // The world indexes the floor tables below, so it is clamped to their range first.
    const int w = std::clamp(global.world, 0, WORLD_COUNT - 1);
    gfx::set_lighting(false);
    place(0, -b.ffy * b.fwidth * oBackground::fscale[w], 0, 0, 0, 0, 1, 1, 1);
    if (gfx::vertex_buffer_exists(b.floorVbuff))
        gfx::draw_vertex_buffer(b.floorVbuff, gfx::sprite_texture(oBackground::fsprite[w], 0));
    identity();
    gfx::set_depth_test(false);
    gfx::set_depth_write(false);
    // The tint and the fog write colour only. The layer's alpha stays as the floor left it, so
    // whatever the floor does not cover remains transparent and lets the far layer through.
    gfx::set_colour_write(true, true, true, false);
    const BeforeEffect& effect = oBackground::before_effect[w];
    // An effect with when 1 is drawn lit and before the multiply, so the floor colour tints it
    // too. One with when 0 comes after the multiply and keeps its own colours.
    if (effect.when == 1) {
        gfx::set_lighting(true);
        run_before_effect(b, 1);
        gfx::set_lighting(false);
    }
    gfx::set_blend_mode(gfx::BlendMode::multiply);
    gfx::draw_rectangle_colour(-500, 0, 500, 3000, gfx::Corners::all(b.fcol), false, 1);
    if (effect.when == 0) run_before_effect(b, 0);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    const double fs = c.fogstart, fe = c.fogend, fog = c.fogcol;
    // The gradient is stretched so that 256 sprite pixels span the fog range: with fogstart 500
    // and fogend 2000 the scale is about 5.86, which covers 1500 units.
    gfx::draw_sprite_ext(gfx::sprite_find("sGradient"), 0, 0, fe + global.camy, 12, (fe - fs) / 256, 0,
                         static_cast<int>(fog), 1);
    // Solid fog continues from 10 units before the gradient's end, so no seam opens between them.
    // fe cancels out of the far edge, which is always camy + 4490.
    gfx::draw_rectangle_colour(-1024, fe + global.camy - 10, 1024, fe + global.camy - 10 + (4500 - fe),
                               gfx::Corners::all(static_cast<int>(fog)), false, 1);
    gfx::set_colour_write(true, true, true, true);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    // The buffer is rebuilt right before it is drawn, so it matches the moment of the shot. Depth
    // is on again by now, because the actors that follow must sort against it.
    rebuild_equalizer(b);
    if (gfx::vertex_buffer_exists(b.equalVbuff)) gfx::draw_vertex_buffer(b.equalVbuff);
}

// 7: the road, its skyline and every actor, at the highest quality.
void middle_layer(oBackground& b, oController& c, int middle) {
    // This clears the ring from the middle surface, so it may run only after far_layer has copied
    // it.
    begin_3d_layer(middle, 200, 190);
    gfx::set_fog(false, 0, 0, 1);
    if (global.world == 3) ice_tunnel(b, c);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    road(b, c);
    oHero* hero = scene_object<oHero>();
    // drawPot is 0 only for the road pass; the pot on the card comes from near_layer, which sets
    // it to 1 itself.
    if (hero) hero->drawPot = 0;
    gfx::set_lighting(true);
    gfx::set_ambient(global.acol);
    gfx::set_light_directional(0, 0, c.skylighty, c.skylightz, global.skycol);
    gfx::set_light_enable(0, true);
    // Fog goes on only now, for the actors. The floor has already had its fog painted on by road
    // and would otherwise be fogged twice.
    gfx::set_fog(true, static_cast<int>(c.fogcol), c.fogstart, c.fogend);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_blend_enable(true);
    if (oDrawObstacles* pass = scene_object<oDrawObstacles>()) rt::runtime().perform_draw(pass);
    if (hero) hero->drawPot = 1;
    identity();
    gfx::shader_reset();
    gfx::set_fog(false, 0, 0, 1);
    gfx::surface_reset_target();
}

// 8: the hero's head and pot in a random pose, lit by the sky.
void near_layer(oController& c, int near) {
    // From here the near surface loses the score stencil, which ring and far_layer must have used
    // by now.
    begin_3d_layer(near, 110, 90);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_blend_enable(true);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    // The light is halfway between the sky colour and white, with the ambient colour added, so the
    // portrait is lit more strongly than the actors on the road.
    const int light = add_colors(merge_colour(global.skycol, gfx::WHITE, 0.5), global.acol);
    gfx::set_lighting(true);
    gfx::set_ambient(global.acol);
    gfx::set_light_directional(0, 0, 1, -1, light);
    gfx::set_light_enable(0, true);
    // allcol is shared with the live scene. take_a_shot_at computes it again from skycol and acol
    // after this layer.
    global.allcol = add_colors(light, global.acol);
    if (oHero* hero = scene_object<oHero>()) {
        // The position and the three directions belong to the running game, so they are kept here
        // and written back after the drawing.
        const double kx = hero->drawx, ky = hero->drawy, kz = hero->drawz;
        const double khdirx = hero->hdirx, kdirxf = hero->dirxf, kdiryf = hero->diryf;
        hero->drawx = 0, hero->drawy = 110, hero->drawz = 55;
        const double d = sys::random_range(-20, 20);
        hero->diryf = d;
        // The second direction stays within 10 of the first: with d = 15 it falls between 5 and
        // 25, so the two never point far apart.
        hero->hdirx = d + sys::random_range(-10, 10);
        hero->dirxf = sys::random_range(-10, 10);
        hero->mouth = sys::irandom_range(0, 1);
        // blink needs mouth 1, which comes up half the time, and then two chances in three: one
        // shot in three overall.
        hero->blink = hero->mouth == 1 && sys::random(1) < 2.0 / 3 ? 1 : 0;
        hero->drawPot = 1;
        rt::runtime().perform_draw(hero);
        draw_body_picture(*hero, 1);
        draw_normal_head(*hero);
        hero->hdirx = khdirx, hero->dirxf = kdirxf, hero->diryf = kdiryf;
        hero->drawx = kx, hero->drawy = ky, hero->drawz = kz;
    }
    gfx::set_light_directional(0, 0, c.skylighty, c.skylightz, global.skycol);
    identity();
    gfx::shader_reset();
    gfx::surface_reset_target();
}

// The three layers at a place and scale with a parallax shift, in the world's order.
void compose(const oUI& ui, double x, double y, double scale, double px, double py, double alpha) {
    const int far = static_cast<int>(ui.surfFar), middle = static_cast<int>(ui.surfMiddle),
              near = static_cast<int>(ui.surfNear);
    auto draw_far = [&] {
        // With px = 1 the far window starts at 64 + 16 = 80 and the near one at 48, so the two
        // layers move in opposite directions while the middle one stays in place.
        gfx::draw_surface_part(far, BORDER + PARALLAX * px, BORDER + PARALLAX * py, 512, 512, x, y, scale, scale,
                               gfx::WHITE, alpha);
    };
    auto draw_middle = [&] {
        const int blur = gfx::shader_load("shader_radial_blur");
        // The middle layer gets its share of the parallax as the blur's start position, within
        // half a unit of the centre. If the shader cannot be set, the uniform is skipped and the
        // layer is drawn plain.
        if (gfx::shader_set(blur)) gfx::set_uniform(ui.u_radial_blur_start_pos, px / 2, py / 2);
        gfx::draw_surface_ext(middle, x, y, scale * 512 / MIDDLE_SIZE, scale * 512 / MIDDLE_SIZE, 0, gfx::WHITE, alpha);
        gfx::shader_reset();
    };
    auto draw_near = [&] {
        gfx::draw_surface_part(near, BORDER - PARALLAX * px, BORDER - PARALLAX * py, 512, 512, x, y, scale, scale,
                               gfx::WHITE, alpha);
    };
    gfx::set_blend_mode(gfx::BlendMode::normal);
    // This test must agree with the one far_layer was rendered under. The tunnel picture goes
    // first and the black far layer is added, so only score and ring show; otherwise the opaque
    // sky has to lie underneath.
    if (share_tunnel_world()) {
        draw_middle();
        gfx::set_blend_mode(gfx::BlendMode::add);
        draw_far();
        gfx::set_blend_mode(gfx::BlendMode::normal);
    } else {
        draw_far();
        draw_middle();
    }
    draw_near();
}

}  // namespace

std::pair<double, double> share_parallax(const oUI& ui) {
    double x = 0, y = 0;
    if (sys::os_type() == sys::OsType::desktop) {
        const GuiPointer p = gui_pointer();
        // A pointer at three quarters of the width gives 2 * 0.75 - 1 = 0.5. A window without size
        // gives 0 instead of a division by zero.
        x = ui.ww > 0 ? 2 * p.x / ui.ww - 1 : 0;
        y = ui.hh > 0 ? 2 * p.y / ui.hh - 1 : 0;
    } else {
        const input::Tilt t = input::tilt();
        // Which axis counts as sideways depends on the screen orientation. Half a unit of tilt
        // already reaches the limit, and the vertical shift is zero at z = -0.5.
        x = global.SCREEN_ORIENTATION == 1 ? std::clamp(-2 * t.y, -1.0, 1.0) : std::clamp(2 * t.x, -1.0, 1.0);
        y = std::clamp(2 * (t.z + 0.5), -1.0, 1.0);
    }
    // A flash of 1 gives -1, 0.5 gives 0 and 0 gives 1.
    const double k = 1 - 2 * ui.shareFlash;  // after a shot the parallax turns over within a second
    return {x * k, y * k};
}

namespace {

// Safe to repeat: the page calls this on each draw while it is closed, and fields already at -1
// are passed over. The pointers let the loop reset the fields themselves.
void free_layers(oUI& ui) {
    for (double* f : {&ui.surfFar, &ui.surfMiddle, &ui.surfNear}) {
        if (gfx::surface_exists(static_cast<int>(*f))) gfx::surface_free(static_cast<int>(*f));
        *f = -1;
    }
}

// One missing surface is enough to ask for a new shot, since the three layers show the same moment
// and cannot be renewed singly.
bool layers_ready(const oUI& ui) {
    return gfx::surface_exists(static_cast<int>(ui.surfFar)) && gfx::surface_exists(static_cast<int>(ui.surfMiddle)) &&
           gfx::surface_exists(static_cast<int>(ui.surfNear));
}

void draw_buttons(oUI& ui, double s, double alpha) {
    const int sprite = sprite_named("sUiPolaroidButton");
    for (int i = 0; i < 3; ++i) {
        const double bx = ui.w + (i - 1) * 100 * s, by = ui.h + 158 * s;
        // f is 1 right after a press: plate black, icon white, inner parts at three quarters of
        // their size. At 0 the plate is white and the icon has its own colour.
        const double f = ui.fancyButtonF[i], k = std::sin(f * PI / 2);
        const int plate = merge_colour(gfx::WHITE, gfx::BLACK, k);
        const double inner = 0.5 * s * (1 - 0.25 * f);
        gfx::draw_sprite_ext(sprite, i, bx, by, 0.5 * s, 0.5 * s, 0, plate, alpha);
        gfx::draw_sprite_ext(sprite, i + 3, bx, by, inner, inner, 0, plate, alpha);
        gfx::draw_sprite_ext(sprite, i + 6, bx, by, inner, inner, 0,
                             merge_colour(static_cast<int>(ui.shareIconColor[i]), gfx::WHITE, k), alpha);
    }
}

void press_buttons(oUI& ui, oController& c, double s) {
    for (int i = 0; i < 3; ++i) {
        // The centres repeat those of draw_buttons and must change together with them. The boxes
        // are 76 wide at a spacing of 100, so one tap cannot hit two buttons.
        const double bx = ui.w + (i - 1) * 100 * s, by = ui.h + 158 * s;
        if (!tap_in(c, bx - 38 * s, by - 36 * s, bx + 38 * s, by + 36 * s)) continue;
        ui.fancyButtonF[i] = 1;
        if (i == 0) {
            play_nice_sound(CLICK_SOUND, 0, 0);
            ui.shared = 0;
            const bool saved = save_share_picture(ui);
            if (!saved) log("Share picture not written");
            // The service is called even when the file could not be written; the flag tells it so.
            hooks().services.share(ui.scores, saved);
        } else if (i == 1) {
            // No click here, as the shot plays its own shutter sound.
            take_a_shot(ui);
        } else {
            play_nice_sound(CLICK_SOUND, 0, 0);
            ui.page = PAGE_SCORES;
        }
    }
}

// Two marker values and any invalid date count as no known time.
bool secure_time_known(double t) { return t != global.myBirthTime && t != sys::never_time() && sys::date_valid(t); }

}  // namespace

std::string share_score_text(double score) {
    // NaN and infinity would print as words, so they become 0.
    if (!std::isfinite(score)) score = 0;
    const bool negative = score < 0;
    char buffer[400];
    // Rounding down first keeps 1999.7 at 1999, where the format alone would print 2000. The
    // largest double has 309 digits, so the buffer holds any value.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(std::abs(score)));
    const std::string digits = buffer;
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes in where the digits left are a multiple of three: for 1234567 at i = 1 and i
        // = 4. The test i > 0 keeps 123456 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

bool share_tunnel_world() {
    const oDrawObstacles* pass = scene_object<oDrawObstacles>();
    return pass && pass->tunnel[world_row()] != 0;
}

// 0 to 4 spans one whole day of the background's clock.
void take_a_shot(oUI& ui) { take_a_shot_at(ui, sys::random_range(0, 4)); }

void take_a_shot_at(oUI& ui, double localTime) {
    oBackground* b = scene_object<oBackground>();
    oController* c = rt::first<oController>();
    // This test comes before any change, so without a real background and a controller the scene
    // stays untouched.
    if (!b || !c) return;
    // 1: the moment of the day, with every scene colour of that moment.
    const double keptTime = b->localTime;
    b->localTime = localTime;
    b->colorsPause = 0;
    // The background is stepped by hand, since the drawing below needs the colours of the new time
    // at once and not in the next update.
    b->step();
    global.allcol = add_colors(global.skycol, global.acol);
    const std::string text = share_score_text(global.SECURE_SCORES);
    const int far = layer(ui.surfFar, FAR_SIZE), middle = layer(ui.surfMiddle, MIDDLE_SIZE),
              near = layer(ui.surfNear, NEAR_SIZE);
    const bool tunnel = share_tunnel_world();
    // The shot runs in the middle of the UI's drawing, so shader, alpha test and blending are set
    // here and not taken over from it.
    gfx::flush();
    gfx::shader_reset();
    gfx::set_alpha_test(false);
    gfx::set_blend_enable(true);
    // The order is fixed because surfaces are reused: the near one carries the stencil for the
    // next two calls, the middle one carries the ring for far_layer, and only then do both get
    // their final pictures.
    stencil(near, text);
    ring(middle, near);
    far_layer(*b, *c, far, middle, near, text, tunnel);
    const double keptQuality = global.QUALITY;
    // The top quality is needed only for the two 3D layers below, and the player's own setting
    // comes back right after them.
    set_quality(3);
    middle_layer(*b, *c, middle);
    near_layer(*c, near);
    // 9: the live scene gets its own quality, time of day and light back.
    ui.shareFlash = 1;
    set_quality(keptQuality);
    play_nice_sound(SHUTTER_SOUND, 0, 0);
    b->localTime = keptTime;
    b->colorsPause = 0;
    // The second step brings the colours back to the kept time; without it the live scene would
    // show the shot's light.
    b->step();
    global.allcol = add_colors(global.skycol, global.acol);
    // The rest of the UI is drawn in 2D after this, so the 3D state, blending, write mask and
    // culling are returned to what flat drawing needs.
    stop3d();
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::set_blend_enable(true);
    gfx::set_colour_write(true, true, true, true);
    gfx::set_alpha_test(false);
    gfx::set_cull(gfx::Cull::none);
    identity();
}

bool save_share_picture(const oUI& ui) {
    bool ok = false;
    const int target = gfx::surface_create(512, 512);
    if (gfx::surface_set_target(target)) {
        gfx::set_ortho(0, 0, 512, 512);
        identity();
        gfx::clear(gfx::BLACK, 1);
        gfx::set_colour_write(true, true, true, false);  // the picture stays opaque
        // With no parallax both outer windows start at 64, the centre of their margin.
        compose(ui, 0, 0, 1, 0, 0, 1);
        gfx::set_colour_write(true, true, true, true);
        gfx::surface_reset_target();
        const gfx::Bytes png = gfx::surface_png(target);
        // Through a temporary file, so a failed write leaves no half picture behind it.
        ok = !png.empty() && io::write_file(SHARE_PICTURE_TEMP, png) && io::sync_file(SHARE_PICTURE_TEMP) &&
             io::rename_file(SHARE_PICTURE_TEMP, SHARE_PICTURE);
    }
    // Reached on failure too, so the temporary surface does not leak.
    if (gfx::surface_exists(target)) gfx::surface_free(target);
    return ok;
}

double share_due_rule(oController& c) {
    const double now = hooks().services.get_secure_time();
    // Before the trusted time is known a reward would stamp the never-time as its day.
    if (!secure_time_known(now)) return c.shareReward;
    // A later day restarts the count. The last-shared stamp is not written here, so the reset
    // repeats on each call until that stamp reaches the new day.
    if (sys::date_compare_date(now, global.SECURE_LAST_TIME_SHARED) > 0) {
        global.SECURE_SHARED_TODAY = 0;
        c.shareReward = 1;
    } else if (global.SECURE_SHARED_TODAY < 3) {
        c.shareReward = 1;
    }
    // With three already counted today the flag passes through unchanged: this rule only sets it.
    return c.shareReward;
}

void oUI::layer_share_offer() {
    if (oController* c = rt::first<oController>(); c && c->normalPlay == 1) share_due_rule(*c);
}

void oUI::layer_share_page() {
    shareIconColor[0] = make_color_hsv_old(3 * global.GT, 120, 255);
    shareIconColor[1] = 11334143;
    shareIconColor[2] = 14849256;
    if (pagef[PAGE_SHARE] <= 0) {
        free_layers(*this);
        return;
    }
    oController* c = rt::first<oController>();
    if (!c) return;
    const double a = pagefc[PAGE_SHARE];
    // Covers the first draw after opening as well as surfaces lost while the page is up.
    if (!layers_ready(*this)) take_a_shot(*this);
    // A shot sets the flash to 1, and the frame time wears it down to 0, where it stops.
    shareFlash = std::max(shareFlash - global.FTA, 0.0);
    // The card grows from half to full size as the page fades in. Fully open at uis 1, s is 1.25
    // and p 0.7625, so the picture is about 390 wide and its centre lies 72 * p, about 55, above
    // the middle of the screen.
    const double s = (0.5 + 0.5 * a) * 1.25 * uis, p = 0.61 * s;
    const double x = w - 256 * p, y = h - 328 * p;
    const auto [px, py] = share_parallax(*this);
    compose(*this, x, y, p, px, py, a);
    gfx::set_blend_mode(gfx::BlendMode::add);
    gfx::draw_rectangle_colour(x, y, x + 512 * p, y + 512 * p, gfx::Corners::all(gfx::WHITE), false, shareFlash);
    gfx::set_blend_mode(gfx::BlendMode::normal);
    gfx::draw_sprite_ext(sprite_named("sUiPolaroid"), 0, w, h, s, s, 0, gfx::WHITE, a);
    draw_buttons(*this, s, a);
    // Taps come after the drawing and use the same s, so the hit boxes match what is on screen. A
    // retake therefore shows from the next draw on.
    press_buttons(*this, *c, s);
}
