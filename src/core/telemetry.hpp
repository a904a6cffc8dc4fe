#pragma once
// Telemetry: the local log, the remote log and the analytics calls. Every call is fire
// and forget: none fails, none returns anything, none may stop the game.

#include <string>

// Appends one timestamped line to "log.txt" and keeps it in global.devLogList.
void log(const std::string& text);
// Posts a plain-text message to the remote log.
void server_log(const std::string& text);
// Analytics events.
void anal_event(const std::string& category, const std::string& action);
void anal_event_ext(const std::string& category, const std::string& action, const std::string& label, double number);
void anal_screen(const std::string& screen);
// Adds to gameplay counter n of global.ANALIZED.
void anal(int n, double amount);
