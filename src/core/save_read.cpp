/*
 * Looks up entries in decoded JSON and falls back to the caller's default with a log line when an
 * entry is missing or of another kind. The public readers go through key_or_default or
 * element_or_default, which find the entry and leave the verdict to checked. The default's kind
 * decides what is accepted, so the typed conversions that follow always meet a matching kind. The
 * date functions build on the text reader.
 */
#include "core/save_read.hpp"

#include "core/telemetry.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/sys/clock.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Integers and floating-point numbers share the kind "number", so a stored 5 is accepted for a
// default of 0.5. A JSON null is "undefined" and is refused for a number or text default.
const char* kind_name(const Json& v) {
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
    // The replace handler matters because dump throws on invalid UTF-8 by default, and a log line
    // must not end the read.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool same_kind(const Json& a, const Json& b) { return std::strcmp(kind_name(a), kind_name(b)) == 0; }

// Shared by both readers: where() names the entry in the log line ("key [money]"); it is
// only built for a line. The result is the value found or def.
template <class Where>
const Json& checked(const Json* found, Where where, const Json& def) {
    if (!found) {
        log("Error reading " + where());
        return def;
    }
    if (!same_kind(*found, def)) {
        log("Error reading " + where() + ": Wrong type! It's " + kind_name(*found) + " [" + value_text(*found) +
            "] but " + kind_name(def) + " expected");
        return def;
    }
    return *found;
}

const Json& key_or_default(const Json& map, const std::string& key, const Json& def) {
    auto where = [&] { return "key [" + key + "]"; };
    if (!map.is_object()) {
        log("Error reading " + where() + ": Map doesn't exists");
        return def;
    }
    auto it = map.find(key);
    return checked(it == map.end() ? nullptr : &*it, where, def);
}

const Json& element_or_default(const Json& list, double index, const Json& def) {
    auto where = [&] { return "element [" + number_text(index) + "]"; };
    if (!list.is_array()) {
        log("Error reading " + where() + ": List doesn't exists");
        return def;
    }
    // The range is tested before the cast to size_t. In a list of 3, index 2 is read, while 3, -1
    // and 1.5 count as missing.
    const bool inside = index >= 0 && index < static_cast<double>(list.size()) && index == std::floor(index);
    return checked(inside ? &list[static_cast<size_t>(index)] : nullptr, where, def);
}

}  // namespace

Json read_key(const Json& map, const std::string& key, const Json& def) { return key_or_default(map, key, def); }

Json read_element(const Json& list, double index, const Json& def) { return element_or_default(list, index, def); }

double read_key(const Json& map, const std::string& key, double def) {
    // The result may refer to the temporary default, which lives only until the end of this
    // statement, so the value is copied out here.
    return key_or_default(map, key, Json(def)).get<double>();
}
std::string read_key(const Json& map, const std::string& key, const std::string& def) {
    return key_or_default(map, key, Json(def)).get<std::string>();
}
std::string read_key(const Json& map, const std::string& key, const char* def) { return read_key(map, key, std::string(def)); }

double read_element(const Json& list, double index, double def) {
    return element_or_default(list, index, Json(def)).get<double>();
}
std::string read_element(const Json& list, double index, const std::string& def) {
    return element_or_default(list, index, Json(def)).get<std::string>();
}
std::string read_element(const Json& list, double index, const char* def) { return read_element(list, index, std::string(def)); }

std::string datetime_text(double t) {
    // The largest double has 309 digits before the point; with sign, point, 25 decimals and the
    // terminator that makes 337 characters.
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
    // Empty text must be caught here: strtod would stop at its start, which is also its end, and
    // the check below would accept it as 0.
    if (s == "error" || s.empty()) return def;
    // The whole text must be a number; strtod alone would accept "12abc".
    char* end = nullptr;
    double t = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return def;
    return datetime_valid_default(t, def);
}
