// Polished metal: a strong reflection of the sky frame tinted by the model colour.
#include "common.glsl"
#include "material_common.glsl"

uniform sampler2D s_refMap;
uniform vec3 u_camera_pos;
uniform vec3 allcol;

#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif

#ifdef FRAGMENT
void main() {
    vec4 base = material_base();
    vec3 n = normalize(v_normal);
    vec3 v = normalize(v_wpos - u_camera_pos);
    vec3 refl = texture(s_refMap, equirect(reflect(v, n))).rgb;
    float fres = 0.4 + 0.6 * pow(1.0 - abs(dot(v, n)), 3.0);
    vec3 c = (base.rgb * (0.35 + 0.65 * refl) + refl * fres * 0.5) * allcol;
    frag_colour = vec4(material_fog(c), base.a);
}
#endif
