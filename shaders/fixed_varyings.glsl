// The varyings of the fixed look's stages, for every shader that draws in it: the vertex's
// colour, texture coordinate and eye depth, out of the vertex stage and into the fragment
// stage with its colour.

#ifdef VERTEX
out vec4 v_colour;
out vec2 v_uv;
out float v_depth;
#endif

#ifdef FRAGMENT
in vec4 v_colour;
in vec2 v_uv;
in float v_depth;
out vec4 frag_colour;
#endif
