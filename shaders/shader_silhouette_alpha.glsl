// A flat white silhouette at the drawn alpha (halos).
#include "common.glsl"
#include "silhouette_common.glsl"

#ifdef FRAGMENT
void main() { silhouette(vec4(1.0, 1.0, 1.0, 1.0), silhouette_coverage()); }
#endif
