/*
 * Owns the one input state of the process, which the frame functions, the queries and the scripted
 * source here all share. Sources write live fields; begin_frame() copies them into the frame_
 * fields and turns each Switch's counted edges into held, pressed and released, which the button
 * and position queries read. end_frame() then drops the edges and the wheel but keeps held inputs
 * and positions. A few queries, such as pad_button_count() and pad_vibration(), read live fields
 * and can change in mid-frame.
 */
#include "platform/input/input.hpp"

#include "platform/input/state.hpp"

#include <algorithm>
#include <cmath>

namespace input {

namespace detail {

// Built on first use, so a caller that runs during static initialisation still gets a constructed
// State.
State& state() {
    static State s;
    return s;
}

void set_pad_connected(int slot, bool connected, int button_count, const std::string& description) {
    if (slot < 0 || slot >= PAD_SLOTS) return;
    Pad& p = state().pads[slot];
    if (!connected) {
        // Buttons go through set(), so one that was down counts a release. pad_released() shows it
        // only if the slot is connected again by the next begin_frame(), because pad_switch()
        // returns null for a slot whose frame_connected is false.
        for (Switch& b : p.buttons) b.set(false);
        p.axes.fill(0);
        p.motor[0] = p.motor[1] = 0;
        button_count = 0;
    }
    p.connected = connected;
    p.button_count = button_count;
    p.description = connected ? description : std::string();
}

}  // namespace detail

namespace {

using detail::state;
using detail::Switch;

// Indexed by the enum's value, so the order here must follow PadButton, and AXIS_NAMES must follow
// PadAxis.
constexpr const char* BUTTON_NAMES[PAD_BUTTONS] = {"face1", "face2", "face3",  "face4",  "shoulderl", "shoulderr", "select",
                                                   "start", "stickl", "stickr", "padu", "padd",      "padl",      "padr"};
constexpr const char* AXIS_NAMES[PAD_AXES] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

bool valid_pointer(int p) { return p >= 0 && p < POINTERS; }
bool valid_key(int c) { return c >= 0 && c < KEY_CODES; }
bool valid_slot(int s) { return s >= 0 && s < PAD_SLOTS; }
bool valid_button(PadButton b) { return int(b) >= 0 && int(b) < PAD_BUTTONS; }
bool valid_axis(PadAxis a) { return int(a) >= 0 && int(a) < PAD_AXES; }

// The four lookups return null for an input that does not exist, and held(), pressed() and
// released() turn null into false, so the queries need no range checks of their own.
const Switch* pointer_switch(int p) { return valid_pointer(p) ? &state().pointers[p].sw : nullptr; }
const Switch* mouse_switch(MouseButton b) {
    return int(b) >= 0 && int(b) < MOUSE_BUTTONS ? &state().mouse[int(b)] : nullptr;
}
const Switch* key_switch(int c) { return valid_key(c) ? &state().keys[c] : nullptr; }
const Switch* pad_switch(int slot, PadButton b) {
    // Tests frame_connected, not connected: a pad plugged in during a frame stays invisible until
    // begin_frame() latches it together with its buttons.
    if (!valid_slot(slot) || !valid_button(b) || !state().pads[slot].frame_connected) return nullptr;
    return &state().pads[slot].buttons[int(b)];
}

bool held(const Switch* s) { return s && s->held; }
bool pressed(const Switch* s) { return s && s->pressed; }
bool released(const Switch* s) { return s && s->released; }

template <class F>
void each_switch(F f) {
    // Visits the pads of unconnected slots too. A Switch added to State elsewhere must be visited
    // here, or its edges would never be latched or cleared.
    detail::State& s = state();
    for (auto& p : s.pointers) f(p.sw);
    for (auto& m : s.mouse) f(m);
    for (auto& k : s.keys) f(k);
    for (auto& pad : s.pads)
        for (auto& b : pad.buttons) f(b);
}

// Used before std::clamp, which would let NaN through. Infinity becomes 0 as well, not the nearest
// limit: pad_vibrate(0, INFINITY, 0.5) sets the motors to 0 and 0.5.
double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

// --- the frame ---

void begin_frame() {
    detail::State& s = state();
    // Runs before anything is latched, so input that the hook changes would count in this frame.
    if (s.hooks.frame) s.hooks.frame();
    each_switch([](Switch& sw) { sw.latch(); });
    for (auto& p : s.pointers) {
        p.frame_x = p.x;
        p.frame_y = p.y;
    }
    for (auto& pad : s.pads) {
        pad.frame_connected = pad.connected;
        pad.frame_axes = pad.axes;
    }
    s.frame_tilt = s.tilt;
    s.frame_wheel = s.wheel;
    // The sources add to wheel between frames, so it restarts from 0 to count each notch once: +1,
    // +1 and -1 give a frame_wheel of 1.
    s.wheel = 0;
    // Must come before frame_orientation is overwritten. A turn there and back between two frames
    // compares equal and reports no change.
    s.orientation_changed = s.orientation != s.frame_orientation;
    s.frame_orientation = s.orientation;
}

int mouse_wheel() { return state().frame_wheel; }

void warp_pointer(double x, double y) {
    detail::State& s = state();
    // Sets the live position as well, otherwise the next begin_frame() would bring the old one
    // back if no motion event follows.
    s.pointers[0].x = s.pointers[0].frame_x = x;
    s.pointers[0].y = s.pointers[0].frame_y = y;
    if (s.hooks.warp) s.hooks.warp(x, y);
}

void script::wheel(int notches) { state().wheel += notches; }

void end_frame() {
    // Clears only the latched edges. Presses and releases counted since begin_frame() stay in the
    // Switch for the next frame.
    each_switch([](Switch& sw) { sw.clear_edges(); });
    state().frame_wheel = 0;
    state().orientation_changed = false;
}

void reset() {
    detail::State& s = state();
    // The hooks are carried over the reset, so a source that installed them stays attached.
    // Everything else returns to its default, which for pads_supported is true.
    detail::Hooks hooks = std::move(s.hooks);
    s = detail::State{};
    s.hooks = std::move(hooks);
}

// --- pointers, mouse, keys ---

bool pointer_held(int p) { return held(pointer_switch(p)); }
bool pointer_pressed(int p) { return pressed(pointer_switch(p)); }
bool pointer_released(int p) { return released(pointer_switch(p)); }
double pointer_x(int p) { return valid_pointer(p) ? state().pointers[p].frame_x : 0.0; }
double pointer_y(int p) { return valid_pointer(p) ? state().pointers[p].frame_y : 0.0; }

bool mouse_held(MouseButton b) { return held(mouse_switch(b)); }
bool mouse_pressed(MouseButton b) { return pressed(mouse_switch(b)); }
bool mouse_released(MouseButton b) { return released(mouse_switch(b)); }

bool key_held(int code) { return held(key_switch(code)); }
bool key_pressed(int code) { return pressed(key_switch(code)); }
bool key_released(int code) { return released(key_switch(code)); }

// --- gamepads ---

const char* pad_button_name(PadButton b) { return valid_button(b) ? BUTTON_NAMES[int(b)] : ""; }
const char* pad_axis_name(PadAxis a) { return valid_axis(a) ? AXIS_NAMES[int(a)] : ""; }

bool pad_axis_by_name(std::string_view name, PadAxis& out) {
    for (int i = 0; i < PAD_AXES; ++i)
        if (name == AXIS_NAMES[i]) {
            // out is written only on a match, so a caller's default survives an unknown name.
            out = PadAxis(i);
            return true;
        }
    return false;
}

bool pad_supported() { return state().pads_supported; }
bool pad_connected(int slot) { return valid_slot(slot) && state().pads[slot].frame_connected; }
bool pad_held(int slot, PadButton b) { return held(pad_switch(slot, b)); }
bool pad_pressed(int slot, PadButton b) { return pressed(pad_switch(slot, b)); }
bool pad_released(int slot, PadButton b) { return released(pad_switch(slot, b)); }

double pad_axis(int slot, PadAxis a) {
    if (!pad_connected(slot) || !valid_axis(a)) return 0.0;
    return state().pads[slot].frame_axes[int(a)];
}

// The frame's view decides whether the pad exists, but the count is live: after a disconnect in
// mid-frame this is 0 while pad_connected() stays true until the next begin_frame().
int pad_button_count(int slot) { return pad_connected(slot) ? state().pads[slot].button_count : 0; }
std::string pad_description(int slot) { return pad_connected(slot) ? state().pads[slot].description : std::string(); }

void pad_vibrate(int slot, double left, double right) {
    // Checks the live flag, unlike the queries, so a pad that has just gone gets no rumble. The
    // strengths are stored even without a hook, which lets pad_vibration() report them for
    // scripted pads.
    if (!valid_slot(slot) || !state().pads[slot].connected) return;
    detail::Pad& p = state().pads[slot];
    p.motor[0] = std::clamp(finite_or_zero(left), 0.0, 1.0);
    p.motor[1] = std::clamp(finite_or_zero(right), 0.0, 1.0);
    if (state().hooks.rumble) state().hooks.rumble(slot, p.motor[0], p.motor[1]);
}

double pad_vibration(int slot, int motor) {
    if (!valid_slot(slot) || motor < 0 || motor > 1) return 0.0;
    return state().pads[slot].motor[motor];
}

// --- tilt and orientation ---

bool tilt_available() { return state().tilt_known; }
Tilt tilt() { return state().frame_tilt; }
int orientation() { return state().frame_orientation; }
bool orientation_changed() { return state().orientation_changed; }

// --- the scripted source ---

namespace script {

void press(double x, double y, int p) {
    if (!valid_pointer(p)) return;
    auto& ptr = state().pointers[p];
    ptr.x = finite_or_zero(x);
    ptr.y = finite_or_zero(y);
    // A press while the pointer is already down only moves it, since set() counts an edge only
    // when the value changes.
    ptr.sw.set(true);
}

void move(double x, double y, int p) {
    if (!valid_pointer(p)) return;
    state().pointers[p].x = finite_or_zero(x);
    state().pointers[p].y = finite_or_zero(y);
}

void release(int p) {
    if (valid_pointer(p)) state().pointers[p].sw.set(false);
}

void key_down(int code) {
    // Bypasses key_counts, so one key_up() releases the key however many key_down() calls came
    // before.
    if (valid_key(code)) state().keys[code].set(true);
}

void key_up(int code) {
    if (valid_key(code)) state().keys[code].set(false);
}

namespace {
detail::Pad* scripted_pad(int slot) {
    if (!valid_slot(slot)) return nullptr;
    // Connects on first use, which also takes the slot away from real pads. Null comes back only
    // for a slot out of range.
    if (!state().pads[slot].connected) detail::set_pad_connected(slot, true, PAD_BUTTONS, "scripted pad");
    return &state().pads[slot];
}
}  // namespace

void pad_down(PadButton b, int slot) {
    // Checked before scripted_pad(), so a bad button does not connect the slot as a side effect.
    if (!valid_button(b)) return;
    if (detail::Pad* p = scripted_pad(slot)) p->buttons[int(b)].set(true);
}

void pad_up(PadButton b, int slot) {
    if (!valid_button(b)) return;
    if (detail::Pad* p = scripted_pad(slot)) p->buttons[int(b)].set(false);
}

void axis(PadAxis a, double value, int slot) {
    if (!valid_axis(a)) return;
    const bool trigger = a == PadAxis::lefttrigger || a == PadAxis::righttrigger;
    // Triggers have no negative half: -0.5 is stored as 0 for lefttrigger but as -0.5 for leftx.
    if (detail::Pad* p = scripted_pad(slot)) p->axes[int(a)] = std::clamp(finite_or_zero(value), trigger ? 0.0 : -1.0, 1.0);
}

void connect_pad(int slot, bool connected) {
    if (connected) scripted_pad(slot);
    else detail::set_pad_connected(slot, false, 0, {});
}

void set_pad_supported(bool supported) { state().pads_supported = supported; }

void tilt(double x, double y, double z) {
    state().tilt = {finite_or_zero(x), finite_or_zero(y), finite_or_zero(z)};
    // Takes effect at once, while the reading itself reaches tilt() at the next begin_frame().
    state().tilt_known = true;
}

void orientation(int code) {
    // The orient codes run without gaps from -1 to 3, so a range check is enough. Other codes
    // leave the orientation as it was.
    if (code >= orient::UNKNOWN && code <= orient::PORTRAIT_FLIPPED) state().orientation = code;
}

}  // namespace script

}  // namespace input
