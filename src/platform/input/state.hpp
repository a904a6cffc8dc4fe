#pragma once
// The state that both input sources write and the queries read (private to the input layer).

#include "platform/input/input.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace input::detail {

// One digital input: its live state, the edges seen since the last latch, and the frame's view.
struct Switch {
    bool down = false;
    int presses = 0, releases = 0;
    bool held = false, pressed = false, released = false;

    void set(bool d) {
        if (d == down) return;
        down = d;
        ++(d ? presses : releases);
    }
    void latch() {
        held = down;
        pressed = presses > 0;
        released = releases > 0;
        presses = releases = 0;
    }
    void clear_edges() { pressed = released = false; }
};

struct Pointer {
    Switch sw;
    double x = 0, y = 0;          // live
    double frame_x = 0, frame_y = 0;
};

struct Pad {
    bool connected = false, frame_connected = false;
    std::array<Switch, PAD_BUTTONS> buttons{};
    std::array<double, PAD_AXES> axes{}, frame_axes{};
    int button_count = 0;
    std::string description;
    double motor[2] = {0, 0};
};

// Device actions that only a real source can carry out.
struct Hooks {
    std::function<void(int slot, double left, double right)> rumble;
    std::function<void()> frame;  // at every begin_frame
    std::function<void(double x, double y)> warp;  // moves the system's mouse pointer
};

struct State {
    std::array<Pointer, POINTERS> pointers{};
    std::array<Switch, MOUSE_BUTTONS> mouse{};
    std::array<Switch, KEY_CODES> keys{};
    std::array<Pad, PAD_SLOTS> pads{};
    bool pads_supported = true;
    bool tilt_known = false;
    Tilt tilt, frame_tilt;
    int orientation = orient::UNKNOWN, frame_orientation = orient::UNKNOWN;
    bool orientation_changed = false;
    int wheel = 0, frame_wheel = 0;
    // The SDL source's bookkeeping, kept here so that reset() forgets it with the rest.
    std::array<int, KEY_CODES> key_counts{};          // keys held per game code (two Shift keys...)
    std::array<std::int64_t, POINTERS> fingers{};     // the finger on each pointer
    std::array<bool, POINTERS> finger_used{};
    Hooks hooks;
};

State& state();

// Connects or disconnects a slot; a disconnect lets go of its buttons and centres its axes.
void set_pad_connected(int slot, bool connected, int button_count, const std::string& description);

}  // namespace input::detail
