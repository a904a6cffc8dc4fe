// The floor's glow and shadow blobs into their targets: texture times vertex colour, with
// no lighting, fog or alpha test (the targets are drawn with all three off).
#include "common.glsl"

#ifdef VERTEX
out vec4 v_colour;
out vec2 v_uv;

void main() {
    vec4 wp = u_world * vec4(in_position, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    v_colour = in_colour;
    v_uv = in_texcoord;
}
#endif

#ifdef FRAGMENT
in vec4 v_colour;
in vec2 v_uv;
out vec4 frag_colour;

void main() { frag_colour = v_colour * texture(u_texture, v_uv); }
#endif
