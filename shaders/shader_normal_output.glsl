// The wireframe look of some pots: the normal as colour, with a bright band sweeping up the
// model as "wire" runs from 1.75 down to -0.25.
#include "common.glsl"
#include "material_common.glsl"

uniform float wire;
uniform vec3 cam;

#ifdef VERTEX
out float v_height;
void main() {
    material_vertex(in_position);
    v_height = in_position.z;
}
#endif

#ifdef FRAGMENT
in float v_height;
void main() {
    vec3 n = normalize(v_normal);
    vec3 c = n * 0.5 + 0.5;
    float rim = pow(1.0 - abs(dot(normalize(v_wpos - cam), n)), 2.0);
    float band = 1.0 - clamp(abs(v_height / 60.0 - wire) * 8.0, 0.0, 1.0);
    frag_colour = vec4(c * (0.4 + rim) + band, 1.0);
}
#endif
