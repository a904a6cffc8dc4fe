#pragma once
// The main loop: fixed 60 Hz logic ticks, presentation, pause when the OS hides the app.

#include <functional>
#include <string>

namespace app {

struct Options {
    std::string title = "Brevonia";
    std::string data_dir;    // empty: the per-user data folder
    std::string assets_dir;  // empty: "assets" beside the binary
};

// One frame of the game: asynchronous events, the logic phases, the draw phases, the end
// of the frame. The desktop loop and the scenario runner both call it.
void run_frame();

// The measured length of the last frame in seconds (what the game clock reads).
double frame_seconds();
void set_frame_seconds(double s);

// Opens the window and runs frames until the window closes. boot runs once the platform
// is up; the game's start scene is entered after it.
int run_desktop(const Options& opt, const std::function<void()>& boot);

}  // namespace app
