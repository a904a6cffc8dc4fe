#pragma once
// What the game takes from the game services' player details and from the push events:
// plain reads of the kits' maps, without effects, so that any map can be checked alone.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// The longest player name the game keeps, in characters.
inline constexpr int PLAYER_NAME_MAX = 64;

// A name from outside as the game keeps it: valid UTF-8 without control characters, cut to
// PLAYER_NAME_MAX characters; nothing for a text that is not valid or holds a control.
std::optional<std::string> clean_player_name(std::string_view text);

// A player-details map: the player's id and the name to take (absent: the old name stays).
struct PlayerDetails {
    std::string id;
    std::optional<std::string> name;
};
// Nothing when the map names no player: "playerid" "-1", missing or not a text.
std::optional<PlayerDetails> read_player_details(const nlohmann::json& map);

// A push-notification map. `text` is the error, the registration's id or the reminder's
// data, by kind.
struct PushReport {
    enum class Kind { error, registered, reminder, ignored };
    Kind kind = Kind::ignored;
    std::string text;
};
PushReport read_push_event(const nlohmann::json& map);

// A map's value as the platform turns it into text: a text as it is, a number as
// number_text writes it, a truth value as 1 or 0, nothing as "", anything else as JSON.
std::string value_as_text(const nlohmann::json* value);
