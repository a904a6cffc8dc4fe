// A glossy, reflective gold-like material for models of the normal-mapped vertex format.
// The reflection map is a 2D equirectangular picture read along the view ray reflected
// about the surface normal; the highlight comes from light 0.
#include "common.glsl"

uniform vec3 u_camera_pos;
uniform float reflection;  // strength of the reflection 0..1
uniform float gloss;       // sharpness of the highlight
uniform vec3 rcolor;       // tint of the reflection
uniform sampler2D s_refMap;

#ifdef VERTEX
out vec4 v_colour;
out vec2 v_uv;
out float v_depth;
out vec3 v_world;
out vec3 v_normal;

void main() {
    vec4 wp = u_world * vec4(in_position, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    vec3 n = world_normal(in_normal);
    vec4 c = in_colour;
    if (u_lighting == 1) c.rgb *= fixed_light(wp.xyz, n);
    v_colour = c;
    v_uv = in_texcoord;
    v_depth = -vp.z;
    v_world = wp.xyz;
    v_normal = n;
}
#endif

#ifdef FRAGMENT
in vec4 v_colour;
in vec2 v_uv;
in float v_depth;
in vec3 v_world;
in vec3 v_normal;
out vec4 frag_colour;

const float PI = 3.14159265;

void main() {
    vec4 c = v_colour * texel(v_uv);
    if (alpha_rejected(c.a)) discard;
    vec3 n = normalize(v_normal);
    vec3 view = normalize(v_world - u_camera_pos);
    vec3 r = reflect(view, n);
    // World z is up: longitude around z, latitude from the horizon.
    vec2 uv = vec2(atan(r.y, r.x) / (2.0 * PI) + 0.5, 0.5 - asin(clamp(r.z, -1.0, 1.0)) / PI);
    vec3 refl = texture(s_refMap, uv).rgb * rcolor;
    vec3 l = -normalize(u_light_vec[0].xyz);
    float spec = pow(max(dot(r, l), 0.0), max(gloss, 1.0));
    c.rgb = c.rgb * rcolor + refl * reflection + vec3(spec) * u_light_colour[0];
    c.rgb = mix(min(c.rgb, vec3(1.0)), u_fog_colour, fog_amount(v_depth));
    frag_colour = c;
}
#endif
