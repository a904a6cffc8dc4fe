// Flat red: the damage flash of a body or an obstacle.
#include "common.glsl"

#ifdef VERTEX
out vec2 v_uv;
out float v_alpha;
void main() {
    gl_Position = u_projection * u_view * u_world * vec4(in_position, 1.0);
    v_uv = in_texcoord;
    v_alpha = in_colour.a;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in float v_alpha;
out vec4 frag_colour;
void main() {
    float a = 1.0;
    if (alpha_rejected(a)) discard;
    vec4 c = vec4(1.0, 0.0, 0.0, 1.0);
    frag_colour = vec4(c.rgb, c.a * a);
}
#endif
