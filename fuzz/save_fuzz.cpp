// The save as a device holds it: the container decode, then load(0) on the bytes as
// "WAKEUP" in a temporary data folder of its own. A forged digest is out of a fuzzer's
// reach, so the first byte chooses: odd, the rest is the file as it is (damaged
// containers); even, the rest is a record text packed into a valid container first (the
// JSON and the field rules of the load).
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
    g_launch = fuzz_launch::prepare("save");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    global = g_launch;
    const bool raw = data[0] & 1;
    io::Bytes file = raw ? io::Bytes(data + 1, data + size)
                         : container_pack(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    io::write_file(SAVE_FILE, file);
    load(0);
    // A loaded record is written back as the game would.
    save_object();
    sys::clear_dialogs();
    kits::clear_events();
    io::delete_file(REFUSED_SAVE_FILE);
    return 0;
}
