/*
 * Loads the material shaders once into a MaterialShaders record, then binds them one at a time
 * with values taken from the world, camera and fog. Two tables drive the loading: one fills the
 * shader slots, the other looks up uniform handles in those shaders, so the first must be worked
 * through before the second. The set_shader functions read the record held by the oDrawObstacles
 * instance, and run_obstacle_material picks among three of them. When that instance is absent or a
 * shader does not bind, they return before setting any uniform. None of them unbinds its shader,
 * so it is still bound when they return.
 */
#include "render/materials.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/world_looks.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/oDrawObstacles.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A shader that failed to load gives the handle -1 without a look-up, so load_material_shaders can
// go through the whole table whatever loaded.
int uniform(int shader, const char* name) { return shader < 0 ? -1 : gfx::shader_uniform(shader, name); }

FogUniforms fog_of(int shader) {
    // The order must follow the fields of FogUniforms, since the braces fill them by position.
    return {uniform(shader, "u_fogStart"), uniform(shader, "u_fogRange"), uniform(shader, "u_fogColour"),
            uniform(shader, "u_fogEnabled")};
}

void set_camera(int handle) { gfx::set_uniform(handle, global.camx, global.camy, global.camz); }

// Sends the world's overall colour with alpha fixed at 1, for shaders that take four components;
// set_allcol3 serves the one that takes three.
void set_allcol4(int handle) {
    Rgb c = colour_rgb(global.allcol);
    gfx::set_uniform(handle, c.r, c.g, c.b, 1);
}

void set_allcol3(int handle) {
    Rgb c = colour_rgb(global.allcol);
    gfx::set_uniform(handle, c.r, c.g, c.b);
}

// The world's reflection texture: a frame of the skybox sprite, by the table's row.
int world_skybox_texture(const oDrawObstacles& d) {
    // The table's frame number is checked against the loaded textures, and one outside them gives
    // -1 in place of a texture.
    int frame = d.skybox[world_row()];
    if (frame < 0 || frame >= static_cast<int>(global.skyboxTex.size())) return -1;
    return global.skyboxTex[frame];
}

// A bound shader is a condition of every operation: a shader that failed to load binds nothing
// and the caller draws with the fixed look.
bool bind(int shader) { return shader >= 0 && gfx::shader_set(shader); }

}  // namespace

// Red is in the lowest byte and blue in the third, each scaled to 0..1. So 0xFF7400 gives red 0,
// green 116 / 255 = 0.455 and blue 1.
Rgb colour_rgb(int c) { return {(c & 255) / 255.0, ((c >> 8) & 255) / 255.0, ((c >> 16) & 255) / 255.0}; }

