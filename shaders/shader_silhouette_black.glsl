// A flat black silhouette of what is drawn, keeping its alpha.
#include "common.glsl"
#include "silhouette_common.glsl"

#ifdef FRAGMENT
void main() { silhouette(vec4(0.0, 0.0, 0.0, 1.0), silhouette_coverage()); }
#endif
