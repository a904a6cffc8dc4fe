/*
 * Connects scene rendering to the rest of the game through runtime classes, render hooks, callable
 * scripts and readable dump fields. The hooks and dump globals that need a background or an opaque
 * or transparent pass look up the instance when they are called, so registration does not need one
 * to exist. A missing instance gives a neutral value such as 0 or -1, or the call does nothing.
 * The developer scripts at the top change the world, day clock, level and camcorder look directly.
 */
#include "render/register_render.hpp"
#include "core/script_args.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/compositing.hpp"
#include "render/draw_self.hpp"
#include "render/oAlphaDraw.hpp"
#include "render/vhs.hpp"
#include "gameplay/particle_store.hpp"
#include "render/oDrawObstacles.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Gives the projected point as "x,y" text, or "behind" when the projection marks it as not
// visible, so a script never reads coordinates that have no meaning.
std::string xy3dto2d_text(double x, double y, double z) {
    ScreenPoint p = xy3dto2d(x, y, z);
    if (!p.visible) return "behind";
    std::ostringstream s;
    s << p.x3d << "," << p.y3d;
    return s.str();
}

// Developer: world W now, with the carousel on it as a level change does.
void scene_world(double w) {
    // The world is cut to a whole number inside the table first, so the world change and the
    // carousel get the same valid index.
    double world = std::clamp(to_int(w), 0, WORLD_COUNT - 1);
    change_world(world);
    if (auto* ui = rt::first<oUIState>()) ui->worldroll = world;
}

// Developer: the day clock at T, held on the carousel, colours recomputed at the next step.
void set_day_time(double t) {
    oBackground* b = rt::first<oBackground>();
    if (!b) return;
    // stime takes the carousel's position, limited to the world range, because localTime below is
    // measured from it.
    b->stime = std::clamp(world_roll(), 0.0, static_cast<double>(WORLD_COUNT - 1));
    // The double remainder brings negative times into the four-unit day as well: -1 becomes 3 and
    // 5 becomes 1.
    b->time = std::fmod(std::fmod(t, 4.0) + 4.0, 4.0);
    // Keeps time equal to stime + localTime: with time 1 and the carousel on 3, localTime is -2.
    b->localTime = b->time - b->stime;
    b->colorsPause = 0;
}

// Developer: the saved and current level, uncapped like the developer key.
void set_saved_level(double level) {
    // The saved level is set even without a controller; the running level follows when there is
    // one.
    global.SECURE_LEVEL = level;
    if (auto* c = rt::first<oController>()) c->level = level;
}

// Developer: the camcorder look on or off, as the setting would set it.
void set_camcorder(double v) {
    global.vhs = v != 0 ? 1 : 0;
    // The controller holds its own copy of the setting in pfx, so both are written to keep them in
    // step.
    if (auto* c = rt::first<oController>()) c->pfx = global.vhs;
}

// Registers the class, hooks and dump values of the transparent pass, along with the camcorder
// scripts and the particle counters.
void register_transparent_pass(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oAlphaDraw>();
    hooks().render.threat_pass = [] { threat_pass(); };
    hooks().render.frame_compositing = [] { frame_compositing(); };
    reg.add_script("vhs_play", &vhs_play, {arg::amount()});
    // The plus turns the captureless lambda into a plain function pointer, the same form in which
    // the other scripts are handed over.
    reg.add_script("vhs_text", +[]() { return vhs_text(); });
    reg.add_script("set_camcorder", &set_camcorder, {arg::truth()});
    RT_FIELDS(reg, oController, adrenalineFactor);
    RT_FIELDS(reg, oAlphaDraw, heroUiScale, snowAlpha, brainformVbuffRebuild);
    reg.add_global("pn", [] { return nlohmann::json(particle_store().pn); });
    // Counts the puffs in the list, including those emptied in the last ageing pass and not yet
    // removed.
    reg.add_global("puffs", [] { return nlohmann::json(particle_store().ps.size()); });
}

int vertices(int buffer) { return gfx::vertex_buffer_count(buffer); }

