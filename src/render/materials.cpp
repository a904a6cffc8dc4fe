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

int uniform(int shader, const char* name) { return shader < 0 ? -1 : gfx::shader_uniform(shader, name); }

FogUniforms fog_of(int shader) {
    return {uniform(shader, "u_fogStart"), uniform(shader, "u_fogRange"), uniform(shader, "u_fogColour"),
            uniform(shader, "u_fogEnabled")};
}

void set_camera(int handle) { gfx::set_uniform(handle, global.camx, global.camy, global.camz); }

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
    int frame = d.skybox[world_row()];
    if (frame < 0 || frame >= static_cast<int>(global.skyboxTex.size())) return -1;
    return global.skyboxTex[frame];
}

// A bound shader is a condition of every operation: a shader that failed to load binds nothing
// and the caller draws with the fixed look.
bool bind(int shader) { return shader >= 0 && gfx::shader_set(shader); }

}  // namespace

Rgb colour_rgb(int c) { return {(c & 255) / 255.0, ((c >> 8) & 255) / 255.0, ((c >> 16) & 255) / 255.0}; }

MaterialShaders load_material_shaders() {
    MaterialShaders m;
    m.cubemap = gfx::shader_load("shader_cubemap");
    m.tunnel = gfx::shader_load("shader_tunnel");
    m.shiny = gfx::shader_load("shader_shiny");
    m.glossy_texture = gfx::shader_load("shader_glossy_texture");
    m.normal_output = gfx::shader_load("shader_normal_output");
    m.vertex_ground = gfx::shader_load("shader_vertex_ground");
    m.falloff = gfx::shader_load("shader_falloff");
    m.explosion = gfx::shader_load("shader_explosion");
    m.silhouette_red_simple = gfx::shader_load("shader_silhouette_red_simple");
    m.silhouette_red = gfx::shader_load("shader_silhouette_red");
    m.silhouette_transparent = gfx::shader_load("shader_silhouette_transparent");
    m.alpha = gfx::shader_load("shader_alpha");
    m.brain = gfx::shader_load("shader_brain");
    m.silhouette_black = gfx::shader_load("shader_silhouette_black");
    m.silhouette_alpha = gfx::shader_load("shader_silhouette_alpha");

    m.uni_cubemap_map = uniform(m.cubemap, "s_refMap");
    m.uni_cubemap_refa = uniform(m.cubemap, "u_refAmount");
    m.uni_cubemap_cam = uniform(m.cubemap, "u_camera_pos");
    m.uni_cubemap_allcol = uniform(m.cubemap, "allcol");
    m.cubemap_fog = fog_of(m.cubemap);
    m.uni_tunnel_map = uniform(m.tunnel, "s_refMap");
    m.uni_tunnel_cam = uniform(m.tunnel, "u_camera_pos");
    m.uni_tunnel_allcol = uniform(m.tunnel, "allcol");
    m.tunnel_fog = fog_of(m.tunnel);
    m.uni_shiny_map = uniform(m.shiny, "s_refMap");
    m.uni_shiny_cam = uniform(m.shiny, "u_camera_pos");
    m.uni_shiny_allcol = uniform(m.shiny, "allcol");
    m.shiny_fog = fog_of(m.shiny);
    m.uni_glossy_cam = uniform(m.glossy_texture, "u_camera_pos");
    m.uni_glossy_reflection = uniform(m.glossy_texture, "reflection");
    m.uni_glossy_gloss = uniform(m.glossy_texture, "gloss");
    m.glossy_fog = fog_of(m.glossy_texture);
    m.uni_normal_wire = uniform(m.normal_output, "wire");
    m.uni_normal_cam = uniform(m.normal_output, "cam");
    m.uni_ground_time = uniform(m.vertex_ground, "time");
    m.uni_ground_shift = uniform(m.vertex_ground, "shift");
    m.uni_ground_col = uniform(m.vertex_ground, "col");
    m.ground_fog = fog_of(m.vertex_ground);
    m.uni_falloff_cam = uniform(m.falloff, "u_camera_pos");
    m.uni_falloff_col = uniform(m.falloff, "col");
    m.uni_explosion_time = uniform(m.explosion, "time");
    m.uni_silhouette_transparent_alpha = uniform(m.silhouette_transparent, "alpha");
    m.uni_alpha_alpha = uniform(m.alpha, "alpha");
    return m;
}

void set_fog_uniforms(const FogUniforms& f) {
    const oController* c = rt::first<oController>();
    double start = c ? c->fogstart : 500, end = c ? c->fogend : 2000;
    Rgb col = colour_rgb(c ? to_int(c->fogcol) : 0);
    gfx::set_uniform(f.start, start);
    gfx::set_uniform(f.range, 1.0 / std::max(end - start, 1.0));
    gfx::set_uniform(f.colour, col.r, col.g, col.b);
    gfx::set_uniform(f.enabled, 1.0);
}

void set_shader_cubemap(double refAmount) {
    oDrawObstacles* d = rt::first<oDrawObstacles>();
    if (!d || !bind(d->shaders.cubemap)) return;
    const MaterialShaders& m = d->shaders;
    gfx::set_uniform_sampler(m.uni_cubemap_map, world_skybox_texture(*d));
    gfx::set_uniform(m.uni_cubemap_refa, refAmount);
    set_camera(m.uni_cubemap_cam);
    set_fog_uniforms(m.cubemap_fog);
    set_allcol4(m.uni_cubemap_allcol);
}

void set_shader_tunnel() {
    oDrawObstacles* d = rt::first<oDrawObstacles>();
    if (!d || !bind(d->shaders.tunnel)) return;
    const MaterialShaders& m = d->shaders;
    gfx::set_uniform_sampler(m.uni_tunnel_map, world_skybox_texture(*d));
    set_camera(m.uni_tunnel_cam);
    set_fog_uniforms(m.tunnel_fog);
    set_allcol4(m.uni_tunnel_allcol);
}

void set_shader_shiny() {
    oDrawObstacles* d = rt::first<oDrawObstacles>();
    if (!d || !bind(d->shaders.shiny)) return;
    const MaterialShaders& m = d->shaders;
    gfx::set_uniform_sampler(m.uni_shiny_map, world_skybox_texture(*d));
    set_camera(m.uni_shiny_cam);
    set_fog_uniforms(m.shiny_fog);
    set_allcol3(m.uni_shiny_allcol);
}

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
    double f = 0.02 * global.GT;
    gfx::set_uniform(m.uni_normal_wire, 1.75 - 2 * (f - std::floor(f)));
    set_camera(m.uni_normal_cam);
}

void run_obstacle_material(ObstacleShader shader, double argument) {
    switch (shader) {
        case ObstacleShader::shiny: set_shader_shiny(); break;
        case ObstacleShader::cubemap: set_shader_cubemap(argument); break;
        case ObstacleShader::glossy_texture: set_shader_glossy_texture(); break;
        case ObstacleShader::none: break;
    }
}
