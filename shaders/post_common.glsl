// Shared by the shaders that process a whole picture (the frame, a surface) and by the flat
// pictures drawn through a shader of their own: the picture is drawn as a 2D quad, and the
// fragment stage reads it through picture().
#ifdef VERTEX
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = u_projection * (u_view * (u_world * vec4(in_position, 1.0)));
    v_colour = in_colour;
    v_uv = in_texcoord;
}
#endif

#ifdef FRAGMENT
in vec4 v_colour;
in vec2 v_uv;
out vec4 frag_colour;

vec4 picture(vec2 uv) { return texel(clamp(uv, vec2(0.0), vec2(1.0))); }

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// The red slow-motion grade: the picture's brightness in red, mixed in by strength a.
vec3 adrenaline_grade(vec3 c, float a) {
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 red = vec3(min(l * 1.6 + 0.08, 1.0), l * 0.35, l * 0.3);
    return mix(c, red, clamp(a, 0.0, 1.0));
}

// The camcorder look: channels pulled apart, lines shifted and grain, animated by t.
vec3 vhs_look(vec2 uv, float t, float colorOffset, float noise, float offset) {
    float line = floor(uv.y * 240.0);
    float dx = (hash12(vec2(line, floor(t * 60.0))) - 0.5) * offset * 0.1;
    dx += sin(uv.y * 40.0 + t * 30.0) * offset * 0.02;
    vec2 u = vec2(uv.x + dx, uv.y);
    float o = colorOffset * 0.004;
    vec3 c = vec3(picture(u + vec2(o, 0.0)).r, picture(u).g, picture(u - vec2(o, 0.0)).b);
    float g = hash12(uv * 911.0 + vec2(t * 113.0, t * 71.0)) - 0.5;
    return clamp(c + g * noise * 40.0, 0.0, 1.0);
}
#endif
