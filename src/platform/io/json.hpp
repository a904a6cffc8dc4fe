#pragma once
// JSON for the game's maps and lists. Decoded numbers are all doubles (the game has one
// number type); encoded doubles with a whole value are written without a fraction.
// Neither call throws.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace io {

using Json = nlohmann::json;

// Empty on malformed text (the whole text must be one JSON value: a NUL byte anywhere makes
// it malformed), and on text nested deeper than MAX_JSON_DEPTH.
std::optional<Json> json_parse(std::string_view text);
// Compact text. Invalid UTF-8 in a string is replaced, never an error; empty only for a
// value nested deeper than MAX_JSON_DEPTH.
std::string json_encode(const Json& value);

constexpr int MAX_JSON_DEPTH = 256;

}  // namespace io
