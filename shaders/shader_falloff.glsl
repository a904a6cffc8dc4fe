// A soft glow ball: bright where the surface faces the camera, fading to nothing at its rim.
#include "common.glsl"
#include "material_common.glsl"

uniform vec3 u_camera_pos;
uniform vec4 col;

#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif

#ifdef FRAGMENT
void main() {
    vec3 v = normalize(u_camera_pos - v_wpos);
    float f = pow(max(dot(normalize(v_normal), v), 0.0), 2.0);
    frag_colour = vec4(col.rgb, col.a * f);
}
#endif
