#pragma once
// The set-up that the save-reading targets share: a temporary data folder of their own and
// the globals of a new launch just before load, built once (a copy is much cheaper than
// building the tables again for every input).
#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_launch {

inline std::string& dir() {
    static std::string d;
    return d;
}

inline void remove_dir() {
    std::error_code ec;
    std::filesystem::remove_all(dir(), ec);
}

// Makes the folder "brv-fuzz-NAME-…" and returns the launch's globals.
inline Globals prepare(const char* name) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("brv-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir() = tmpl;
    std::atexit(remove_dir);
    io::set_data_dir(dir());
    // A phone: the log keeps its lines off the terminal, where the fuzzer reports.
    sys::set_os_type(sys::OsType::ios);
    // The log is written as on a device: every load adds its lines, and the log's own bound
    // keeps the file small.
    reset_globals();
    init_flames();
    init_skins();
    init_upgrades();
    init_mates();
    init_worlds();
    global.myBirthTime = sys::never_time();
    init_secure_data();
    return global;
}

}  // namespace fuzz_launch
