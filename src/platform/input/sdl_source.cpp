/*
 * Translates SDL events into changes of the shared live input state and carries rumble and pointer
 * warps back to the devices. handle_event() sends each event to a small handler, which finds the
 * key, pointer or pad slot concerned and writes it; begin_frame() later makes the change visible.
 * Source holds the SDL handles, while the values and the key and finger bookkeeping live in
 * detail::State. init() opens the subsystems and installs the hooks through which the rest of the
 * input layer reaches SDL, and shutdown() undoes both.
 */
#include "platform/input/sdl_source.hpp"

#include "platform/input/state.hpp"
#include "platform/sys/os.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

namespace input::sdl {

namespace {

using detail::state;

// SDL keycodes onto the game's key codes: each row maps a run of consecutive keycodes
// [first, last] onto consecutive game codes from `code`.
struct KeyRow {
    SDL_Keycode first, last;
    int code;
};
// Several SDL keys may share one game code, which is why key_event() counts them. Keypad 0 has its
// own row because SDL numbers it after keypad 9, not before keypad 1.
constexpr KeyRow KEY_TABLE[] = {
    {SDLK_BACKSPACE, SDLK_BACKSPACE, key::BACKSPACE},
    {SDLK_AC_BACK, SDLK_AC_BACK, key::BACKSPACE},  // the phone's back button
    {SDLK_TAB, SDLK_TAB, key::TAB},
    {SDLK_RETURN, SDLK_RETURN, key::ENTER},
    {SDLK_KP_ENTER, SDLK_KP_ENTER, key::ENTER},
    {SDLK_LSHIFT, SDLK_LSHIFT, key::SHIFT},
    {SDLK_RSHIFT, SDLK_RSHIFT, key::SHIFT},
    {SDLK_LCTRL, SDLK_LCTRL, key::CTRL},
    {SDLK_RCTRL, SDLK_RCTRL, key::CTRL},
    {SDLK_LALT, SDLK_LALT, key::ALT},
    {SDLK_RALT, SDLK_RALT, key::ALT},
    {SDLK_PAUSE, SDLK_PAUSE, key::PAUSE},
    {SDLK_ESCAPE, SDLK_ESCAPE, key::ESCAPE},
    {SDLK_SPACE, SDLK_SPACE, key::SPACE},
    {SDLK_PAGEUP, SDLK_PAGEUP, key::PAGE_UP},
    {SDLK_PAGEDOWN, SDLK_PAGEDOWN, key::PAGE_DOWN},
    {SDLK_END, SDLK_END, key::END},
    {SDLK_HOME, SDLK_HOME, key::HOME},
    {SDLK_LEFT, SDLK_LEFT, key::LEFT},
    {SDLK_UP, SDLK_UP, key::UP},
    {SDLK_RIGHT, SDLK_RIGHT, key::RIGHT},
    {SDLK_DOWN, SDLK_DOWN, key::DOWN},
    {SDLK_INSERT, SDLK_INSERT, key::INSERT},
    {SDLK_DELETE, SDLK_DELETE, key::DELETE},
    {SDLK_0, SDLK_9, key::DIGIT_0},
    {SDLK_a, SDLK_z, key::A},
    {SDLK_KP_0, SDLK_KP_0, key::NUMPAD_0},
    {SDLK_KP_1, SDLK_KP_9, key::NUMPAD_0 + 1},
    {SDLK_KP_MULTIPLY, SDLK_KP_MULTIPLY, key::NUMPAD_MULTIPLY},
    {SDLK_KP_PLUS, SDLK_KP_PLUS, key::NUMPAD_ADD},
    {SDLK_KP_MINUS, SDLK_KP_MINUS, key::NUMPAD_SUBTRACT},
    {SDLK_KP_PERIOD, SDLK_KP_PERIOD, key::NUMPAD_DECIMAL},
    {SDLK_KP_DIVIDE, SDLK_KP_DIVIDE, key::NUMPAD_DIVIDE},
    {SDLK_F1, SDLK_F12, key::F1},
};

struct ButtonRow {
    SDL_GameControllerButton sdl;
    PadButton button;
};
// Buttons without a row, such as the guide button, are ignored by pad_button().
constexpr ButtonRow BUTTON_TABLE[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::face1},
    {SDL_CONTROLLER_BUTTON_B, PadButton::face2},
    {SDL_CONTROLLER_BUTTON_X, PadButton::face3},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::face4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::shoulderl},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::shoulderr},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::stickl},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::stickr},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::padu},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::padd},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::padl},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::padr},
};

