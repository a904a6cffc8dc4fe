// The red slow-motion look of a whole picture; `adrenaline` 0 leaves it unchanged, 1 is full.
#include "common.glsl"
#include "post_common.glsl"
uniform float adrenaline;
#ifdef FRAGMENT
void main() {
    vec4 c = v_colour * picture(v_uv);
    frag_colour = vec4(adrenaline_grade(c.rgb, adrenaline), c.a);
}
#endif
