#pragma once
// Daily local reminders.

#include <nlohmann/json.hpp>

struct oController;
struct oPersistent;
// A local notification or the answer of the registration for notifications.
void push_event(oPersistent& p, const nlohmann::json& map);
// The reminder re-planning stages of the run controller's step.
void reminders_step(oController& c);
