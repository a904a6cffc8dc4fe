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
#include "save_launch.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
Globals g_launch;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_launch = fuzz_launch::prepare("cloud");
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