namespace {

using M = MaterialShaders;

// Every material shader by name, in load order.
struct ShaderRow {
    // A pointer to member names a field without needing a record, so one constant table can fill
    // any MaterialShaders.
    int M::*slot;
    const char* name;
};
// A new shader needs a field in MaterialShaders and a row here; its uniforms then get rows in
// UNIFORMS.
constexpr ShaderRow SHADERS[] = {
    {&M::cubemap, "shader_cubemap"},
    {&M::tunnel, "shader_tunnel"},
    {&M::shiny, "shader_shiny"},
    {&M::glossy_texture, "shader_glossy_texture"},
    {&M::normal_output, "shader_normal_output"},
    {&M::vertex_ground, "shader_vertex_ground"},
    {&M::falloff, "shader_falloff"},
    {&M::explosion, "shader_explosion"},
    {&M::silhouette_red_simple, "shader_silhouette_red_simple"},
    {&M::silhouette_red, "shader_silhouette_red"},
    {&M::silhouette_transparent, "shader_silhouette_transparent"},
    {&M::alpha, "shader_alpha"},
    {&M::brain, "shader_brain"},
    {&M::silhouette_black, "shader_silhouette_black"},
    {&M::silhouette_alpha, "shader_silhouette_alpha"},
};

// One uniform handle: the shader it belongs to, its name in the shader, the slot it fills.
// A null uniform name stands for the shader's four fog uniforms, filling fog. The order is the
// look-up order, which numbers the handles.
struct UniformRow {
    // Points at the shader's field, not its value, so the id is read only when the row is used,
    // after the shaders have loaded.
    int M::*shader;
    const char* name;
    // A row fills either slot or fog. The loader tests fog first, so a row that leaves fog null
    // must name a slot.
    int M::*slot = nullptr;
    FogUniforms M::*fog = nullptr;
};
const UniformRow UNIFORMS[] = {
    {&M::cubemap, "s_refMap", &M::uni_cubemap_map},
    {&M::cubemap, "u_refAmount", &M::uni_cubemap_refa},
    {&M::cubemap, "u_camera_pos", &M::uni_cubemap_cam},
    {&M::cubemap, "allcol", &M::uni_cubemap_allcol},
    {&M::cubemap, nullptr, nullptr, &M::cubemap_fog},
    {&M::tunnel, "s_refMap", &M::uni_tunnel_map},
    {&M::tunnel, "u_camera_pos", &M::uni_tunnel_cam},
    {&M::tunnel, "allcol", &M::uni_tunnel_allcol},
    {&M::tunnel, nullptr, nullptr, &M::tunnel_fog},
    {&M::shiny, "s_refMap", &M::uni_shiny_map},
    {&M::shiny, "u_camera_pos", &M::uni_shiny_cam},
    {&M::shiny, "allcol", &M::uni_shiny_allcol},
    {&M::shiny, nullptr, nullptr, &M::shiny_fog},
    {&M::glossy_texture, "u_camera_pos", &M::uni_glossy_cam},
    {&M::glossy_texture, "reflection", &M::uni_glossy_reflection},
    {&M::glossy_texture, "gloss", &M::uni_glossy_gloss},
    {&M::glossy_texture, nullptr, nullptr, &M::glossy_fog},
    {&M::normal_output, "wire", &M::uni_normal_wire},
    {&M::normal_output, "cam", &M::uni_normal_cam},
    {&M::vertex_ground, "time", &M::uni_ground_time},
    {&M::vertex_ground, "shift", &M::uni_ground_shift},
    {&M::vertex_ground, "col", &M::uni_ground_col},
    {&M::vertex_ground, nullptr, nullptr, &M::ground_fog},
    {&M::falloff, "u_camera_pos", &M::uni_falloff_cam},
    {&M::falloff, "col", &M::uni_falloff_col},
    {&M::explosion, "time", &M::uni_explosion_time},
    {&M::silhouette_transparent, "alpha", &M::uni_silhouette_transparent_alpha},
    {&M::alpha, "alpha", &M::uni_alpha_alpha},
};

}  // namespace

MaterialShaders load_material_shaders() {
    MaterialShaders m;
    // All shaders load before the first uniform is looked up, because the next loop reads their
    // ids from the same record.
    for (const ShaderRow& row : SHADERS) m.*row.slot = gfx::shader_load(row.name);
    for (const UniformRow& row : UNIFORMS) {
        // A fog row yields four handles at once; other rows yield one, stored in the slot they
        // name.
        if (row.fog)
            m.*row.fog = fog_of(m.*row.shader);
        else
            m.*row.slot = uniform(m.*row.shader, row.name);
    }
    return m;
}

// Sends values to the handles of one shader, which must already be bound. Without a controller the
// fog is black and runs from 500 to 2000.
void set_fog_uniforms(const FogUniforms& f) {
    const oController* c = rt::first<oController>();
    double start = c ? c->fogstart : 500, end = c ? c->fogend : 2000;
    Rgb col = colour_rgb(c ? to_int(c->fogcol) : 0);
    gfx::set_uniform(f.start, start);
    // The shader gets the reciprocal of the fog's depth: 500 to 2000 gives 1 / 1500, about
    // 0.00067. The lower bound of 1 prevents a division by zero, or a negative range, when end
    // does not lie beyond start.
    gfx::set_uniform(f.range, 1.0 / std::max(end - start, 1.0));
    gfx::set_uniform(f.colour, col.r, col.g, col.b);
    gfx::set_uniform(f.enabled, 1.0);
}

