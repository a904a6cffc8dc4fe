/*
 * Accepts a time reply only if it passes a chain of checks, the cheap ones first; the first
 * failure gives nothing.
 */
#include "services/time_reply.hpp"

#include "platform/io/json.hpp"
#include "platform/sys/clock.hpp"

namespace {
// This order is also that of the returned array and of the arguments to date_valid_datetime.
constexpr const char* KEYS[6] = {"year", "month", "day", "hour", "minute", "second"};
}

std::optional<std::array<double, 6>> read_time_reply(double http_status, std::string_view body) {
    // The size is tested before parsing: 4096 bytes pass, 4097 do not.
    if (http_status != 200 || body.size() > TIME_REPLY_MAX_BODY) return std::nullopt;
    auto map = io::json_parse(body);
    if (!map || !map->is_object()) return std::nullopt;
    std::array<double, 6> f{};
    for (size_t i = 0; i < f.size(); ++i) {
        auto it = map->find(KEYS[i]);
        if (it == map->end() || !it->is_number()) return std::nullopt;
        f[i] = it->get<double>();
    }
    if (!sys::date_valid_datetime(f[0], f[1], f[2], f[3], f[4], f[5])) return std::nullopt;
    return f;
}
