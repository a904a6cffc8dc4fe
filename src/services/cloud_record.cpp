#include "services/cloud_record.hpp"

#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/text/utf8.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/json.hpp"
#include "platform/sys/clock.hpp"

#include <cmath>
#include <cstdlib>

namespace {

// Standard base64 with its padding and nothing else: the decoder alone also takes line
// breaks, blanks and a missing padding, so the text must be what the bytes encode back to.
std::optional<io::Bytes> strict_base64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto bytes = io::base64_decode(text);
    if (!bytes || io::base64_encode(*bytes) != text) return std::nullopt;
    return bytes;
}

// The copy's "time" as the load reads it, without its log line: NaN when it is no valid date.
double copy_time(const nlohmann::json& obj) {
    auto it = obj.find("time");
    if (it == obj.end() || !it->is_string()) return std::nan("");
    const std::string& s = it->get_ref<const std::string&>();
    if (s.empty()) return std::nan("");
    char* end = nullptr;
    const double t = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !sys::date_valid(t)) return std::nan("");
    return t;
}

std::string device_name(const nlohmann::json& obj) {
    auto it = obj.find("deviceName");
    if (it == obj.end() || !it->is_string()) return "Unknown";
    std::vector<char32_t> codes = utf8::decode(it->get_ref<const std::string&>());
    if (codes.size() > CLOUD_DEVICE_NAME_CHARS) codes.resize(CLOUD_DEVICE_NAME_CHARS);
    return utf8::encode(codes);
}

}  // namespace

std::optional<nlohmann::json> read_cloud_record(const std::string& text) {
    if (text.size() > CLOUD_RECORD_MAX_BYTES) return std::nullopt;
    auto map = io::json_parse(text);
    if (!map || !map->is_object()) return std::nullopt;
    return map;
}

std::optional<CloudCopy> read_cloud_copy(const nlohmann::json& record) {
    if (!record.is_object()) return std::nullopt;
    auto data = record.find("data");
    auto size = record.find("size");
    if (data == record.end() || !data->is_string() || size == record.end() || !size->is_number()) return std::nullopt;
    auto bytes = strict_base64(data->get_ref<const std::string&>());
    const double n = size->get<double>();
    if (!bytes || !(n == static_cast<double>(bytes->size()))) return std::nullopt;
    Unpacked u = container_unpack(*bytes);
    if (u.status != Unpacked::ok) return std::nullopt;
    auto obj = io::json_parse(u.text);
    if (!obj || !holds_progress(*obj)) return std::nullopt;
    CloudCopy c;
    c.file = std::move(*bytes);
    c.time = copy_time(*obj);
    c.level = save_number(*obj, "level");
    c.money = save_number(*obj, "money");
    c.donat = save_number(*obj, "donat");
    c.totalTime = save_number(*obj, "totalTime");
    c.deviceName = device_name(*obj);
    return c;
}
