// A blur along the rays from the picture's centre moved by `start_pos` (texture coordinates,
// each -0.5..0.5).
#include "common.glsl"
#include "post_common.glsl"
uniform vec2 start_pos;
#ifdef FRAGMENT
void main() {
    vec2 d = (v_uv - (vec2(0.5) + start_pos)) * 0.02;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 10; ++i) sum += picture(v_uv - d * float(i));
    frag_colour = v_colour * (sum / 10.0);
}
#endif