// Exposes camera, colour and world globals and the controller's and background's fields for
// reading by name. A renamed member must be renamed here too, since the macros name the members
// directly.
void register_dump(rt::Registry& reg) {
    RT_GLOBAL(reg, camx); RT_GLOBAL(reg, camy); RT_GLOBAL(reg, camz);
    RT_GLOBAL(reg, tarx); RT_GLOBAL(reg, tary); RT_GLOBAL(reg, tarz);
    RT_GLOBAL(reg, upvx); RT_GLOBAL(reg, upvz); RT_GLOBAL(reg, camfov);
    RT_GLOBAL(reg, camratio); RT_GLOBAL(reg, cammin); RT_GLOBAL(reg, cammax);
    RT_GLOBAL(reg, acol); RT_GLOBAL(reg, skycol); RT_GLOBAL(reg, allcol);
    RT_GLOBAL(reg, hdriacol); RT_GLOBAL(reg, acol06);
    RT_GLOBAL(reg, fspeed); RT_GLOBAL(reg, world); RT_GLOBAL(reg, mad);
    // Vertex counts let a dump show whether the floor and equaliser buffers hold geometry without
    // copying their contents; with no background the count is 0.
    reg.add_global("floorVertices", [] {
        const oBackground* b = rt::first<oBackground>();
        return nlohmann::json(b ? vertices(b->floorVbuff) : 0);
    });
    reg.add_global("equalVertices", [] {
        const oBackground* b = rt::first<oBackground>();
        return nlohmann::json(b ? vertices(b->equalVbuff) : 0);
    });
    RT_FIELDS(reg, oController, camdir, camxhr, camzhr, tarxd, jolt, camdmg, camdmgLong, intro, introsin, introWhite,
              vrTiltY, vrTiltZ, skylighty, skylightz, horizon, fogcol, backcol, fogstart, fogend);
    RT_FIELDS(reg, oBackground, time, localTime, stime, colorsPause, fcol, mcol, darkacol, salpha, fwidth, ffy,
              tunnely, flashFactor, eqt, eqy, xedge, screenNoise, real_light_surf, real_shadow_surf);
}

// Turns a per-world table into a JSON array in world order. Enum entries are written as their
// integer values, so reordering the enum changes what a dump shows.
template <class T, size_t N>
nlohmann::json row(const std::array<T, N>& a) {
    nlohmann::json j = nlohmann::json::array();
    for (const T& v : a) {
        if constexpr (std::is_enum_v<T>) j.push_back(static_cast<int>(v));
        else j.push_back(v);
    }
    return j;
}

// Adds one read-only field of the opaque pass under a name. The unchecked cast relies on the field
// being registered for the oDrawObstacles kind, so the getter must not be reused for another kind.
template <class F>
void add_opaque_field(rt::Registry& reg, const char* name, F get) {
    reg.add_field(rt::kind_of<oDrawObstacles>(), name,
                  [get](const rt::Instance& i) { return nlohmann::json(get(static_cast<const oDrawObstacles&>(i))); });
}

void register_opaque_dump(rt::Registry& reg) {
    using D = const oDrawObstacles&;
    add_opaque_field(reg, "obstacleShader", [](D d) { return row(d.obstacleShader); });
    add_opaque_field(reg, "obstacleShaderArgument", [](D d) { return row(d.obstacleShaderArgument); });
    add_opaque_field(reg, "palmm", [](D d) { return row(d.palmm); });
    add_opaque_field(reg, "palms", [](D d) { return row(d.palms); });
    add_opaque_field(reg, "tunnel", [](D d) { return row(d.tunnel); });
    add_opaque_field(reg, "skybox", [](D d) { return row(d.skybox); });
    add_opaque_field(reg, "vgy", [](D d) { return d.vgy; });
    // The draw lists are reported by length alone. The count can include handles whose instance
    // has gone since the end step.
    add_opaque_field(reg, "normalList", [](D d) { return d.normalList.size(); });
    add_opaque_field(reg, "damagedList", [](D d) { return d.damagedList.size(); });
    add_opaque_field(reg, "normalLaserList", [](D d) { return d.normalLaserList.size(); });
    add_opaque_field(reg, "normalEyeList", [](D d) { return d.normalEyeList.size(); });
    add_opaque_field(reg, "normalObstaclesList", [](D d) { return d.normalObstaclesList.size(); });
    add_opaque_field(reg, "damagedObstaclesList", [](D d) { return d.damagedObstaclesList.size(); });
}

}  // namespace

