// A jet flame: the texture's brightness tinted from the `down` colour at the nozzle to the
// `up` colour at its tip (along the texture's v).
#include "common.glsl"
#include "scene_common.glsl"
uniform vec3 up;
uniform vec3 down;
#ifdef FRAGMENT
void main() {
    vec4 t = texel(v_uv);
    vec3 tint = mix(down, up, clamp(v_uv.y, 0.0, 1.0));
    float l = max(max(t.r, t.g), t.b);
    frag_colour = vec4(mix(tint * l, vec3(1.0), l * l * 0.5), t.a * v_colour.a);
}
#endif
