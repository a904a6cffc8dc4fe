// A mirror-like material: the world's sky frame seen along the view ray reflected off the
// surface, over the lit model colour; u_refAmount above 1 brightens the reflection further.
#include "common.glsl"
#include "material_common.glsl"

uniform sampler2D s_refMap;
uniform float u_refAmount;
uniform vec3 u_camera_pos;
uniform vec4 allcol;

#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif

#ifdef FRAGMENT
void main() {
    vec4 base = material_base();
    vec3 n = normalize(v_normal);
    vec3 r = reflect(normalize(v_wpos - u_camera_pos), n);
    vec3 refl = texture(s_refMap, equirect(r)).rgb;
    float k = clamp(u_refAmount, 0.0, 1.0);
    vec3 c = mix(base.rgb, refl, k) * allcol.rgb + refl * max(u_refAmount - 1.0, 0.0) * 0.5;
    frag_colour = vec4(material_fog(c), base.a * allcol.a);
}
#endif
