// A flat silhouette in the lit colour at the opacity "alpha" (the pyramid boss fading): the
// same drawing as shader_alpha, kept under its own name for the material that uses it.
#include "shader_alpha.glsl"
