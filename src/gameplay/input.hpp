#pragma once
// The run controller's input: sideways steering from touch, mouse, arrows, gamepad and tilt;
// the forward speed; the one-step gesture flags; the camera roll input; the orientation and
// screen re-layout; the gamepad; the one-time control hints.

struct oController;

// --- step items ---
void steer(oController& c);
void forward_speed(oController& c);
void camera_roll(oController& c);
void orientation_step(oController& c);
void tutorial_requests(oController& c);
void gestures(oController& c);

// --- operations ---
void update_gamepad();
// As the hero: runs both motors and rings the hero's alarm 0 after ticks of real time.
void gamepad_vibration(double left, double right, double ticks);
void set_orientation(double landscape);

// --- the rules, for the step items and their tests ---
// The finger-follow target for a mean pointer x on a screen of half width w.
double finger_target(double a, double w, double pamp);
// The share of the gap to that target the hero closes a tick (at most its top speed).
inline constexpr double FOLLOW_GAIN = 0.2;
struct KeyMotion {
    double hsped, inert;
};
// One step of key-style motion for direction d (-1, 0, 1) with key multiplier k.
KeyMotion key_motion(double hsped, double inert, double x, double d, double pamp, double accel, double maxspd,
                     double k, double T);
struct Gesture {
    bool up = false, down = false, left = false, right = false, quick = false, medium = false;
};
// A release dx, dy pixels and ticks real ticks after its press; ww, hh the GUI size.
// Taps are only for pointer 0: the caller ignores them for pointer 1.
Gesture classify_release(double dx, double dy, double ticks, double ww, double hh);
// The forward speed for a forward-speed value, the slow music envelope and the level.
double forward_speed_value(double fval, double sssmad, double level);
