// The fixed-function look: vertex colour times texture, vertex lighting (ambient plus up
// to four directional or point lights), alpha test, linear fog.
#include "common.glsl"
#include "fixed_common.glsl"

#ifdef FRAGMENT
void main() { frag_colour = fixed_colour(); }
#endif
