#pragma once
// The start-up sequence (init), the screen set-up, the two scenes and the graphics level.

#include "platform/sys/os.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace rt {
class Runtime;
}

constexpr int SCENE_INIT = 0;  // room_init: runs init, then creates oPersistent
constexpr int SCENE_GAME = 1;  // room_game: creates the splash

constexpr int QUALITY_LOW = 0;
constexpr int QUALITY_HIGH = 3;

// Brings the game from launch to the change to the game scene, in a fixed order of steps:
// later steps read what earlier ones built. Runs once per launch.
void init();

// The screen metrics from the display: the frame's size and orientation, whether the
// screen is tall, and on the desktop the window's place.
struct ScreenMetrics {
    double w = 0, h = 0;
    int orientation = 0;  // 0 portrait, 1 landscape
    int monobrov = 0;
    bool window = false;  // the desktop sizes and places a window
    double window_x = 0, window_y = 0;
};
// The rule of init_resolution. landscape: the display's orientation (phones only).
ScreenMetrics screen_metrics(bool desktop, double display_w, double display_h, bool landscape);
// Sets global.w, global.h, SCREEN_ORIENTATION and monobrov, the desktop window and the size
// of the frame.
void init_resolution();

// Switches the graphics level (0 or 3) and what hangs on it: the floor render targets and
// the obstacle materials of worlds 1 to 3.
void set_quality(double q);

// The device name of the log lines, analytics labels and cloud record. ios_platforms: the
// first line of the asset "iosPlatforms" (a JSON map from platform identifier to name).
std::string device_name_for(sys::OsType os, const nlohmann::json& info, const std::optional<std::string>& ios_platforms);

// The start-up and game scenes.
void define_startup_scenes(rt::Runtime& r);
