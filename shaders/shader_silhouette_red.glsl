// The red silhouette of an alpha-tested sprite: its shape, flat red.
#include "common.glsl"
#include "silhouette_common.glsl"

#ifdef FRAGMENT
void main() { silhouette(vec4(1.0, 0.0, 0.0, 1.0), silhouette_coverage()); }
#endif
