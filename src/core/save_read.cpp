#include "core/save_read.hpp"

#include "core/telemetry.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/sys/clock.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string kind_name(const Json& v) {
    if (v.is_number()) return "number";
    if (v.is_string()) return "string";
    if (v.is_array()) return "list";
    if (v.is_object()) return "map";
    if (v.is_boolean()) return "bool";
    return "undefined";
}

std::string number_text(double v) { return rt::value_text(rt::Value(v)); }

std::string value_text(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return number_text(v.get<double>());
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool same_kind(const Json& a, const Json& b) { return kind_name(a) == kind_name(b); }

// Shared by both readers: where names the entry in the log line ("key [money]").
Json checked(const Json* found, const std::string& where, const Json& def) {
    if (!found) {
        log("Error reading " + where);
        return def;
    }
    if (!same_kind(*found, def)) {
        log("Error reading " + where + ": Wrong type! It's " + kind_name(*found) + " [" + value_text(*found) +
            "] but " + kind_name(def) + " expected");
        return def;
    }
    return *found;
}

}  // namespace

Json read_key(const Json& map, const std::string& key, const Json& def) {
    const std::string where = "key [" + key + "]";
    if (!map.is_object()) {
        log("Error reading " + where + ": Map doesn't exists");
        return def;
    }
    auto it = map.find(key);
    return checked(it == map.end() ? nullptr : &*it, where, def);
}

Json read_element(const Json& list, double index, const Json& def) {
    const std::string where = "element [" + number_text(index) + "]";
    if (!list.is_array()) {
        log("Error reading " + where + ": List doesn't exists");
        return def;
    }
    const bool inside = index >= 0 && index < static_cast<double>(list.size()) && index == std::floor(index);
    return checked(inside ? &list[static_cast<size_t>(index)] : nullptr, where, def);
}

double read_key(const Json& map, const std::string& key, double def) { return read_key(map, key, Json(def)).get<double>(); }
std::string read_key(const Json& map, const std::string& key, const std::string& def) {
    return read_key(map, key, Json(def)).get<std::string>();
}
std::string read_key(const Json& map, const std::string& key, const char* def) { return read_key(map, key, std::string(def)); }

double read_element(const Json& list, double index, double def) { return read_element(list, index, Json(def)).get<double>(); }
std::string read_element(const Json& list, double index, const std::string& def) {
    return read_element(list, index, Json(def)).get<std::string>();
}
std::string read_element(const Json& list, double index, const char* def) { return read_element(list, index, std::string(def)); }

std::string datetime_text(double t) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.25f", t);
    return buf;
}

double datetime_valid(double t) {
    using namespace sys;
    if (date_valid_datetime(date_get_year(t), date_get_month(t), date_get_day(t), date_get_hour(t),
                            date_get_minute(t), date_get_second(t)))
        return 1;
    log("Invalid datetime! " + datetime_text(t));
    return 0;
}

double datetime_valid_default(double t, double def) { return datetime_valid(t) != 0 ? t : def; }

double datetime_from_key(const Json& map, const std::string& key, double def) {
    std::string s = read_key(map, key, "error");
    if (s == "error" || s.empty()) return def;
    // The whole text must be a number; strtod alone would accept "12abc".
    char* end = nullptr;
    double t = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return def;
    return datetime_valid_default(t, def);
}
