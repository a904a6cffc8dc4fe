/*
 * Turns loosely typed maps from outside into small checked values, leaving it to the caller to act
 * on them. Player details pass through clean_player_name before a name is handed on, and push
 * events are sorted into one kind with one text. Missing or mistyped entries become fallbacks
 * instead of errors.
 */
#include "services/service_maps.hpp"

#include "core/save_read.hpp"
#include "core/text/format.hpp"
#include "core/text/utf8.hpp"

namespace {

// C0 controls, DEL and the C1 controls.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

// The whole name is searched for controls before it is cut, so one at position 70 still rejects
// it.
std::optional<std::string> clean_player_name(std::string_view text) {
    if (!utf8::valid(text)) return std::nullopt;
    std::vector<char32_t> codes = utf8::decode(text);
    for (char32_t c : codes)
        if (is_control(c)) return std::nullopt;
    // The length counts code points, not bytes, so the cut cannot split a multi-byte sequence.
    if (codes.size() > static_cast<size_t>(PLAYER_NAME_MAX)) codes.resize(PLAYER_NAME_MAX);
    return utf8::encode(codes);
}

std::optional<PlayerDetails> read_player_details(const nlohmann::json& map) {
    PlayerDetails d;
    d.id = read_key(map, "playerid", "-1");
    if (d.id == "-1") return std::nullopt;
    // A missing name, or one of another kind, leaves the old name: the services said
    // nothing about it.
    auto it = map.find("name");
    if (it == map.end() || !it->is_string()) {
        read_key(map, "name", "");  // the typed read's log line
        return d;
    }
    // A rejected name ends up empty like a missing one, and the player's id is still returned.
    d.name = clean_player_name(it->get_ref<const std::string&>());
    return d;
}

std::string value_as_text(const nlohmann::json* value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_boolean()) return value->get<bool>() ? "1" : "0";
    if (value->is_number()) return number_text(value->get<double>());
    // The replace handler writes a substitute character for invalid UTF-8, where the default one
    // would throw.
    return value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

PushReport read_push_event(const nlohmann::json& map) {
    auto at = [&](const char* key) -> const nlohmann::json* {
        if (!map.is_object()) return nullptr;
        auto it = map.find(key);
        return it == map.end() ? nullptr : &*it;
    };
    const std::string type = read_key(map, "type", "error");
    // The status comes before the type, so a failed registration is reported as an error. False
    // and the text "0" both match; a missing status reads as "" and goes on to the type.
    if (value_as_text(at("status")) == "0") return {PushReport::Kind::error, value_as_text(at("error"))};
    if (type == "register") return {PushReport::Kind::registered, read_key(map, "reg_id", "error")};
    if (type == "local") return {PushReport::Kind::reminder, read_key(map, "data", "error")};
    return {};  // "remote" and anything else
}
