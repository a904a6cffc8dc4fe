// The warp between worlds: the picture is pulled toward its centre and swirled, brightening;
// `factor` 0 leaves it unchanged, 1 is full.
#include "common.glsl"
#include "post_common.glsl"
uniform float factor;
#ifdef FRAGMENT
void main() {
    vec2 d = v_uv - vec2(0.5);
    float r = length(d);
    float f = clamp(factor, 0.0, 1.0);
    float a = f * 6.0 * (0.7 - min(r, 0.7));
    vec2 rd = vec2(d.x * cos(a) - d.y * sin(a), d.x * sin(a) + d.y * cos(a));
    vec2 uv = vec2(0.5) + rd * (1.0 - 0.6 * f * (1.0 - r));
    vec4 c = v_colour * picture(uv);
    frag_colour = vec4(mix(c.rgb, vec3(1.0), f * f * 0.8), c.a);
}
#endif
