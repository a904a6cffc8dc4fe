// Shared by the shaders of the fixed-function look (fixed, shader_alpha,
// shader_silhouette_transparent): the lit vertex stage, and fixed_colour(), the fragment's
// colour times texture with the alpha test and the fog, for each shader to finish its own way.

#include "fixed_varyings.glsl"

#ifdef VERTEX
void main() {
    vec4 wp = u_world * vec4(in_position, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    vec4 c = in_colour;
    if (u_lighting == 1) c.rgb *= fixed_light(wp.xyz, world_normal(in_normal));
    v_colour = c;
    v_uv = in_texcoord;
    v_depth = -vp.z;
}
#endif

#ifdef FRAGMENT
// A program built for one state (FIXED_STATE, with FIXED_ALPHA_TEST and FIXED_FOG 0 or 1)
// leaves out the steps that state switches off; the others test the uniforms.
#ifdef FIXED_STATE
#define KEEP_ALPHA_TEST FIXED_ALPHA_TEST
#define KEEP_FOG FIXED_FOG
#else
#define KEEP_ALPHA_TEST 1
#define KEEP_FOG 1
#endif

// Discards the fragment when the alpha test rejects it.
vec4 fixed_colour() {
    vec4 c = v_colour * texel(v_uv);
#if KEEP_ALPHA_TEST
    if (alpha_rejected(c.a)) discard;
#endif
#if KEEP_FOG
    c.rgb = mix(c.rgb, u_fog_colour, fog_amount(v_depth));
#endif
    return c;
}
#endif
