// An explosion ball: the model swells and its colour burns from white through its texture to
// dark as "time" runs on (tenths of seconds).
#include "common.glsl"
#include "material_common.glsl"

uniform float time;

#ifdef VERTEX
void main() {
    float swell = 1.0 + 0.15 * sin(in_position.x * 0.3 + time * 3.0) * sin(in_position.z * 0.3 + time * 2.0);
    material_vertex(in_position * swell);
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 base = material_base();
    float heat = clamp(1.0 - time * 0.15, 0.0, 1.0);
    vec3 c = mix(base.rgb * 0.4, vec3(1.0, 0.95, 0.8), heat * heat);
    frag_colour = vec4(material_fog(c), base.a);
}
#endif
