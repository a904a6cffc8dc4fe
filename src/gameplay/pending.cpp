#include "gameplay/pending.hpp"

#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

void update_progress_percent() {}
void brainform_gauge_rebuild() {}

void spawn_director_step() {}
void roadside_step() {}
void screenshot_mode_step() {}
void developer_keys_step() {}
void developer_console_reply() {}
