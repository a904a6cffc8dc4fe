// The texture under the scene lights with a glossy highlight from the sky light.
#include "common.glsl"
#include "material_common.glsl"

uniform vec3 u_camera_pos;
uniform float reflection;
uniform float gloss;

#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif

#ifdef FRAGMENT
void main() {
    vec4 base = material_base();
    vec3 n = normalize(v_normal);
    vec3 lit = u_lighting == 1 ? fixed_light(v_wpos, n) : vec3(1.0);
    vec3 v = normalize(v_wpos - u_camera_pos);
    vec3 l = u_light_kind[0] == 1 ? -u_light_vec[0].xyz : vec3(0.0, 0.0, 1.0);
    float spec = pow(max(dot(reflect(v, n), normalize(l)), 0.0), max(gloss, 1.0)) * reflection;
    vec3 c = base.rgb * lit + spec * u_light_colour[0];
    frag_colour = vec4(material_fog(c), base.a);
}
#endif
