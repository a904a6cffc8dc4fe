// The camcorder look and the slow-motion look in one pass.
#include "common.glsl"
#include "post_common.glsl"
uniform float iTime;
uniform float colorOffsetIntensity;
uniform float noiseIntensity;
uniform float offsetIntensity;
uniform float adrenaline;
#ifdef FRAGMENT
void main() {
    vec3 c = vhs_look(v_uv, iTime, colorOffsetIntensity, noiseIntensity, offsetIntensity);
    frag_colour = vec4(adrenaline_grade(c, adrenaline) * v_colour.rgb, v_colour.a);
}
#endif