struct AxisRow {
    SDL_GameControllerAxis sdl;
    PadAxis axis;
};
constexpr AxisRow AXIS_TABLE[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::leftx},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::lefty},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::rightx},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::righty},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::lefttrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::righttrigger},
};

// Rumble is sent with a limited duration and renewed while it should run, so a pad never
// keeps shaking after the game has gone away.
constexpr Uint32 RUMBLE_MS = 1000;
// Counted in begin_frame() calls. This many frames must take less than RUMBLE_MS or the motors
// would pause between renewals: at 60 frames a second they take 500 ms.
constexpr int RUMBLE_RENEW_FRAMES = 30;

// Ties an SDL device to a slot of State::pads. There is no destructor that closes the controller;
// close_pad() and shutdown() do that. id is SDL's instance id, which stays the same while the
// device is connected.
struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    int slot = -1;
};

struct Source {
    // Remember which subsystems init() started, so that shutdown() quits only those.
    bool pads_ok = false, sensors_ok = false;
    std::vector<OpenPad> pads;
    SDL_Sensor* accel = nullptr;
    int frames = 0;
};

Source& src() {
    static Source s;
    return s;
}

// The result points into the vector, so it must not be kept across open_pad() or close_pad().
OpenPad* pad_by_id(SDL_JoystickID id) {
    for (OpenPad& p : src().pads)
        if (p.id == id) return &p;
    return nullptr;
}

OpenPad* pad_by_slot(int slot) {
    for (OpenPad& p : src().pads)
        if (p.slot == slot) return &p;
    return nullptr;
}

// Expects strengths within 0..1, as pad_vibrate() clamps them, because a larger one would not fit
// in Uint16. A strength of 0.5 becomes 32767, and two zeros stop the pad.
void rumble(const OpenPad& p, double left, double right) {
    // Pads without motors answer with an error; that is not a fault.
    SDL_GameControllerRumble(p.controller, Uint16(left * 0xFFFF), Uint16(right * 0xFFFF), RUMBLE_MS);
}

void open_pad(int device_index) {
    // SDL may announce a pad that is already open; without this check it would take a second slot.
    if (pad_by_id(SDL_JoystickGetDeviceInstanceID(device_index))) return;
    int slot = 0;
    while (slot < PAD_SLOTS && state().pads[slot].connected) ++slot;
    if (slot == PAD_SLOTS) return;
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) return;
    SDL_Joystick* joy = SDL_GameControllerGetJoystick(gc);
    std::string description = SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "gamepad";
    // SDL allocates the mapping string, so it is copied and then freed with SDL_free. When there
    // is a mapping it replaces the plain name.
    if (char* mapping = SDL_GameControllerMapping(gc)) {
        description = mapping;
        SDL_free(mapping);
    }
    // Later events name the pad by instance id, not by the device index that open_pad() was given.
    src().pads.push_back({gc, SDL_JoystickInstanceID(joy), slot});
    detail::set_pad_connected(slot, true, SDL_JoystickNumButtons(joy), description);
}

void close_pad(SDL_JoystickID id) {
    auto& pads = src().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [id](const OpenPad& p) { return p.id == id; });
    if (it == pads.end()) return;
    // Clears the slot, letting go of its buttons and freeing it for the next pad. This needs
    // it->slot, so it comes before the erase.
    detail::set_pad_connected(it->slot, false, 0, {});
    SDL_GameControllerClose(it->controller);
    pads.erase(it);
}

void pad_button(const SDL_ControllerButtonEvent& e, bool down) {
    OpenPad* p = pad_by_id(e.which);
    if (!p) return;
    for (const ButtonRow& row : BUTTON_TABLE)
        if (row.sdl == e.button) state().pads[p->slot].buttons[int(row.button)].set(down);
}

void pad_axis(const SDL_ControllerAxisEvent& e) {
    OpenPad* p = pad_by_id(e.which);
    if (!p) return;
    for (const AxisRow& row : AXIS_TABLE) {
        if (row.sdl != e.axis) continue;
        const bool trigger = row.axis == PadAxis::lefttrigger || row.axis == PadAxis::righttrigger;
        // SDL's axis values run from -32768 to 32767, so the lowest one divides to slightly below
        // -1 and is clamped. A value of 16384 gives about 0.5.
        const double v = std::clamp(e.value / 32767.0, trigger ? 0.0 : -1.0, 1.0);
        state().pads[p->slot].axes[int(row.axis)] = v;
    }
}

