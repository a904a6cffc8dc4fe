// Shared by the transparent pass's model shaders: the material shaders' vertex stage on the
// model's own vertices (world position, normal, colour, texture coordinate, view depth).
#include "material_common.glsl"
#ifdef VERTEX
void main() { material_vertex(in_position); }
#endif
