// The floor's glow and shadow blobs: texture times vertex colour, then the fog when it is
// on, with no lighting or alpha test (the floor draws them with both off).
#include "common.glsl"
#include "fixed_varyings.glsl"

#ifdef VERTEX
void main() {
    vec4 wp = u_world * vec4(in_position, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    v_colour = in_colour;
    v_uv = in_texcoord;
    v_depth = -vp.z;
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 c = v_colour * texture(u_texture, v_uv);
    if (u_fog == 1) c.rgb = mix(c.rgb, u_fog_colour, fog_amount(v_depth));
    frag_colour = c;
}
#endif
