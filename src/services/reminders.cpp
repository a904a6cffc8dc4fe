#include "services/reminders.hpp"

void push_event(oPersistent&, const nlohmann::json&) {}

void reminders_step(oController&) {}
