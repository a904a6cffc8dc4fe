// What is drawn, at the opacity "alpha" (snowfall).
#include "common.glsl"
#include "fixed_common.glsl"

uniform float alpha;

#ifdef FRAGMENT
void main() {
    vec4 c = fixed_colour();
    frag_colour = vec4(c.rgb, c.a * alpha);
}
#endif