void key_event(const SDL_KeyboardEvent& e, bool down) {
    // Auto-repeat sends further key-downs without key-ups, which would spoil the count below.
    if (e.repeat) return;
    const int code = game_key(e.keysym.sym);
    if (code < 0) return;
    // Counts the physical keys down for one game code. Left Shift down makes 1 and presses the
    // key, right Shift down makes 2, the first release makes 1 and changes nothing, and the second
    // makes 0 and releases it. The test for count > 0 ignores a key-up whose press let_go() has
    // already forgotten.
    int& count = state().key_counts[code];
    if (down && count++ == 0) state().keys[code].set(true);
    if (!down && count > 0 && --count == 0) state().keys[code].set(false);
}

void mouse_button(const SDL_MouseButtonEvent& e, bool down) {
    if (e.which == SDL_TOUCH_MOUSEID) return;  // touch is handled as fingers
    auto& ptr = state().pointers[0];
    ptr.x = e.x;
    ptr.y = e.y;
    switch (e.button) {
        case SDL_BUTTON_LEFT:
            state().mouse[int(MouseButton::left)].set(down);
            // The left button drives two switches, so both mouse_held(MouseButton::left) and
            // pointer_held(0) follow it.
            ptr.sw.set(down);
            break;
        case SDL_BUTTON_MIDDLE: state().mouse[int(MouseButton::middle)].set(down); break;
        case SDL_BUTTON_RIGHT: state().mouse[int(MouseButton::right)].set(down); break;
        default: break;
    }
}

void finger_event(const SDL_TouchFingerEvent& e, Uint32 type) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is handled as the mouse
    detail::State& s = state();
    int p = -1;
    for (int i = 0; i < POINTERS; ++i)
        if (s.finger_used[i] && s.fingers[i] == e.fingerId) p = i;
    // Only a finger coming down may claim a pointer, and it takes the lowest free one. With
    // fingers on 0 and 1, lifting the first frees pointer 0 for the next finger while the second
    // stays on 1.
    if (p < 0 && type == SDL_FINGERDOWN)
        for (int i = 0; i < POINTERS && p < 0; ++i)
            if (!s.finger_used[i]) p = i;
    if (p < 0) return;  // a third finger, or one we never saw come down
    // The window the event names, else the size the app last reported.
    int w = sys::window_width(), h = sys::window_height();
    if (SDL_Window* win = e.windowID ? SDL_GetWindowFromID(e.windowID) : nullptr) SDL_GetWindowSize(win, &w, &h);
    auto& ptr = s.pointers[p];
    // SDL gives finger positions as fractions of the window, so 0.25 in a window 800 wide is x =
    // 200.
    ptr.x = e.x * w;
    ptr.y = e.y * h;
    if (type == SDL_FINGERDOWN) {
        s.finger_used[p] = true;
        s.fingers[p] = e.fingerId;
        ptr.sw.set(true);
    } else if (type == SDL_FINGERUP) {
        // Frees the pointer for another finger but keeps its position, so the frame that reports
        // the release still has the point where the finger lifted.
        s.finger_used[p] = false;
        ptr.sw.set(false);
    }
}

int orientation_code(int sdl_orientation) {
    switch (sdl_orientation) {
        case SDL_ORIENTATION_LANDSCAPE: return orient::LANDSCAPE;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return orient::LANDSCAPE_FLIPPED;
        case SDL_ORIENTATION_PORTRAIT: return orient::PORTRAIT;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return orient::PORTRAIT_FLIPPED;
        default: return orient::UNKNOWN;
    }
}

void open_accelerometer() {
    // Stops at the first accelerometer that opens; if SDL_SensorOpen fails, accel stays null and
    // the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !src().accel; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) src().accel = SDL_SensorOpen(i);
}

// Lets go of pointers, mouse buttons and keys: their releases never arrive once the app has
// lost focus or gone to the background, and a finger would otherwise stay held for ever.
void let_go() {
    detail::State& s = state();
    for (int p = 0; p < POINTERS; ++p) {
        s.pointers[p].sw.set(false);
        s.finger_used[p] = false;
    }
    for (auto& m : s.mouse) m.set(false);
    // Only keys with a count are released, so keys held by the scripted source stay down. The
    // count must go to 0 as well: left at 1, the next press would raise it to 2 and never reach
    // set(true). Pads are not touched here.
    for (int code = 0; code < KEY_CODES; ++code)
        if (s.key_counts[code] > 0) {
            s.key_counts[code] = 0;
            s.keys[code].set(false);
        }
}

