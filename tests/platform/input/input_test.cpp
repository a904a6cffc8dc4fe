/*
 * Drives the input layer from two sources, scripted calls and SDL events, and checks what a game
 * tick would read back. Input sent between ticks is latched by frame(), after which the getters
 * are compared with the expected held, pressed and released states. That state is global, so the
 * fixture resets it around its tests. Only the virtual gamepad test starts SDL and pumps its
 * queue; the other SDL tests hand-build events or query the key mapping directly.
 */
#include "platform/input/input.hpp"
#include "platform/input/sdl_source.hpp"
#include "platform/sys/os.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using input::PadAxis;
using input::PadButton;

// One latched frame: what the game sees during a tick.
void frame() {
    // Closes the tick in progress before opening the next, so input sent since the last call
    // becomes visible to the checks that follow.
    input::end_frame();
    input::begin_frame();
}

// The flags are independent: a quick tap is pressed and released without being held. Tests fill
// them by position, so the field order matters.
struct PointerView {
    bool held, pressed, released;
};

PointerView view(int p) { return {input::pointer_held(p), input::pointer_pressed(p), input::pointer_released(p)}; }

// Reads the pointer once and uses EXPECT, so one run reports every flag that differs. The text in
// when names the step, since a failure is located in this helper and not in the calling test.
void expect_pointer(int p, PointerView want, const char* when) {
    PointerView got = view(p);
    EXPECT_EQ(got.held, want.held) << "pointer " << p << " held, " << when;
    EXPECT_EQ(got.pressed, want.pressed) << "pointer " << p << " pressed, " << when;
    EXPECT_EQ(got.released, want.released) << "pointer " << p << " released, " << when;
}

class InputTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps earlier state out of the test and leaves nothing held for
    // tests outside this fixture.
    void SetUp() override { input::reset(); }
    void TearDown() override { input::reset(); }
};

TEST_F(InputTest, TwoPointersPressHoldReleaseAcrossFrames) {
    const PointerView up{false, false, false}, down{true, true, false}, hold{true, false, false},
        lift{false, false, true};
    input::script::press(100, 200, 0);
    frame();
    expect_pointer(0, down, "frame 1");
    expect_pointer(1, up, "frame 1");
    EXPECT_EQ(input::pointer_x(0), 100);
    EXPECT_EQ(input::pointer_y(0), 200);

    input::script::press(300, 400, 1);
    // Moving a held pointer must not press it again, even in the tick where the other pointer goes
    // down.
    input::script::move(120, 210, 0);
    frame();
    expect_pointer(0, hold, "frame 2");
    expect_pointer(1, down, "frame 2");
    EXPECT_EQ(input::pointer_x(0), 120);
    EXPECT_EQ(input::pointer_x(1), 300);

    input::script::release(0);
    frame();
    expect_pointer(0, lift, "frame 3");
    expect_pointer(1, hold, "frame 3");

    // No new input here: the release lasts for one tick, then pointer 0 is plainly up while
    // pointer 1 stays held.
    frame();
    expect_pointer(0, up, "frame 4");
    expect_pointer(1, hold, "frame 4");

    input::script::release(1);
    frame();
    expect_pointer(1, lift, "frame 5");
    frame();
    expect_pointer(1, up, "frame 6");
    EXPECT_EQ(input::pointer_x(1), 300);  // the last position stays after the release
}

TEST_F(InputTest, TapBetweenTwoFramesIsPressedAndReleasedInOne) {
    // Both calls fall before a single latch. The pointer ends up not held, yet both edges survive,
    // so a tap shorter than a tick is not lost.
    input::script::press(5, 5);
    input::script::release();
    frame();
    expect_pointer(0, {false, true, true}, "tap frame");
    frame();
    expect_pointer(0, {false, false, false}, "after");
    // Out-of-range pointers are ignored.
    input::script::press(1, 1, 2);
    frame();
    EXPECT_FALSE(input::pointer_pressed(2));
}

