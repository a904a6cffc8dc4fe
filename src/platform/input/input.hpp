#pragma once
// What the player does, sampled once per logic frame.
//
// Two sources feed one state: the SDL source (sdl_source.hpp: the app passes it every
// SDL_Event) and the scripted source below (the scenario runner and tests). Between frames
// the sources record changes; begin_frame() latches them into the frame's view, which the
// queries read until end_frame(). The app's order per tick:
//   poll events -> input::sdl::handle_event ... ; input::begin_frame(); <tick>; input::end_frame();
// A press and a release that both arrive between two frames show in the next frame as
// pressed and released, with held false, so no tap is lost.
//
// Pointers: two, in window pixels. The mouse is pointer 0 (its left button holds it; its
// position follows the mouse even without a button); touch fingers take pointers 0 and 1 in
// the order they come down (a third finger is ignored).
//
// Keys are the game's key codes (the table in sdl_source.cpp maps SDL's keys onto them):
//   8 Backspace (also the phone's back button), 9 Tab, 13 Enter, 16 Shift, 17 Ctrl, 18 Alt,
//   19 Pause, 27 Escape, 32 Space, 33/34 Page up/down, 35 End, 36 Home,
//   37 left, 38 up, 39 right, 40 down, 45 Insert, 46 Delete, 48-57 digits, 65-90 letters,
//   96-105 numpad 0-9, 106 numpad *, 107 numpad +, 109 numpad -, 110 numpad ., 111 numpad /,
//   112-123 F1-F12.
//
// Gamepads sit in slots 0..PAD_SLOTS-1, the first free slot taken when a pad connects.
// Buttons, numbered as PadButton (the face buttons by position, as on most pads):
//   0 face1 (bottom, "A"), 1 face2 (right, "B"), 2 face3 (left, "X"), 3 face4 (top, "Y"),
//   4 shoulderl, 5 shoulderr, 6 select (back), 7 start, 8 stickl, 9 stickr (stick clicks),
//   10 padu, 11 padd, 12 padl, 13 padr (the d-pad).
// Axes: sticks -1..1 (x positive right, y positive down), triggers 0..1; no dead zone.
//
// Tilt is the device's gravity reading in units of g along its x, y, z axes (about -1..1
// each at rest); (0, 0, 0) where there is no sensor, as on the desktop.

#include <string>
#include <string_view>

namespace input {

// --- the frame ---
void begin_frame();
void end_frame();
// Forgets everything: held inputs, pads, tilt, orientation. For tests; pads that the SDL
// source has open are forgotten but not closed, so reset before input::sdl::init().
void reset();

// --- pointers ---
constexpr int POINTERS = 2;
bool pointer_held(int p);
bool pointer_pressed(int p);   // went down since the last frame
bool pointer_released(int p);  // went up since the last frame
double pointer_x(int p);
double pointer_y(int p);

enum class MouseButton { left, middle, right };
constexpr int MOUSE_BUTTONS = 3;
bool mouse_held(MouseButton b);
bool mouse_pressed(MouseButton b);
bool mouse_released(MouseButton b);
// The wheel's notches this frame: up minus down.
int mouse_wheel();
// Puts the mouse pointer (pointer 0) at a window position, as the frame's position too.
void warp_pointer(double x, double y);

// --- keys ---
namespace key {
constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CTRL = 17, ALT = 18, PAUSE = 19, ESCAPE = 27, SPACE = 32;
constexpr int PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
constexpr int INSERT = 45, DELETE = 46;
constexpr int DIGIT_0 = 48, A = 65;  // DIGIT_0 + n, A + n
constexpr int NUMPAD_0 = 96, NUMPAD_MULTIPLY = 106, NUMPAD_ADD = 107, NUMPAD_SUBTRACT = 109, NUMPAD_DECIMAL = 110,
              NUMPAD_DIVIDE = 111;
constexpr int F1 = 112;  // F1 + n - 1 up to F12 = 123
}  // namespace key
constexpr int KEY_CODES = 256;
bool key_held(int code);
bool key_pressed(int code);
bool key_released(int code);

// --- gamepads ---
enum class PadButton { face1, face2, face3, face4, shoulderl, shoulderr, select, start, stickl, stickr, padu, padd, padl, padr };
constexpr int PAD_BUTTONS = 14;
enum class PadAxis { leftx, lefty, rightx, righty, lefttrigger, righttrigger };
constexpr int PAD_AXES = 6;
constexpr int PAD_SLOTS = 8;

// The names used in logs and scripts: "face1" ... "padr", "leftx" ... "righttrigger".
const char* pad_button_name(PadButton b);
const char* pad_axis_name(PadAxis a);
bool pad_axis_by_name(std::string_view name, PadAxis& out);

bool pad_supported();
bool pad_connected(int slot);
bool pad_held(int slot, PadButton b);
bool pad_pressed(int slot, PadButton b);
bool pad_released(int slot, PadButton b);
double pad_axis(int slot, PadAxis a);
int pad_button_count(int slot);        // buttons of the device itself; 0 when not connected
std::string pad_description(int slot); // the device's name and button mapping; empty when not connected
// Sets both motors (0..1, left the low-frequency one); they run until set to 0.
void pad_vibrate(int slot, double left, double right);
double pad_vibration(int slot, int motor);  // motor 0 left, 1 right

// --- device tilt and orientation ---
struct Tilt {
    double x = 0, y = 0, z = 0;
};
bool tilt_available();
Tilt tilt();

namespace orient {
constexpr int UNKNOWN = -1, PORTRAIT = 0, LANDSCAPE = 1, LANDSCAPE_FLIPPED = 2, PORTRAIT_FLIPPED = 3;
}
int orientation();  // an orient code
bool orientation_changed();  // the orientation differs from the previous frame's

// --- the scripted source: changes that the next begin_frame() latches ---
namespace script {
void press(double x, double y, int p = 0);
void move(double x, double y, int p = 0);
void release(int p = 0);
void key_down(int code);
void key_up(int code);
// A scripted pad event connects the slot when it is not connected yet.
void pad_down(PadButton b, int slot = 0);
void pad_up(PadButton b, int slot = 0);
void axis(PadAxis a, double value, int slot = 0);
void connect_pad(int slot, bool connected);
void set_pad_supported(bool supported);
void tilt(double x, double y, double z);
void orientation(int code);
void wheel(int notches);  // up positive
}  // namespace script

}  // namespace input
