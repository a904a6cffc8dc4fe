// The camcorder look of a whole picture: colour offset, grain and line offset.
#include "common.glsl"
#include "post_common.glsl"
uniform float iTime;
uniform float colorOffsetIntensity;
uniform float noiseIntensity;
uniform float offsetIntensity;
#ifdef FRAGMENT
void main() {
    vec3 c = vhs_look(v_uv, iTime, colorOffsetIntensity, noiseIntensity, offsetIntensity);
    frag_colour = vec4(c * v_colour.rgb, v_colour.a);
}
#endif
