#include "platform/io/json.hpp"

#include <cmath>

namespace io {

namespace {

// Texts come from outside (servers, cloud copies, files): bound the nesting before
// handing them to code that recurses over them.
bool nesting_within(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}

void integers_to_doubles(Json& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) j = j.get<double>();
    else if (j.is_structured())
        for (auto& child : j) integers_to_doubles(child);
}

constexpr double EXACT_LIMIT = 9007199254740992.0;  // 2^53: every whole double below is exact

Json whole_doubles_to_integers(const Json& j) {
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < EXACT_LIMIT)
            return Json(static_cast<std::int64_t>(d));
        return j;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (const auto& child : j) out.push_back(whole_doubles_to_integers(child));
        return out;
    }
    if (j.is_object()) {
        Json out = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = whole_doubles_to_integers(it.value());
        return out;
    }
    return j;
}

// Stops descending at the limit, so even a pathological value cannot exhaust the stack here.
bool deeper_than(const Json& j, int limit) {
    if (!j.is_structured()) return false;
    if (limit <= 0) return true;
    for (const auto& child : j)
        if (deeper_than(child, limit - 1)) return true;
    return false;
}

}  // namespace

std::optional<Json> json_parse(std::string_view text) {
    // The parser takes a NUL byte for the end of the text, so "{}\0junk" would pass as "{}".
    // A NUL is never valid JSON (not even inside a string), so such a text is malformed.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (!nesting_within(text, MAX_JSON_DEPTH)) return std::nullopt;
    try {
        Json j = Json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        integers_to_doubles(j);
        return j;
    } catch (...) {
        return std::nullopt;
    }
}

std::string json_encode(const Json& value) {
    try {
        if (deeper_than(value, MAX_JSON_DEPTH)) return {};
        return whole_doubles_to_integers(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

}  // namespace io
