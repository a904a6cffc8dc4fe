// A flat silhouette in the lit colour at the opacity "alpha" (the pyramid boss fading).
#include "common.glsl"

uniform float alpha;

#ifdef VERTEX
out vec4 v_colour;
out vec2 v_uv;
out float v_depth;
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
in vec4 v_colour;
in vec2 v_uv;
in float v_depth;
out vec4 frag_colour;
void main() {
    vec4 c = v_colour * texel(v_uv);
    if (alpha_rejected(c.a)) discard;
    c.rgb = mix(c.rgb, u_fog_colour, fog_amount(v_depth));
    frag_colour = vec4(c.rgb, c.a * alpha);
}
#endif
