#pragma once
// The developer tools of the run controller: the console's commands and its prompts' replies,
// the hot keys, the screenshot mode with its free camera, the run counters the developer
// overlay averages, and the scripted benchmark timeline.

#include "platform/runtime/async.hpp"

#include <string>

struct oController;

// The prompt captions the menus open.
inline constexpr const char* DEV_CONSOLE_CAPTION = "WQCCJWBLD TMFOCI))3)";
inline constexpr const char* DEV_PASSWORD_CAPTION = "KZAQW OPBT";

// 1 when developer mode is on and the key went down this frame.
double devbutt(double key);
// Runs a typed console command; any other text does nothing.
void dev_command(oController& c, const std::string& text);
// A text-input reply, routed by the prompt's id.
void developer_console_reply(oController& c, const rt::AsyncEvent& ev);
// Step items: the hot keys (last in the step), the screenshot mode, the overlay's counters
// and the benchmark timeline.
void developer_keys_step(oController& c);
void screenshot_mode_step(oController& c);
void developer_counters_step(oController& c);
void dev_benchmark_step(oController& c);
// Starts the benchmark timeline: its first moment runs in the controller's next step.
void dev_benchmark();
// The forward-speed overrides of key Q and the gamepad's right trigger (developer mode).
void developer_forward_speed(const oController& c);
// The highest saved level key L reaches: 50, the last row of the per-level tables.
inline constexpr double DEV_LEVEL_KEY_MAX = 50;
// The narrowest screen the numpad keys leave, in GUI pixels.
inline constexpr double DEV_MIN_WIDTH = 100;
