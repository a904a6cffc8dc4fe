#pragma once
// Daily local reminders: seven notifications kept planned, one a day after the last
// planning, each calling the player back to a cleared world's challenge.

#include <nlohmann/json.hpp>

#include <string>

struct oController;
struct oPersistent;

// Starts a re-planning on the phones (restarting one that runs); nothing on the desktop.
void setup_local_push();
// The re-planning stages of the run controller's step: one pending notification of
// elsewhere cancelled per pause, then the new plan.
void reminders_step(oController& c);
// Schedules the reminders, day k under the id k: each replaces its namesake of the last
// plan, so a plan once made is never missing a day.
void setup_new_local_push();
// The body of a reminder for cleared world k, in the current language.
std::string reminder_body(int world);
// The worlds whose tenth level the saved level has passed (none in the intro level).
int cleared_worlds();
// A local notification or the answer of the registration for notifications.
void push_event(oPersistent& p, const nlohmann::json& map);
