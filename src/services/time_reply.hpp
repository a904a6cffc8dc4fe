#pragma once
// The reader of the time server's reply. Kept apart from the rest of the trusted time so
// that it can be fuzzed alone.

#include <array>
#include <optional>
#include <string_view>

// The largest reply body that is read as a time.
constexpr size_t TIME_REPLY_MAX_BODY = 4 * 1024;

// The six fields year, month, day, hour, minute, second of a time reply, or nothing. A
// reply carries a time only with HTTP status 200 and a body of at most TIME_REPLY_MAX_BODY
// bytes that is one JSON object whose "year", "month", "day", "hour", "minute" and "second"
// are all numbers forming a valid date and time.
std::optional<std::array<double, 6>> read_time_reply(double http_status, std::string_view body);