// Coordinates are fractions of the window, as in SDL touch events. All fingers share one touch
// device, so only the finger id tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputTest, FingersTakeTheFirstFreePointerInWindowPixels) {
    // Unequal sides expose a swap of width and height: 0.5 of 1000 and 0.25 of 2000 both give 500,
    // and 0.1 of 1000 gives 100.
    sys::set_window_size(1000, 2000);
    input::sdl::handle_event(finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
    input::sdl::handle_event(finger(SDL_FINGERDOWN, 22, 0.1f, 0.9f));
    input::sdl::handle_event(finger(SDL_FINGERDOWN, 33, 0.7f, 0.7f));  // a third finger
    frame();
    expect_pointer(0, {true, true, false}, "two fingers down");
    expect_pointer(1, {true, true, false}, "two fingers down");
    EXPECT_NEAR(input::pointer_x(0), 500, 1e-3);
    EXPECT_NEAR(input::pointer_y(0), 500, 1e-3);
    EXPECT_NEAR(input::pointer_x(1), 100, 1e-3);

    // Finger 22 keeps pointer 1 when pointer 0 is freed; pointers are not renumbered. Its x
    // becomes 0.2 * 1000 = 200.
    input::sdl::handle_event(finger(SDL_FINGERUP, 11, 0.5f, 0.3f));
    input::sdl::handle_event(finger(SDL_FINGERMOTION, 22, 0.2f, 0.9f));
    // The third finger found both pointers taken, so its motion to the corner must move neither of
    // them.
    input::sdl::handle_event(finger(SDL_FINGERMOTION, 33, 0.0f, 0.0f));
    frame();
    expect_pointer(0, {false, false, true}, "first finger up");
    expect_pointer(1, {true, false, false}, "first finger up");
    EXPECT_NEAR(input::pointer_x(1), 200, 1e-3);

    // Pointer 0 was freed by finger 11 and goes to the next finger that lands, not to finger 33,
    // which is still down.
    input::sdl::handle_event(finger(SDL_FINGERDOWN, 44, 0.9f, 0.5f));
    frame();
    expect_pointer(0, {true, true, false}, "new finger");
    EXPECT_NEAR(input::pointer_x(0), 900, 1e-3);
    EXPECT_TRUE(input::pointer_held(1));
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Releases never arrive once the app loses focus or goes to the background.
TEST_F(InputTest, LosingFocusLetsGoOfHeldPointersAndKeys) {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // Each pass must end with nothing held, because the second one starts from the state the first
    // one leaves.
    for (const SDL_Event& away : {lost, background}) {
        input::sdl::handle_event(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
        input::sdl::handle_event(key(SDL_KEYDOWN, SDLK_RIGHT));
        frame();
        // No finger-up or key-up is sent; this event alone has to produce the release edges.
        input::sdl::handle_event(away);
        frame();
        expect_pointer(0, {false, false, true}, "focus lost");
        EXPECT_TRUE(input::key_released(input::key::RIGHT));
        frame();
        // The next touch and key work as new ones.
        input::sdl::handle_event(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
        input::sdl::handle_event(key(SDL_KEYDOWN, SDLK_RIGHT));
        frame();
        expect_pointer(0, {true, true, false}, "touch after focus came back");
        // Had finger 7 kept pointer 0, finger 8 would have landed on pointer 1, so this shows the
        // pointer was given back.
        expect_pointer(1, {false, false, false}, "touch after focus came back");
        EXPECT_TRUE(input::key_pressed(input::key::RIGHT));
        input::sdl::handle_event(finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
        input::sdl::handle_event(key(SDL_KEYUP, SDLK_RIGHT));
        frame();
    }
}

TEST_F(InputTest, MouseIsPointerZeroAndFollowsWithoutAButton) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 40;
    e.motion.y = 60;
    input::sdl::handle_event(e);
    frame();
    EXPECT_FALSE(input::pointer_held(0));
    EXPECT_EQ(input::pointer_x(0), 40);

    // SDL_Event is a union, so the motion fields are cleared before the same storage is used as a
    // button event.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 41;
    e.button.y = 61;
    input::sdl::handle_event(e);
    e.button.button = SDL_BUTTON_MIDDLE;
    input::sdl::handle_event(e);
    // Touch that SDL also reports as mouse is ignored here.
    SDL_Event touch_mouse{};
    touch_mouse.type = SDL_MOUSEBUTTONDOWN;
    touch_mouse.button.which = SDL_TOUCH_MOUSEID;
    // No real event uses the right button, so a trace of it could only come from this one.
    touch_mouse.button.button = SDL_BUTTON_RIGHT;
    input::sdl::handle_event(touch_mouse);
    frame();
    expect_pointer(0, {true, true, false}, "left button");
    EXPECT_TRUE(input::mouse_pressed(input::MouseButton::middle));
    EXPECT_FALSE(input::mouse_held(input::MouseButton::right));
    // The touch event carried y 0, so 61 also shows that it did not move the pointer.
    EXPECT_EQ(input::pointer_y(0), 61);
}

TEST_F(InputTest, KeyHeldAcrossFramesWithRepeatsIgnored) {
    input::sdl::handle_event(key(SDL_KEYDOWN, SDLK_LEFT));
    frame();
    EXPECT_TRUE(input::key_pressed(input::key::LEFT));
    // 37 is the code SDLK_LEFT maps to, so the number and the named constant reach the same key.
    EXPECT_TRUE(input::key_held(37));
    for (int i = 0; i < 3; ++i) {
        // A repeat is another key-down without a key-up; it must not raise pressed again.
        input::sdl::handle_event(key(SDL_KEYDOWN, SDLK_LEFT, true));
        frame();
        EXPECT_TRUE(input::key_held(37)) << "frame " << i;
        EXPECT_FALSE(input::key_pressed(37)) << "frame " << i;
        EXPECT_FALSE(input::key_released(37)) << "frame " << i;
    }
    input::sdl::handle_event(key(SDL_KEYUP, SDLK_LEFT));
    frame();
    EXPECT_FALSE(input::key_held(37));
    EXPECT_TRUE(input::key_released(37));

    // Both Shift keys are one game key: it is held until the last of them goes up.
    input::sdl::handle_event(key(SDL_KEYDOWN, SDLK_LSHIFT));
    input::sdl::handle_event(key(SDL_KEYDOWN, SDLK_RSHIFT));
    // The right Shift is still down here, so a single flag cleared by this event would drop the
    // key too early.
    input::sdl::handle_event(key(SDL_KEYUP, SDLK_LSHIFT));
    frame();
    EXPECT_TRUE(input::key_held(input::key::SHIFT));
    input::sdl::handle_event(key(SDL_KEYUP, SDLK_RSHIFT));
    frame();
    EXPECT_TRUE(input::key_released(16));
    EXPECT_FALSE(input::key_held(16));

    // The scripted source drives the same keys.
    input::script::key_down(86);
    frame();
    EXPECT_TRUE(input::key_pressed(86));
    EXPECT_FALSE(input::key_held(300));
}

// SDL's own values cannot be passed through: SDLK_a is 97 but must become 65, while 97 is the code
// for keypad 1. Several SDL keys may share a code, as Return and keypad Enter share 13, and keys
// without a code give -1.
TEST(InputKeys, SdlKeysMapOntoTheGameCodes) {
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_AC_BACK, 8}, {SDLK_TAB, 9},      {SDLK_RETURN, 13},  {SDLK_KP_ENTER, 13},
        {SDLK_LSHIFT, 16},   {SDLK_RCTRL, 17},  {SDLK_LALT, 18},    {SDLK_ESCAPE, 27},  {SDLK_SPACE, 32},
        {SDLK_LEFT, 37},     {SDLK_UP, 38},     {SDLK_RIGHT, 39},   {SDLK_DOWN, 40},    {SDLK_DELETE, 46},
        {SDLK_0, 48},        {SDLK_9, 57},      {SDLK_a, 65},       {SDLK_q, 81},       {SDLK_v, 86},
        {SDLK_z, 90},        {SDLK_KP_0, 96},   {SDLK_KP_1, 97},    {SDLK_KP_9, 105},   {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
        {SDLK_F1, 112},      {SDLK_F5, 116},    {SDLK_F12, 123},    {SDLK_F13, -1},     {SDLK_CAPSLOCK, -1},
    };
    for (const auto& [sym, code] : cases) EXPECT_EQ(input::sdl::game_key(sym), code) << SDL_GetKeyName(sym);
}

TEST_F(InputTest, ScriptedPadConnectsAndClampsAxes) {
    EXPECT_FALSE(input::pad_connected(0));
    // No explicit connect call is needed: scripted pad input makes pad 0 appear at the next latch.
    input::script::pad_down(PadButton::face3);
    input::script::axis(PadAxis::leftx, -2.0);
    input::script::axis(PadAxis::righttrigger, -0.5);
    input::script::axis(PadAxis::lefttrigger, 0.25);
    frame();
    EXPECT_TRUE(input::pad_connected(0));
    EXPECT_TRUE(input::pad_pressed(0, PadButton::face3));
    EXPECT_FALSE(input::pad_held(0, PadButton::face4));
    // Sticks are limited to -1..1 and triggers to 0..1, so -2.0 becomes -1.0 and -0.5 becomes 0.0,
    // while 0.25 passes unchanged.
    EXPECT_EQ(input::pad_axis(0, PadAxis::leftx), -1.0);
    EXPECT_EQ(input::pad_axis(0, PadAxis::righttrigger), 0.0);
    EXPECT_EQ(input::pad_axis(0, PadAxis::lefttrigger), 0.25);

    input::pad_vibrate(0, 1, 0.5);
    EXPECT_EQ(input::pad_vibration(0, 0), 1.0);
    EXPECT_EQ(input::pad_vibration(0, 1), 0.5);
    input::pad_vibrate(3, 1, 1);  // no pad there
    EXPECT_EQ(input::pad_vibration(3, 0), 0.0);

    // face3 was never released and the axes never centred; disconnecting alone must clear them,
    // along with the stored vibration.
    input::script::connect_pad(0, false);
    frame();
    EXPECT_FALSE(input::pad_connected(0));
    EXPECT_FALSE(input::pad_held(0, PadButton::face3));
    EXPECT_EQ(input::pad_axis(0, PadAxis::leftx), 0.0);
    EXPECT_EQ(input::pad_vibration(0, 0), 0.0);

    PadAxis a;
    // The axis comes back through the second argument. ASSERT stops the test on failure, before
    // the uninitialized variable is read.
    ASSERT_TRUE(input::pad_axis_by_name("righttrigger", a));
    EXPECT_EQ(a, PadAxis::righttrigger);
    EXPECT_FALSE(input::pad_axis_by_name("wheel", a));
    EXPECT_STREQ(input::pad_button_name(PadButton::padr), "padr");
}

TEST_F(InputTest, TiltAndOrientationChangeFromTheScript) {
    EXPECT_FALSE(input::tilt_available());
    input::script::tilt(0.4, -0.1, 0.9);
    input::script::orientation(input::orient::LANDSCAPE);
    frame();
    EXPECT_TRUE(input::tilt_available());
    EXPECT_EQ(input::tilt().x, 0.4);
    EXPECT_EQ(input::tilt().z, 0.9);
    EXPECT_EQ(input::orientation(), input::orient::LANDSCAPE);
    EXPECT_TRUE(input::orientation_changed());
    // The change flag lasts one tick, and setting the same orientation again below does not raise
    // it.
    frame();
    EXPECT_FALSE(input::orientation_changed());
    input::script::orientation(input::orient::LANDSCAPE);
    frame();
    EXPECT_FALSE(input::orientation_changed());
    input::script::orientation(input::orient::LANDSCAPE_FLIPPED);
    frame();
    EXPECT_TRUE(input::orientation_changed());
    EXPECT_EQ(input::orientation(), 2);
}

// Pumps SDL's queue into the input layer and latches a frame.
void pump_frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input::sdl::handle_event(e);
    // Latching waits until the queue is empty, so all changes made since the last pump land in the
    // same tick.
    frame();
}

TEST_F(InputTest, VirtualSdlGamepadDeliversButtonsAndAxes) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(input::sdl::init()) << SDL_GetError();
    EXPECT_TRUE(input::pad_supported());
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Attaching only makes SDL announce the device; the pad connects once that event is pumped
    // into the input layer.
    pump_frame();
    ASSERT_TRUE(input::pad_connected(0));
    EXPECT_EQ(input::pad_button_count(0), SDL_CONTROLLER_BUTTON_MAX);
    EXPECT_FALSE(input::pad_description(0).empty());

    // SDL finds a joystick by instance id only while it is open, so this relies on the input layer
    // having opened the pad. The pointer is borrowed and not closed here.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTY, 16384);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pump_frame();
    EXPECT_TRUE(input::pad_pressed(0, PadButton::face1));
    EXPECT_TRUE(input::pad_held(0, PadButton::padl));
    EXPECT_FALSE(input::pad_held(0, PadButton::face2));
    EXPECT_EQ(input::pad_axis(0, PadAxis::leftx), -1.0);
    // 16384 is half of 32768 but slightly more than half of 32767, hence the tolerance; the two
    // ends of the range must come out exact.
    EXPECT_NEAR(input::pad_axis(0, PadAxis::righty), 0.5, 1e-3);
    EXPECT_EQ(input::pad_axis(0, PadAxis::righttrigger), 1.0);

    // One button goes up and another down in the same tick, while the untouched D-pad button stays
    // held without a new press.
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_Y, 1);
    pump_frame();
    EXPECT_TRUE(input::pad_released(0, PadButton::face1));
    EXPECT_TRUE(input::pad_pressed(0, PadButton::face4));
    EXPECT_TRUE(input::pad_held(0, PadButton::padl));
    EXPECT_FALSE(input::pad_pressed(0, PadButton::padl));

    // A virtual pad has no motors; asking for rumble must not fail.
    input::pad_vibrate(0, 1, 1);
    // The requested strength is remembered even though no motor runs.
    EXPECT_EQ(input::pad_vibration(0, 1), 1.0);

    SDL_JoystickDetachVirtual(device);
    pump_frame();
    EXPECT_FALSE(input::pad_connected(0));
    EXPECT_FALSE(input::pad_held(0, PadButton::padl));
    // Teardown reverses the start: the input layer first, then SDL beneath it.
    input::sdl::shutdown();
    SDL_Quit();
}

}  // namespace
