// Render state setters and the matrices.

#include "platform/gfx/internal.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace detail {

// Call this before writing the new value: flush() has to draw the pending vertices under the state
// they were added with. The serial number goes up with each call, marking the state as changed.
void state_changed() {
    flush();
    ++g().serial;
}

std::uint8_t to_byte(double unit) {
    if (!(unit > 0)) return 0;  // also NaN
    if (unit >= 1) return 255;
    // Rounds to the nearest level, so 0.5 gives 127.5 and then 128. The two tests above keep the
    // product inside a byte.
    return static_cast<std::uint8_t>(std::lround(unit * 255.0));
}

void colour_bytes(int colour, double alpha, std::uint8_t out[4]) {
    out[0] = static_cast<std::uint8_t>(colour_red(colour));
    out[1] = static_cast<std::uint8_t>(colour_green(colour));
    out[2] = static_cast<std::uint8_t>(colour_blue(colour));
    out[3] = to_byte(alpha);
}

namespace {

// Bounds the memory taken by pushes that are never popped.
constexpr size_t WORLD_STACK_LIMIT = 256;

Vec3 colour_vec(int c) {
    return Vec3(colour_red(c) / 255.0f, colour_green(c) / 255.0f, colour_blue(c) / 255.0f);
}

// Setting a value that is already in force costs nothing and leaves the batch whole. NaN never
// equals itself, so a field holding NaN flushes again on every call.
template <class T>
void change(T& field, const T& value) {
    if (field == value) return;
    state_changed();
    field = value;
}

// A mode outside the enum leaves src and dst as they were, which is why set_blend_mode() fills in
// the normal pair beforehand.
void factors_for(BlendMode m, BlendFactor& src, BlendFactor& dst) {
    switch (m) {
        case BlendMode::normal: src = BlendFactor::src_alpha, dst = BlendFactor::inv_src_alpha; break;
        case BlendMode::add: src = BlendFactor::src_alpha, dst = BlendFactor::one; break;
        // The source's own colour is dropped and the target is scaled by one minus it: a source of
        // 0.25 over 0.8 leaves 0.8 * 0.75 = 0.6.
        case BlendMode::subtract: src = BlendFactor::zero, dst = BlendFactor::inv_src_colour; break;
        case BlendMode::multiply: src = BlendFactor::dest_colour, dst = BlendFactor::inv_src_alpha; break;
    }
}

bool slot_ok(int slot) { return slot >= 0 && slot < LIGHT_SLOTS; }

// The caller must have checked slot. Kind 1 is a directional light with 0 in vec.w, kind 2 a point
// light with its range there. All three fields are compared together so that one change costs one
// flush, and the on flag is left alone.
void set_light(int slot, int kind, Vec4 vec, int colour) {
    LightState& l = g().rs.lights[slot];
    Vec3 c = colour_vec(colour);
    if (l.kind == kind && l.vec == vec && l.colour == c) return;
    state_changed();
    l.kind = kind;
    l.vec = vec;
    l.colour = c;
}

}  // namespace

}  // namespace detail

using namespace detail;

void set_blend_mode(BlendMode mode) {
    BlendFactor s = BlendFactor::src_alpha, d = BlendFactor::inv_src_alpha;
    factors_for(mode, s, d);
    set_blend_factors(s, d);
}

void set_blend_factors(BlendFactor src, BlendFactor dest) {
    RenderState& r = g().rs;
    // Both factors are compared before either is written, so changing the pair flushes once.
    if (r.src == src && r.dst == dest) return;
    state_changed();
    r.src = src;
    r.dst = dest;
}

void set_blend_enable(bool on) { change(g().rs.blend, on); }

// Green is called gr because a parameter g would hide the function g() used in the body.
void set_colour_write(bool r, bool gr, bool b, bool a) {
    RenderState& s = g().rs;
    bool m[4] = {r, gr, b, a};
    if (std::equal(m, m + 4, s.mask)) return;
    state_changed();
    std::copy(m, m + 4, s.mask);
}

void set_depth_test(bool on) { change(g().rs.depth_test, on); }
void set_depth_write(bool on) { change(g().rs.depth_write, on); }
void set_cull(Cull mode) { change(g().rs.cull, mode); }
void set_alpha_test(bool on) { change(g().rs.alpha_test, on); }
void set_alpha_test_ref(int ref) { change(g().rs.alpha_ref, static_cast<float>(std::clamp(ref, 0, 255))); }

// Each field goes through change() on its own, so one call can raise the serial number up to four
// times, while an identical call with ordinary numbers does nothing.
void set_fog(bool on, int colour, double start, double end) {
    change(g().rs.fog, on);
    change(g().rs.fog_colour, colour_vec(colour));
    change(g().rs.fog_start, static_cast<float>(start));
    change(g().rs.fog_end, static_cast<float>(end));
}

void set_lighting(bool on) { change(g().rs.lighting, on); }
void set_ambient(int colour) { change(g().rs.ambient, colour_vec(colour)); }

void set_light_directional(int slot, double dx, double dy, double dz, int colour) {
    if (!slot_ok(slot)) return;
    Vec3 d(dx, dy, dz);
    float len = glm::length(d);
    // A zero or NaN length fails the test and falls back to straight down -z, avoiding a division
    // by zero. (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    d = len > 0 ? d / len : Vec3(0, 0, -1);
    set_light(slot, 1, Vec4(d, 0.0f), colour);
}

void set_light_point(int slot, double x, double y, double z, double range, int colour) {
    if (!slot_ok(slot)) return;
    // A negative range counts as 0.
    set_light(slot, 2, Vec4(x, y, z, std::max(range, 0.0)), colour);
}

