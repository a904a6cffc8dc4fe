#pragma once
// The material shaders of the scene: their uniform handles, looked up once, and the material
// set-up operations. Each operation binds its shader and sets its uniforms and leaves the
// shader bound; the caller draws and then resets the shader. The fog uniforms always come
// from oController (start, reciprocal range, colour, enabled); the camera eye is the camera
// globals.

#include "core/hooks/render.hpp"

// Fog uniforms of one shader.
struct FogUniforms {
    int start = -1, range = -1, colour = -1, enabled = -1;
};

struct MaterialShaders {
    int cubemap = -1, tunnel = -1, shiny = -1, glossy_texture = -1, normal_output = -1;
    int vertex_ground = -1, falloff = -1, explosion = -1;
    int silhouette_red_simple = -1, silhouette_red = -1;
    int silhouette_transparent = -1, alpha = -1, brain = -1, silhouette_black = -1, silhouette_alpha = -1;

    // shader_cubemap
    int uni_cubemap_map = -1, uni_cubemap_refa = -1, uni_cubemap_cam = -1, uni_cubemap_allcol = -1;
    FogUniforms cubemap_fog;
    // shader_tunnel
    int uni_tunnel_map = -1, uni_tunnel_cam = -1, uni_tunnel_allcol = -1;
    FogUniforms tunnel_fog;
    // shader_shiny
    int uni_shiny_map = -1, uni_shiny_cam = -1, uni_shiny_allcol = -1;
    FogUniforms shiny_fog;
    // shader_glossy_texture
    int uni_glossy_cam = -1, uni_glossy_reflection = -1, uni_glossy_gloss = -1;
    FogUniforms glossy_fog;
    // shader_normal_output
    int uni_normal_wire = -1, uni_normal_cam = -1;
    // shader_vertex_ground
    int uni_ground_time = -1, uni_ground_shift = -1, uni_ground_col = -1;
    FogUniforms ground_fog;
    // shader_falloff, shader_explosion, and the alpha uniforms kept for the other passes
    int uni_falloff_cam = -1, uni_falloff_col = -1;
    int uni_explosion_time = -1;
    int uni_silhouette_transparent_alpha = -1, uni_alpha_alpha = -1;
};

// Loads every material shader and looks its uniforms up. A shader that does not load keeps
// -1 and its operation binds nothing.
MaterialShaders load_material_shaders();

// The four fog uniforms from oController.
void set_fog_uniforms(const FogUniforms& f);

void set_shader_cubemap(double refAmount);
void set_shader_tunnel();
void set_shader_shiny();
void set_shader_glossy_texture();
void set_shader_normal_output();
// Runs a world's obstacle material with its argument; nothing for none.
void run_obstacle_material(ObstacleShader shader, double argument);

// 0xBBGGRR as 0..1 channels.
struct Rgb {
    double r, g, b;
};
Rgb colour_rgb(int c);
