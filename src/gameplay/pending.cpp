#include "gameplay/pending.hpp"

#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

void screenshot_mode_step() {}
void developer_keys_step() {}
void developer_console_reply() {}
