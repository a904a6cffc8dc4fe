// Shared by the material shaders: one vertex stage passing the world position, normal, colour
// and texture coordinate on, the alpha-tested base colour, and the fog of the material uniforms
// (start, reciprocal range, colour, enabled) that the material set-up operations fill from the
// run controller.

uniform float u_fogStart;
uniform float u_fogRange;
uniform vec3 u_fogColour;
uniform float u_fogEnabled;

#ifdef VERTEX
out vec3 v_wpos;
out vec3 v_normal;
out vec4 v_colour;
out vec2 v_uv;
out float v_depth;

void material_vertex(vec3 pos) {
    vec4 wp = u_world * vec4(pos, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    v_wpos = wp.xyz;
    v_normal = world_normal(in_normal);
    v_colour = in_colour;
    v_uv = in_texcoord;
    v_depth = -vp.z;
}
#endif

#ifdef FRAGMENT
in vec3 v_wpos;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_uv;
in float v_depth;
out vec4 frag_colour;

// The model's colour times its texture; the fragment is discarded when the alpha test
// rejects it.
vec4 material_base() {
    vec4 base = v_colour * texel(v_uv);
    if (alpha_rejected(base.a)) discard;
    return base;
}

vec3 material_fog(vec3 c) {
    float f = clamp((v_depth - u_fogStart) * u_fogRange, 0.0, 1.0) * u_fogEnabled;
    return mix(c, u_fogColour, f);
}

// The equirectangular frame seen along direction r (z up).
vec2 equirect(vec3 r) {
    r = normalize(r);
    return vec2(atan(r.y, r.x) / 6.2831853 + 0.5, acos(clamp(r.z, -1.0, 1.0)) / 3.1415927);
}
#endif
