#pragma once
// Render state: blending, masks, depth, culling, alpha test, fog, lights, sampling, the
// draw colour, and the matrices. Each setter takes effect for what is drawn after it; a
// change flushes the pending 2D batch first, so batching never reorders state.
//
// The 3D view is mirrored left to right: P = diag(-1, 1, 1, 1) * perspective * look_at.
// Looking along +y with +z up, world +x is drawn on the left. Front faces are the ones that
// appear clockwise on screen, so back-face culling drops counter-clockwise triangles.

#include "platform/gfx/types.hpp"

namespace gfx {

enum class BlendMode { normal, add, subtract, multiply };
enum class BlendFactor {
    zero, one, src_colour, inv_src_colour, src_alpha, inv_src_alpha,
    dest_alpha, inv_dest_alpha, dest_colour, inv_dest_colour, src_alpha_saturate
};
// normal (src_alpha, inv_src_alpha), add (src_alpha, one), subtract (zero, inv_src_colour),
// multiply (dest_colour, inv_src_alpha). The same factors apply to the alpha channel.
void set_blend_mode(BlendMode mode);
void set_blend_factors(BlendFactor src, BlendFactor dest);
void set_blend_enable(bool on);  // off: the source replaces the target

void set_colour_write(bool r, bool g, bool b, bool a);

void set_depth_test(bool on);    // less-or-equal
void set_depth_write(bool on);

enum class Cull { none, counter_clockwise, clockwise };
void set_cull(Cull mode);        // Cull::counter_clockwise is back-face culling

// Fragments whose alpha (0..255) is not above ref are dropped while the test is on.
void set_alpha_test(bool on);
void set_alpha_test_ref(int ref);

// Linear fog over the view depth: none at start, the full colour at end.
void set_fog(bool on, int colour, double start, double end);

// Vertex lighting of formats that carry normals: colour * min(ambient + sum of lights, 1).
// A directional light shines along its direction (N.L uses the reverse of it); a point light
// fades linearly from full at its position to nothing at its range.
constexpr int LIGHT_SLOTS = 4;
void set_lighting(bool on);
void set_ambient(int colour);
void set_light_directional(int slot, double dx, double dy, double dz, int colour);
void set_light_point(int slot, double x, double y, double z, double range, int colour);
void set_light_enable(int slot, bool on);

void set_texture_filter(bool linear);  // false: nearest-neighbour sampling

// The colour and alpha of shapes and text drawn without explicit colours.
void set_colour(int colour);
int colour();
void set_alpha(double alpha);
double alpha();

// --- matrices ---
// T * Rz * Ry * Rx * S; each rotation turns by the negated angle, so +a about x turns +y
// toward -z, about y turns +z toward -x, and about z turns +x toward -y.
Mat4 build_matrix(double x, double y, double z, double rx, double ry, double rz,
                  double sx, double sy, double sz);

void set_world(const Mat4& m);
const Mat4& world();
void push_world();               // saves the current world matrix
bool pop_world();                // restores the last saved one; false when none is saved

void set_view(const Mat4& m);
void set_projection(const Mat4& m);
const Mat4& view();
const Mat4& projection();

// Right-handed look-at; a degenerate up or eye == target is mended rather than producing NaN.
Mat4 look_at(Vec3 eye, Vec3 target, Vec3 up);
// The mirrored perspective. fov (vertical, degrees) is kept within 0.01..179; a non-positive
// aspect counts as 1; near is kept above 0 and far beyond near.
Mat4 mirrored_perspective(double fov_deg, double aspect, double znear, double zfar);
void set_perspective(Vec3 eye, Vec3 target, Vec3 up, double fov_deg, double aspect,
                     double znear, double zfar);
// The 2D view of the rectangle (x0, y0, w, h): drawing position (x, y) lands on pixel
// (x - x0, y - y0) of the target; it looks along +z from z -16000, depth range 1..32000.
void set_ortho(double x0, double y0, double w, double h);

// Puts every state of this header back to its start value: blending on (normal), all colour
// channels, no depth test or write, no culling, no alpha test (ref 0), no fog, no lighting
// (ambient black, lights off), linear filtering, white at alpha 1, identity world, and the
// 2D view of the current target.
void reset_state();

}  // namespace gfx