namespace {

// The three reflective materials share their set-up: the world's skybox frame as the
// reflection map, the camera eye and the fog. Returns the uniforms once the shader is bound.
const MaterialShaders* bind_reflective(int M::*shader, int M::*map, int M::*cam, FogUniforms M::*fog) {
    oDrawObstacles* d = rt::first<oDrawObstacles>();
    // Binding comes before the uniforms, which are meant for the bound shader. A null result tells
    // the caller to set nothing more.
    if (!d || !bind(d->shaders.*shader)) return nullptr;
    const MaterialShaders& m = d->shaders;
    gfx::set_uniform_sampler(m.*map, world_skybox_texture(*d));
    set_camera(m.*cam);
    set_fog_uniforms(m.*fog);
    // The pointer leads into the oDrawObstacles instance and not to a copy, so it is for use
    // straight away, not for keeping.
    return &m;
}

}  // namespace

void set_shader_cubemap(double refAmount) {
    const MaterialShaders* m = bind_reflective(&M::cubemap, &M::uni_cubemap_map, &M::uni_cubemap_cam, &M::cubemap_fog);
    if (!m) return;
    // refAmount is passed on unchanged; it is the one value here that comes from the caller, by
    // way of run_obstacle_material's argument.
    gfx::set_uniform(m->uni_cubemap_refa, refAmount);
    set_allcol4(m->uni_cubemap_allcol);
}

void set_shader_tunnel() {
    const MaterialShaders* m = bind_reflective(&M::tunnel, &M::uni_tunnel_map, &M::uni_tunnel_cam, &M::tunnel_fog);
    if (m) set_allcol4(m->uni_tunnel_allcol);
}

void set_shader_shiny() {
    const MaterialShaders* m = bind_reflective(&M::shiny, &M::uni_shiny_map, &M::uni_shiny_cam, &M::shiny_fog);
    if (m) set_allcol3(m->uni_shiny_allcol);
}

// Uses no skybox texture, so it binds for itself instead of going through bind_reflective, and
// sends fixed reflection and gloss values.
void set_shader_glossy_texture() {
    oDrawObstacles* d = rt::first<oDrawObstacles>();
    if (!d || !bind(d->shaders.glossy_texture)) return;
    const MaterialShaders& m = d->shaders;
    set_camera(m.uni_glossy_cam);
    gfx::set_uniform(m.uni_glossy_reflection, 1.0);
    gfx::set_uniform(m.uni_glossy_gloss, 10.0);
    set_fog_uniforms(m.glossy_fog);
}

void set_shader_normal_output() {
    oDrawObstacles* d = rt::first<oDrawObstacles>();
    if (!d || !bind(d->shaders.normal_output)) return;
    const MaterialShaders& m = d->shaders;
    // Only the fraction of f counts, so the wire value falls from 1.75 towards -0.25 and jumps
    // back every 50 units of game time. At GT = 25 the fraction is 0.5 and the value 0.75.
    double f = 0.02 * global.GT;
    gfx::set_uniform(m.uni_normal_wire, 1.75 - 2 * (f - std::floor(f)));
    set_camera(m.uni_normal_cam);
}

// Only cubemap uses the argument. The case none binds nothing and leaves the current shader as it
// is.
void run_obstacle_material(ObstacleShader shader, double argument) {
    switch (shader) {
        case ObstacleShader::shiny: set_shader_shiny(); break;
        case ObstacleShader::cubemap: set_shader_cubemap(argument); break;
        case ObstacleShader::glossy_texture: set_shader_glossy_texture(); break;
        case ObstacleShader::none: break;
    }
}
