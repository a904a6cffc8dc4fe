// The shield bubble: the world's reflection texture looked up by the view ray bounced off the
// sphere, tinted by `col`, strongest at the rim.
#include "common.glsl"
#include "scene_common.glsl"
uniform vec3 u_camera_pos;
uniform vec4 col;
#ifdef FRAGMENT
void main() {
    vec3 n = normalize(v_normal);
    vec3 v = normalize(v_wpos - u_camera_pos);
    vec3 r = reflect(v, n);
    vec2 uv = vec2(0.5 + 0.5 * atan(r.x, r.y) / 3.14159265, 0.5 - 0.5 * r.z);
    float rim = 1.0 - max(dot(-v, n), 0.0);
    vec4 t = texel(uv);
    frag_colour = vec4(t.rgb * col.rgb, col.a * (0.25 + 0.75 * rim));
}
#endif
