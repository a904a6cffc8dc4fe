#pragma once
// The headless scenario runner: runs the game with the null or GL backends, scripted
// input, a fixed frame step of 1/60 s, and writes frames and state.

#include "scenario/script.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

// The largest input script read (--input); a longer one is an error.
constexpr size_t MAX_INPUT_BYTES = 4 * 1024 * 1024;

struct Options {
    std::string data_dir;
    std::string assets_dir;
    long long frames = 0;
    unsigned seed = 1;
    int width = 1080, height = 1920;
    std::string platform = "desktop";
    std::string time;  // "YYYY-MM-DD hh:mm:ss", empty: the real clock
    bool gl = false;
    std::string input_file;
    std::string save_file;  // --save: JSON progress text written as the data folder's save
    std::vector<std::pair<long long, std::string>> shots;
    std::vector<std::pair<long long, std::string>> dumps;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> settings;
};

// Parses the command line (without the program name). On a bad argument returns nothing
// and fills error.
std::optional<Options> parse_args(const std::vector<std::string>& args, std::string& error);

// The state dump: frame, instance counts by kind, registered globals and singleton fields.
nlohmann::json dump_state(long long frame);

// "set NAME VALUE": writes a registered number global, or a field of a singleton kind as
// "Kind.field". Returns false with error filled when the name is unknown.
bool set_value(const std::string& name, double value, std::string& error);

// Runs the runner with command-line arguments (without the program name); returns the
// process exit status.
int run(const std::vector<std::string>& args);
// Sets the game up and registers every script a run can call: the game's and the runner's.
void register_scripts();

}  // namespace scenario
