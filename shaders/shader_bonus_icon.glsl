// A rising effect particle: its model grown by `size` about its centre, faded by `alpha`.
#include "common.glsl"
uniform float alpha;
uniform float size;
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_colour;
void main() {
    gl_Position = u_projection * (u_view * (u_world * vec4(in_position * size, 1.0)));
    v_uv = in_texcoord;
    v_colour = in_colour;
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_colour;
out vec4 frag_colour;
void main() {
    vec4 c = texel(v_uv);
    frag_colour = vec4(c.rgb, c.a * alpha);
}
#endif
