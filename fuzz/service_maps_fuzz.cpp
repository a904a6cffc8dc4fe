// The readers of the game services' player details and of the push events. The first byte
// chooses: 0 a details map and 1 a push map, each as the JSON text of the rest; 2 a details
// map whose "playerid" and "name" are the raw bytes of the rest, split at its first zero byte
// (names that no JSON text can carry); 3 a push error whose "error" is a list holding the raw
// bytes. A name taken is always valid UTF-8 without controls and at most 64 characters.
#include "core/text/utf8.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/sys/os.hpp"
#include "services/service_maps.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_dir;
void remove_dir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}

void check_details(const nlohmann::json& map) {
    auto d = read_player_details(map);
    if (!d) return;
    if (d->id == "-1") std::abort();
    if (!d->name) return;
    const std::string& name = *d->name;
    if (!utf8::valid(name) || utf8::length(name) > PLAYER_NAME_MAX) std::abort();
    if (clean_player_name(name) != name) std::abort();  // no control is left in it
}

void check_push(const nlohmann::json& map) {
    const PushReport r = read_push_event(map);
    const nlohmann::json* status = map.is_object() && map.contains("status") ? &map["status"] : nullptr;
    if ((r.kind == PushReport::Kind::error) != (value_as_text(status) == "0")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brv-fuzz-maps-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    g_dir = tmpl;
    std::atexit(remove_dir);
    io::set_data_dir(g_dir);
    // A phone: the log keeps its lines off the terminal, where the fuzzer reports.
    sys::set_os_type(sys::OsType::ios);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
    case 1: {
        auto map = io::json_parse(rest);
        if (!map) break;
        if (data[0] % 4 == 0) check_details(*map);
        else check_push(*map);
        break;
    }
    case 2: {
        const size_t cut = rest.find('\0');
        nlohmann::json map = {{"id", 1002}, {"playerid", rest.substr(0, cut)}};
        if (cut != std::string::npos) map["name"] = rest.substr(cut + 1);
        check_details(map);
        break;
    }
    default:
        check_push({{"type", "local"}, {"status", 0}, {"error", nlohmann::json::array({rest})}});
        break;
    }
    io::delete_file("log.txt");
    return 0;
}
