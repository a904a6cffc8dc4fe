// The runner's input script over the whole game: the parser, the call check against the
// declared arguments of every registered script, and the calls that pass it, run in a
// live game. The first byte chooses: odd, the rest is an input script as the runner reads
// it; even, the next byte picks a script of the registry and the rest gives its arguments,
// eight bytes a number (inside or outside the declared ranges, NaN and infinities too).
#include "scenario/platform_glue.hpp"
#include "scenario/runner.hpp"
#include "scenario/script.hpp"

#include "platform/io/files.hpp"
#include "platform/sys/os.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string g_dir;
std::vector<std::string> g_names;
int g_inputs = 0;

void remove_dir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}

// A fresh game in the fuzzer's data folder: what the calls of many inputs built up is gone.
// The runtime forgets its kinds when it stops, so the game is set up again each time.
void start_game() {
    scenario::register_scripts();
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    scenario::Options opt;
    opt.data_dir = g_dir;
    opt.platform = "ios";  // the log keeps its lines off the terminal, where the fuzzer reports
    std::string error;
    if (!scenario::glue::start_platform(opt, error)) std::abort();
    scenario::glue::start_game();
    scenario::glue::run_frame();
}

void run(scenario::Event& ev) {
    if (!scenario::check_call(ev).empty()) return;
    bool ok = false;
    scenario::run_call(ev, ok);
    if (!ok) std::abort();  // a call that passed the check runs
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brv-fuzz-script-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    g_dir = tmpl;
    std::atexit(remove_dir);
    start_game();
    g_names = rt::registry().script_names();
    // The autopilot plays for whole minutes: not within a fuzzer's input.
    std::erase(g_names, std::string("autopilot"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    if (++g_inputs % 256 == 0) {
        scenario::glue::stop_platform();
        start_game();
    }
    if (data[0] & 1) {
        const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
        scenario::ParseError err;
        auto events = scenario::parse_script(text, err);
        if (!events) {
            // An error message never carries a raw control byte.
            for (unsigned char c : err.message)
                if (c < 0x20 || c == 0x7f) std::abort();
            return 0;
        }
        for (scenario::Event& ev : *events)
            if (ev.verb == scenario::Verb::call && ev.name != "autopilot") run(ev);
    } else {
        scenario::Event ev;
        ev.verb = scenario::Verb::call;
        ev.name = g_names[data[1] % g_names.size()];
        for (size_t at = 2; at < size; at += 8) {
            if (size - at < 8) {
                ev.args.push_back(std::string(reinterpret_cast<const char*>(data) + at, size - at));
                break;
            }
            double v;
            std::memcpy(&v, data + at, 8);
            ev.args.push_back(v);
        }
        run(ev);
    }
    scenario::glue::run_frame();
    return 0;
}