// Independent of the light's other settings, so a light can be set up while off and keeps its
// place and colour when switched.
void set_light_enable(int slot, bool on) {
    if (slot_ok(slot)) change(g().rs.lights[slot].on, on);
}

void set_texture_filter(bool linear) { change(g().rs.linear, linear); }

// Keeps the low 24 bits. The draw colour and alpha sit outside the render state, so setting them
// neither flushes nor raises the serial number.
void set_colour(int c) { g().colour = c & 0xFFFFFF; }
int colour() { return g().colour; }
// NaN is replaced first because std::clamp would let it through.
void set_alpha(double a) { g().alpha = std::clamp(std::isnan(a) ? 0.0 : a, 0.0, 1.0); }
double alpha() { return g().alpha; }

Mat4 build_matrix(double x, double y, double z, double rx, double ry, double rz, double sx,
                  double sy, double sz) {
    // Each glm call multiplies on the right, so the last one acts first on a point. With sx 2, rz
    // 90 and the rest neutral, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, -2, 0) and then
    // moved by (x, y, z).
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(x, y, z));
    m = glm::rotate(m, static_cast<float>(glm::radians(-rz)), Vec3(0, 0, 1));
    m = glm::rotate(m, static_cast<float>(glm::radians(-ry)), Vec3(0, 1, 0));
    m = glm::rotate(m, static_cast<float>(glm::radians(-rx)), Vec3(1, 0, 0));
    return glm::scale(m, Vec3(sx, sy, sz));
}

void set_world(const Mat4& m) { g().world = m; }
const Mat4& world() { return g().world; }

// The current matrix stays in force after a push; only a copy is saved.
void push_world() {
    Gfx& s = g();
    if (s.world_stack.size() >= WORLD_STACK_LIMIT) {
        log("world matrix stack full; push ignored");
        return;
    }
    s.world_stack.push_back(s.world);
}

bool pop_world() {
    Gfx& s = g();
    // With nothing saved, the current world matrix is kept.
    if (s.world_stack.empty()) return false;
    s.world = s.world_stack.back();
    s.world_stack.pop_back();
    return true;
}

// Passing the matrix already in force does not flush, so the view can be set again freely.
void set_view(const Mat4& m) { change(g().rs.view, m); }
void set_projection(const Mat4& m) { change(g().rs.proj, m); }
const Mat4& view() { return g().rs.view; }
const Mat4& projection() { return g().rs.proj; }

Mat4 look_at(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = target - eye;
    // With eye and target together there is no direction to normalise, so +y is taken.
    if (glm::length(f) < 1e-6f) f = Vec3(0, 1, 0);
    f = glm::normalize(f);
    // The cross product vanishes when up is zero or parallel to the view direction. +z then serves
    // unless the view itself runs nearly along z, where +y does, so the new up is never parallel
    // to f.
    if (glm::length(glm::cross(f, up)) < 1e-6f)
        up = std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::lookAt(eye, eye + f, up);
}

Mat4 mirrored_perspective(double fov_deg, double aspect, double znear, double zfar) {
    // NaN needs its own test, since std::clamp would pass it on. The negated comparisons below
    // catch NaN as well as values out of range.
    double fov = std::isnan(fov_deg) ? 60.0 : std::clamp(fov_deg, 0.01, 179.0);
    if (!(aspect > 0)) aspect = 1;
    if (!(znear > 0)) znear = 0.01;
    // Must follow the repair of znear, which it builds on: znear -5 and zfar 0 become 0.01 and
    // 1.01.
    if (!(zfar > znear)) zfar = znear + 1;
    Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
    // The mirror stands on the left so that it flips x after the projection, leaving depth and w
    // unchanged.
    return mirror * glm::perspective(static_cast<float>(glm::radians(fov)), static_cast<float>(aspect),
                                     static_cast<float>(znear), static_cast<float>(zfar));
}

void set_perspective(Vec3 eye, Vec3 target, Vec3 up, double fov_deg, double aspect, double znear,
                     double zfar) {
    set_view(look_at(eye, target, up));
    set_projection(mirrored_perspective(fov_deg, aspect, znear, zfar));
}

void set_ortho(double x0, double y0, double w, double h) {
    // Zero and NaN sizes become 1, which keeps the projection from dividing by zero. Negative
    // sizes pass through.
    if (!(std::abs(w) > 0)) w = 1;
    if (!(std::abs(h) > 0)) h = 1;
    float cx = static_cast<float>(x0 + w / 2), cy = static_cast<float>(y0 + h / 2);
    // Looking along +z with -y as up puts +x on the right and makes y grow downward. For a 640 by
    // 360 view at (0, 0) the centre is (320, 180), so position (0, 0) lands 320 left and 180 above
    // it, in the top-left corner.
    set_view(glm::lookAt(Vec3(cx, cy, -16000.0f), Vec3(cx, cy, 0.0f), Vec3(0, -1, 0)));
    float hw = static_cast<float>(w / 2), hh = static_cast<float>(h / 2);
    set_projection(glm::ortho(-hw, hw, -hh, hh, 1.0f, 32000.0f));
}

void reset_state() {
    Gfx& s = g();
    // The flush must come before the state is overwritten, or pending vertices would be drawn with
    // the start values.
    state_changed();
    s.rs = RenderState{};
    s.world = Mat4(1.0f);
    s.world_stack.clear();
    s.colour = WHITE;
    s.alpha = 1;
    s.shader = -1;
    Size t = current_target_size();
    // Comes last because it writes the view and projection into the fresh RenderState; done
    // earlier, they would be wiped.
    set_ortho(0, 0, t.w, t.h);
}

}  // namespace gfx
