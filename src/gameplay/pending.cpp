#include "gameplay/pending.hpp"

void choose_abilities() {}
void brainform_gauge_rebuild() {}
void start_intro_level() {}

void end_intro_level(double) {}

void adrenaline_look_step() {}
void warp_step() {}
void intro_level_grant_step() {}
void screenshot_mode_step() {}
void intro_level_reports_step() {}
void developer_keys_step() {}
void slow_motion_draw_begin() {}
void intro_level_clock_step() {}
void developer_console_reply() {}
