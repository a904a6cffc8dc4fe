#include "services/cloud.hpp"

#include "core/globals.hpp"
#include "core/save_read.hpp"
#include "core/telemetry.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "services/oPersistent.hpp"

nlohmann::json cloud_record(const std::string& data, double size) {
    return {
        {"version", 1},
        {"time", datetime_text(sys::date_current_datetime())},
        {"data", data},
        {"size", size},
        {"played", rt::json_number(global.totalTime)},
        {"device", global.deviceName},
        {"soft", rt::json_number(global.SECURE_MONEY)},
        {"hard", rt::json_number(global.SECURE_DONAT)},
        {"level", rt::json_number(global.SECURE_LEVEL)},
    };
}

void cloudsave_send(const std::string& key, const std::string& data, double size) {
    if (sys::os_type() == sys::OsType::desktop) return;
    kits::cloud::put("csfile_" + key, io::json_encode(cloud_record(data, size)));
}

std::string file_bin_return_string(const std::string& file) {
    auto bytes = io::read_file(file);
    if (!bytes) {
        log("Could not load file: " + file);
        return {};
    }
    return io::base64_encode(*bytes);
}

void handle_cloudsync(oPersistent&, const std::string&) {}

void cloud_sync_event(oPersistent&, const nlohmann::json&) {}
