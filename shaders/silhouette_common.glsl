// Shared by the flat silhouette shaders: the unlit vertex stage passing the texture
// coordinate and the vertex alpha on, and silhouette(), which draws one flat colour at a
// coverage, after the alpha test.

#ifdef VERTEX
out vec2 v_uv;
out float v_alpha;
void main() {
    gl_Position = u_projection * u_view * u_world * vec4(in_position, 1.0);
    v_uv = in_texcoord;
    v_alpha = in_colour.a;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in float v_alpha;
out vec4 frag_colour;

// The coverage of the drawn shape: texture alpha times vertex alpha.
float silhouette_coverage() { return texel(v_uv).a * v_alpha; }

void silhouette(vec4 c, float a) {
    if (alpha_rejected(a)) discard;
    frag_colour = vec4(c.rgb, c.a * a);
}
#endif
