// The staged cloud copy as the cloud sync leaves it: any bytes as "CLOUDRAP", adopted with
// load(1) over a device that has a save of its own. A forged digest is out of a fuzzer's
// reach, so the first byte chooses: odd, the rest is the file as it is; even, the rest is a
// record text packed into a valid container first. A copy that cannot be used changes none
// of the device's progress.
#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/tables.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string g_dir;
// The globals of a new launch just before load, built once: a copy is much cheaper than
// building the tables again for every input.
Globals g_launch;
void remove_dir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brv-fuzz-cloud-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    g_dir = tmpl;
    std::atexit(remove_dir);
    io::set_data_dir(g_dir);
    sys::set_os_type(sys::OsType::ios);
    // The log cannot be written (a folder holds its name): its lines still reach the
    // developer list, and the files of the save are all the target touches.
    std::filesystem::create_directory(std::filesystem::path(g_dir) / "log.txt");
    reset_globals();
    init_flames();
    init_skins();
    init_upgrades();
    init_mates();
    init_worlds();
    global.myBirthTime = sys::never_time();
    init_secure_data();
    g_launch = global;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    global = g_launch;
    load(0);  // no local save: the fresh start
    global.SECURE_MONEY = 4242;
    global.SECURE_LEVEL = 7;
    const bool raw = data[0] & 1;
    io::Bytes file = raw ? io::Bytes(data + 1, data + size)
                         : container_pack(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    io::write_file(CLOUD_FILE, file);
    if (load(1) == 0 && (global.SECURE_MONEY != 4242 || global.SECURE_LEVEL != 7)) std::abort();
    save_object();
    sys::clear_dialogs();
    kits::clear_events();
    io::delete_file(CLOUD_FILE);
    return 0;
}
