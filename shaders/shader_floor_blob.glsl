// The floor's glow and shadow blobs: texture times vertex colour, then the fog when it is
// on, with no lighting or alpha test (the floor draws them with both off).
#include "common.glsl"

#ifdef VERTEX
out vec4 v_colour;
out vec2 v_uv;
out float v_depth;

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
in vec4 v_colour;
in vec2 v_uv;
in float v_depth;
out vec4 frag_colour;

void main() {
    vec4 c = v_colour * texture(u_texture, v_uv);
    if (u_fog == 1) c.rgb = mix(c.rgb, u_fog_colour, fog_amount(v_depth));
    frag_colour = c;
}
#endif
