// The ice tunnel's walls: the sky frame refracted through the ice, brighter at grazing angles.
#include "common.glsl"
#include "material_common.glsl"

uniform sampler2D s_refMap;
uniform vec3 u_camera_pos;
uniform vec4 allcol;

#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif

#ifdef FRAGMENT
void main() {
    vec4 base = v_colour * texel(v_uv);
    vec3 n = normalize(v_normal);
    vec3 v = normalize(v_wpos - u_camera_pos);
    vec3 ice = texture(s_refMap, equirect(refract(v, n, 0.77))).rgb;
    float rim = pow(1.0 - abs(dot(v, n)), 2.0);
    vec3 c = (mix(base.rgb, ice, 0.6) + rim * 0.4) * allcol.rgb;
    frag_colour = vec4(material_fog(c), base.a * allcol.a);
}
#endif
