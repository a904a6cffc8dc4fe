#pragma once
// The main loop: fixed 60 Hz logic ticks, presentation, pause when the OS hides the app.
//
// Two entry points share one frame: the desktop loop (a window, OpenAL, SDL input) and the
// scenario runner (null or offscreen GL drawing, simulated sound, scripted input, a fixed
// step). Both start the platform with start_platform() and call run_frame() once per tick.

#include <functional>
#include <string>

namespace app {

constexpr double TICK_SECONDS = 1.0 / 60.0;
// What a second game on the same data folder shows before it quits.
inline constexpr const char* ALREADY_RUNNING = "The game is already running";

struct Options {
    std::string title = "Brevonia";
    std::string data_dir;    // empty: the per-user data folder
    std::string assets_dir;  // empty: "assets" beside the binary
    bool gl = true;          // false: the null drawing backend (headless logic runs)
    bool offscreen = false;  // no visible window (runner screenshots, tests)
    bool real_audio = true;  // false: the simulated sound backend
    bool sdl_input = true;   // false: only the scripted input source
    int width = 550;         // first window size; start-up moves and sizes it
    int height = 980;
};

// Brings up files, drawing, sound and input. False (with a reason in error) when drawing
// cannot start; a missing sound device only logs a line.
bool start_platform(const Options& opt, std::string& error);
void stop_platform();

// One frame of the game: input latched, asynchronous events, the logic phases, the draw
// phases into the drawing layer's frame, the end of the frame, sound updated. present()
// is left to the caller so a screenshot can be taken first.
void run_frame();
void present();
// The next present() leaves the screen as it is shown (for a frame that draws nothing on
// screen, such as the first eye of a VR pair). Applies once.
void hold_next_present();

// The measured length of the last frame in seconds (what the game clock reads).
double frame_seconds();
void set_frame_seconds(double s);
// The logic step rate, 60 or 120 steps a second; setting it also makes the frame length
// 1 / rate. Both loops step at this rate.
double step_rate();
void set_step_rate(double rate);

// What the desktop loop does with the real time that passed since the last tick: the
// number of fixed ticks to run now. The accumulator is clamped so that a long stall (a
// breakpoint, a dragged window) runs at most max_ticks and then drops the rest.
struct TickClock {
    double accumulator = 0;
    int max_ticks = 4;
    int advance(double elapsed_seconds, double tick_seconds = TICK_SECONDS);
};

// Opens the window and runs frames until the window closes. boot runs once the platform
// is up; the game's start scene is entered after it.
int run_desktop(const Options& opt, const std::function<void()>& boot);

}  // namespace app
