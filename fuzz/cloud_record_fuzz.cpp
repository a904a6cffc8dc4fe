// The reader of a received cloud record: staged or refused, never anything between. A
// forged digest is out of a fuzzer's reach, so the first byte chooses: odd, the rest is the
// record's text as it is; even, the rest is a copy's text, packed into a valid container
// and put in a record with its right size (the copy's JSON and the values made safe).
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/text/utf8.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/json.hpp"
#include "services/cloud_record.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void check_copy(const nlohmann::json& record, const CloudCopy& c) {
    // What is staged is exactly the record's data, and a container that reads back.
    check(io::base64_encode(c.file) == record["data"].get<std::string>());
    check(record["size"].get<double>() == static_cast<double>(c.file.size()));
    Unpacked u = container_unpack(c.file);
    check(u.status == Unpacked::ok);
    auto obj = io::json_parse(u.text);
    check(obj && holds_progress(*obj));
    check(c.level >= 1 && c.level <= 40 && c.level == std::floor(c.level));
    check(std::isfinite(c.money) && std::isfinite(c.donat) && std::isfinite(c.totalTime));
    check(utf8::length(c.deviceName) <= static_cast<int>(CLOUD_DEVICE_NAME_CHARS));
    check(std::isnan(c.time) || std::isfinite(c.time));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text;
    if (data[0] % 2 == 1) {
        text = std::move(rest);
    } else {
        const io::Bytes file = container_pack(rest);
        text = io::json_encode({{"time", "47000.5"}, {"data", io::base64_encode(file)},
                                {"size", static_cast<double>(file.size())}});
    }
    auto record = read_cloud_record(text);
    if (!record) return 0;
    check(text.size() <= CLOUD_RECORD_MAX_BYTES && record->is_object());
    if (auto copy = read_cloud_copy(*record)) check_copy(*record, *copy);
    return 0;
}