void renew_rumble() {
    // Lets every 30th call through. pad_vibrate() has already sent the first rumble and any stop,
    // so this only extends motors that are still running.
    if (++src().frames % RUMBLE_RENEW_FRAMES) return;
    for (const OpenPad& p : src().pads) {
        const auto& pad = state().pads[p.slot];
        if (pad.motor[0] > 0 || pad.motor[1] > 0) rumble(p, pad.motor[0], pad.motor[1]);
    }
}

}  // namespace

int game_key(int sdl_keycode) {
    // The offset within the run is added to the row's code: SDLK_c is 2 after SDLK_a, so it gives
    // key::A + 2 = 67.
    for (const KeyRow& row : KEY_TABLE)
        if (sdl_keycode >= row.first && sdl_keycode <= row.last) return row.code + (sdl_keycode - row.first);
    return -1;
}

bool init() {
    // Makes a repeated init() start afresh, closing the handles and subsystems of the one before.
    shutdown();
    Source& s = src();
    s.pads_ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    state().pads_supported = s.pads_ok;
    s.sensors_ok = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (s.sensors_ok) open_accelerometer();
    // The display's orientation belongs to SDL's video subsystem, so it is asked for only when the
    // app has started that.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const int code = orientation_code(SDL_GetDisplayOrientation(0));
        state().orientation = state().frame_orientation = code;  // the starting orientation is no change
    }
    state().hooks.warp = [](double x, double y) {
        // Without a window under the mouse nothing is warped. Fractions are cut off, so 10.9
        // becomes 10.
        if (SDL_Window* win = SDL_GetMouseFocus()) SDL_WarpMouseInWindow(win, static_cast<int>(x), static_cast<int>(y));
    };
    // Looks the pad up at each call, so the hook stays valid as pads come and go. A scripted pad
    // has no OpenPad and gets no rumble.
    state().hooks.rumble = [](int slot, double left, double right) {
        if (const OpenPad* p = pad_by_slot(slot)) rumble(*p, left, right);
    };
    state().hooks.frame = renew_rumble;
    return s.pads_ok;
}

// Devices are closed before their subsystems quit, since quitting would invalidate the handles.
// Source is reset last, which makes a second call find nothing to close.
void shutdown() {
    Source& s = src();
    for (const OpenPad& p : s.pads) {
        detail::set_pad_connected(p.slot, false, 0, {});
        SDL_GameControllerClose(p.controller);
    }
    if (s.accel) SDL_SensorClose(s.accel);
    if (s.sensors_ok) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    if (s.pads_ok) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    state().hooks = {};
    s = Source{};
}

void handle_event(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN: key_event(ev.key, true); break;
        case SDL_KEYUP: key_event(ev.key, false); break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. They are skipped here, as in
            // mouse_button(), because finger_event() already moves the pointer.
            if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                state().pointers[0].x = ev.motion.x;
                state().pointers[0].y = ev.motion.y;
            }
            break;
        case SDL_MOUSEBUTTONDOWN: mouse_button(ev.button, true); break;
        case SDL_MOUSEBUTTONUP: mouse_button(ev.button, false); break;
        case SDL_MOUSEWHEEL:
            // With flipped scrolling SDL reports the opposite sign, so it is turned back to keep
            // up positive: a flipped y of -1 counts as +1.
            if (ev.wheel.which != SDL_TOUCH_MOUSEID) script::wheel(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: finger_event(ev.tfinger, ev.type); break;
        // For an added device, which is a device index; for a removed one it is the instance id.
        // The two must not be mixed up.
        case SDL_CONTROLLERDEVICEADDED: open_pad(ev.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: close_pad(ev.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: pad_button(ev.cbutton, true); break;
        case SDL_CONTROLLERBUTTONUP: pad_button(ev.cbutton, false); break;
        case SDL_CONTROLLERAXISMOTION: pad_axis(ev.caxis); break;
        case SDL_SENSORUPDATE:
            // Other sensors may report too, so only the opened accelerometer's events count. SDL
            // gives m/s², and dividing by standard gravity turns 9.80665 into 1 g.
            if (src().accel && ev.sensor.which == SDL_SensorGetInstanceID(src().accel))
                script::tilt(ev.sensor.data[0] / SDL_STANDARD_GRAVITY, ev.sensor.data[1] / SDL_STANDARD_GRAVITY,
                             ev.sensor.data[2] / SDL_STANDARD_GRAVITY);
            break;
        case SDL_DISPLAYEVENT:
            if (ev.display.event == SDL_DISPLAYEVENT_ORIENTATION) state().orientation = orientation_code(ev.display.data1);
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) let_go();
            break;
        case SDL_APP_WILLENTERBACKGROUND: let_go(); break;
        default: break;
    }
}

}  // namespace input::sdl
