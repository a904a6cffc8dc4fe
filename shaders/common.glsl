// Shared by every shader: the attribute slots, the scene uniforms and the helpers of the
// fixed-function look. The loader puts the #version line, the precision and
// "#define VERTEX" or "#define FRAGMENT" in front of the shader that includes this.

#ifdef VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec3 in_normal;
layout(location = 2) in vec2 in_texcoord;
layout(location = 3) in vec4 in_colour;
layout(location = 4) in vec3 in_texcoord1;  // the extra vector of the 44-byte format
#endif

uniform mat4 u_world;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normal_matrix;

// 1 when lighting is on and the vertices carry normals.
uniform int u_lighting;
uniform vec3 u_ambient;
// Directional lights: xyz is the direction the light travels. Point lights: xyz is the
// position and w the range.
uniform vec4 u_light_vec[4];
uniform vec3 u_light_colour[4];
uniform int u_light_kind[4];  // 0 off, 1 directional, 2 point

uniform int u_fog;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;     // start, end (view depth)

uniform int u_alpha_test;
uniform float u_alpha_ref;    // 0..255

uniform sampler2D u_texture;
uniform int u_textured;
uniform int u_texture_flip;   // a surface's rows run bottom first

// ambient + the sum of N.L over the lights, each channel at most 1.
vec3 fixed_light(vec3 world_pos, vec3 n) {
    vec3 sum = u_ambient;
    for (int i = 0; i < 4; ++i) {
        if (u_light_kind[i] == 1) {
            sum += u_light_colour[i] * max(dot(n, -u_light_vec[i].xyz), 0.0);
        } else if (u_light_kind[i] == 2) {
            vec3 d = u_light_vec[i].xyz - world_pos;
            float dist = length(d);
            float fade = clamp(1.0 - dist / max(u_light_vec[i].w, 1e-6), 0.0, 1.0);
            vec3 l = dist > 0.0 ? d / dist : vec3(0.0);
            sum += u_light_colour[i] * fade * max(dot(n, l), 0.0);
        }
    }
    return min(sum, vec3(1.0));
}

vec3 world_normal(vec3 n) {
    vec3 w = u_normal_matrix * n;
    float len = length(w);
    return len > 0.0 ? w / len : w;
}

float fog_amount(float depth) {
    if (u_fog == 0) return 0.0;
    float span = u_fog_range.y - u_fog_range.x;
    if (span <= 0.0) return depth >= u_fog_range.x ? 1.0 : 0.0;
    return clamp((depth - u_fog_range.x) / span, 0.0, 1.0);
}

vec4 texel(vec2 uv) {
    if (u_textured == 0) return vec4(1.0);
    if (u_texture_flip == 1) uv.y = 1.0 - uv.y;
    return texture(u_texture, uv);
}

// The alpha test keeps fragments whose alpha is above the reference.
bool alpha_rejected(float a) {
    return u_alpha_test == 1 && a * 255.0 <= u_alpha_ref + 0.5;
}
