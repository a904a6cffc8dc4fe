#pragma once
// What the runner needs of the platform: set it up headless (null or GL backends), feed
// scripted input, run one fixed-step frame and save the presented frame.

#include "scenario/runner.hpp"

namespace scenario::glue {

bool start_platform(const Options& opt, std::string& error);
void start_game();
void apply_input(const Event& ev);
void run_frame();
bool save_frame_png(const std::string& file);
void present();
void stop_platform();

}  // namespace scenario::glue
