// Flat red: the damage flash of a body or an obstacle.
#include "common.glsl"
#include "silhouette_common.glsl"

#ifdef FRAGMENT
void main() { silhouette(vec4(1.0, 0.0, 0.0, 1.0), 1.0); }
#endif
