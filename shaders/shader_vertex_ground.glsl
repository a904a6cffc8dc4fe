// The side terrain: one frozen grid raised into rolling hills. The grid scrolls by "shift"
// (world units along the strip), the hills breathe with "time", and each vertex finds the other
// two corners of its triangle from the offsets its format carries (z, normal x: to the next
// corner; normal y, normal z: to the previous), so the face normal follows the hills.
#include "common.glsl"
#include "material_common.glsl"

uniform float time;
uniform float shift;
uniform vec3 col;

#ifdef VERTEX
float hill(vec2 p) {
    float y = p.y + shift;
    float edge = clamp(p.x / 500.0, 0.0, 1.0);
    float h = sin(y * 0.004 + time * 0.5) * 60.0 + sin(y * 0.011 + p.x * 0.013) * 35.0 +
              sin(p.x * 0.02 + y * 0.002 + time) * 20.0;
    return (h + 60.0) * (0.3 + 0.7 * edge);
}

void main() {
    vec2 p0 = in_position.xy;
    vec2 p1 = p0 + vec2(in_position.z, in_normal.x);
    vec2 p2 = p0 + in_normal.yz;
    vec3 a = vec3(p0, hill(p0));
    vec3 b = vec3(p1, hill(p1));
    vec3 c = vec3(p2, hill(p2));
    vec3 n = normalize(cross(b - a, c - a));
    if (n.z < 0.0) n = -n;
    vec4 wp = u_world * vec4(a, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    v_wpos = wp.xyz;
    v_normal = normalize(mat3(u_world) * n);
    v_colour = vec4(1.0);
    v_uv = vec2(0.0);
    v_depth = -vp.z;
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 n = normalize(v_normal);
    float shade = 0.45 + 0.55 * max(dot(n, normalize(vec3(0.3, -0.5, 1.0))), 0.0);
    frag_colour = vec4(material_fog(col * shade), 1.0);
}
#endif
