#include "core/telemetry.hpp"

// Placeholder bodies until the telemetry lands: they accept everything and do nothing.
void log(const std::string&) {}
void server_log(const std::string&) {}
void anal_event(const std::string&, const std::string&) {}
void anal_event_ext(const std::string&, const std::string&, const std::string&, double) {}
void anal_screen(const std::string&) {}
void anal(int, double) {}
