// Shared by the transparent pass's model shaders: the world position, normal and texture
// coordinate of a model vertex, with the view depth for fog.
#ifdef VERTEX
out vec3 v_wpos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out float v_depth;
void main() {
    vec4 wp = u_world * vec4(in_position, 1.0);
    vec4 vp = u_view * wp;
    gl_Position = u_projection * vp;
    v_wpos = wp.xyz;
    v_normal = world_normal(in_normal);
    v_uv = in_texcoord;
    v_colour = in_colour;
    v_depth = -vp.z;
}
#endif
#ifdef FRAGMENT
in vec3 v_wpos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in float v_depth;
out vec4 frag_colour;
#endif
