#pragma once
// Telemetry: the local log, the remote log and the analytics calls. Every call is fire
// and forget: none fails, none returns anything, none may stop the game.

#include <string>

// The build's version text: part of the start-up log line, the player line and the label
// of the error events.
inline constexpr const char* GAME_VERSION = "1.0.58";
// The local log, in the data folder.
inline constexpr const char* LOG_FILE = "log.txt";
// Past this size the log keeps its newest half; the half is written here first.
inline constexpr long long LOG_LIMIT = 4 * 1024 * 1024;
inline constexpr const char* LOG_TRIM_FILE = "log.txt.new";
constexpr size_t DEV_LOG_LINES = 15;

// Appends one timestamped line to "log.txt" and keeps it in global.devLogList. A file that
// cannot be written loses the line; the list still gets it.
void log(const std::string& text);
// Posts a plain-text message to the remote log. Never waits; the reply is not read.
void server_log(const std::string& text);
// One line on the player and the device, placed in remote log messages.
std::string get_player_info();

// Analytics events.
void anal_event(const std::string& category, const std::string& action);
void anal_event_ext(const std::string& category, const std::string& action, const std::string& label, double number);
void anal_screen(const std::string& screen);
// A gameplay counter: kind 0 adds amount to counter n of global.ANALIZED and reports it;
// other kinds do nothing.
void anal(double kind, double counter, double amount);
// Builds global.analTypeString, the counter names by number.
void init_anal();

// Sets up the analytics kits of the platform (iOS and Android; the desktop has none).
void init_analytics_kits();

// A number as the analytics labels write it: whole numbers without a fraction, others
// with up to two decimals.
std::string anal_number(double v);
