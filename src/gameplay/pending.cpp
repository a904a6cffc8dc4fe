#include "gameplay/pending.hpp"

#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

void update_progress_percent() {}
void brainform_gauge_rebuild() {}
void start_intro_level() {}

void end_intro_level(double) {}

void spawn_director_step() {}
void roadside_step() {}
void intro_level_grant_step() {}
void screenshot_mode_step() {}
void intro_level_reports_step() {}
void developer_keys_step() {}
void intro_level_clock_step() {}
void developer_console_reply() {}
