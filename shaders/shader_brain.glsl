// The brainform's pulsing look: the lit model with a pink glow that throbs over its surface.
#include "common.glsl"
#include "material_common.glsl"

#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif

#ifdef FRAGMENT
void main() {
    vec4 base = material_base();
    vec3 n = normalize(v_normal);
    vec3 lit = u_lighting == 1 ? fixed_light(v_wpos, n) : vec3(1.0);
    float throb = 0.5 + 0.5 * sin(v_wpos.z * 0.2 + v_wpos.x * 0.1);
    vec3 c = base.rgb * lit + vec3(1.0, 0.3, 0.7) * throb * 0.35;
    frag_colour = vec4(c, base.a);
}
#endif
