// The fixed-function look for flat pictures with their hue turned by `shift` (in turns of
// the colour wheel: 0.5 is the opposite hue). Used by the dialog box and its name tab to
// take the speaker's colours.
#include "common.glsl"
#include "post_common.glsl"

uniform float shift;

#ifdef FRAGMENT

vec3 rgb_to_hsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsv_to_rgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
    vec4 c = v_colour * texel(v_uv);
    if (alpha_rejected(c.a)) discard;
    vec3 hsv = rgb_to_hsv(c.rgb);
    hsv.x = fract(hsv.x + shift);
    frag_colour = vec4(hsv_to_rgb(hsv), c.a);
}
#endif