void register_render(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oBackground>();
    r.register_class<oDrawObstacles>();
    RenderHooks& h = hooks().render;
    h.camera_start = [] { camera_start(); };
    h.camera_setup = [] { camera_setup(); };
    h.tunnel_world = [](int w) { return world_look(w).tunnel != 0; };
    // Answers -1 when there is no opaque pass or the world is outside the table, the same value
    // the table itself holds for its last world. World 1 gives 29 from the initial table.
    h.palm_model = [](int w) {
        const oDrawObstacles* d = rt::first<oDrawObstacles>();
        return d && w >= 0 && w < WORLD_COUNT ? static_cast<double>(d->palmm[static_cast<size_t>(w)]) : -1.0;
    };
    h.day_time = [] {
        const oBackground* b = rt::first<oBackground>();
        return b ? b->time : 0.0;
    };
    // The new size is passed to the background if one exists; otherwise it is dropped here.
    h.resize_surfaces = [](double w, double hgt) {
        if (oBackground* b = rt::first<oBackground>()) take_screen_size(*b, w, hgt);
    };
    h.scene_lights = [] { scene_lights(); };
    h.draw_self = [](rt::Instance& self) { draw_self(self); };
    // Raises a flag on the transparent pass and builds nothing itself, so the caller does not wait
    // for the ring.
    h.rebuild_brainform_ring = [] {
        if (oAlphaDraw* a = rt::first<oAlphaDraw>()) a->brainformVbuffRebuild = 1;
    };
    h.floor_targets = [](bool create) { floor_targets(create); };
    // Shifts localTime alone; time and stime are left as they are by this hook.
    h.warp_day_clock = [](double amount) {
        if (oBackground* b = rt::first<oBackground>()) b->localTime += amount;
    };
    h.rebuild_floor = [] {
        oBackground* b = rt::first<oBackground>();
        if (!b) return;
        // The clamp keeps the sprite table lookup in range whatever global.world holds.
        int w = std::clamp(global.world, 0, WORLD_COUNT - 1);
        int width = gfx::sprite_width(oBackground::fsprite[w]);
        // The width is stored before the rebuild call, with 256 used when the sprite reports no
        // usable width.
        b->fwidth = width > 0 ? width : 256;
        rebuild_floor(*b);
    };
    reg.add_script("add_colors", &add_colors, {arg::colour(), arg::colour()});
    reg.add_script("add_colors_coef", &add_colors_coef, {arg::colour(), arg::colour(), arg::number(-1000, 1000)});
    reg.add_script("make_color_hsv_old", &make_color_hsv_old, {arg::number(-1e6, 1e6), arg::number(0, 255), arg::number(0, 255)});
    const rt::Param at = arg::coordinate();
    reg.add_script("xy3dto2d", &xy3dto2d_text, {at, at, at});
    reg.add_script("scene_world", &scene_world, {arg::world()});
    reg.add_script("set_day_time", &set_day_time, {arg::amount()});
    reg.add_script("set_saved_level", &set_saved_level, {arg::whole(1, 999)});
    // set_quality rewrites the obstacle materials of worlds 1-3.
    h.obstacle_shader = [](int world, ObstacleShader shader) {
        // Without an opaque pass, or for a world outside the table, the new material is dropped
        // and nothing is written.
        oDrawObstacles* d = rt::first<oDrawObstacles>();
        if (d && world >= 0 && world < WORLD_COUNT) d->obstacleShader[world] = shader;
    };
    register_dump(reg);
    register_transparent_pass(r, reg);
    register_opaque_dump(reg);
}
