#pragma once
// Typed reads of decoded JSON, used by every JSON reader of the game (the save, the
// system information, the cloud record, the time server's reply). A missing entry, or
// one whose kind differs from the default's, gives the default and one log line.

#include <nlohmann/json.hpp>

#include <string>

using Json = nlohmann::json;

// The value under key of a decoded object. A default of kind list or map (Json::array(),
// Json::object()) stands for "no list" / "no map": a value of another kind gives it back.
Json read_key(const Json& map, const std::string& key, const Json& def);
double read_key(const Json& map, const std::string& key, double def);
std::string read_key(const Json& map, const std::string& key, const std::string& def);
std::string read_key(const Json& map, const std::string& key, const char* def);

// The same for element index of a decoded list.
Json read_element(const Json& list, double index, const Json& def);
double read_element(const Json& list, double index, double def);
std::string read_element(const Json& list, double index, const std::string& def);
std::string read_element(const Json& list, double index, const char* def);

// 1 when the year, month, day, hour, minute and second of day-count date-time t form a
// valid date and time; otherwise logs "Invalid datetime! " with t and gives 0.
double datetime_valid(double t);
double datetime_valid_default(double t, double def);
// The date-time stored as a number text under key; def when missing, no number or invalid.
double datetime_from_key(const Json& map, const std::string& key, double def);

// t with 25 decimals, the form in which the save stores its write time.
std::string datetime_text(double t);
