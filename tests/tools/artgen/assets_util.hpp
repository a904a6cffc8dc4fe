#pragma once
// Shared helpers of the generator's tests: they read the assets folder that the build
// generated beside the binaries (the same files the game loads) and scan the game's sources.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace artgen_test {

namespace fs = std::filesystem;

inline fs::path assets() { return fs::path(BRV_BINARY_DIR) / "assets"; }

inline std::string read_text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline std::vector<std::uint8_t> read_bytes(const fs::path& p) {
    const std::string s = read_text(p);
    return {s.begin(), s.end()};
}

inline nlohmann::json read_json(const fs::path& p) { return nlohmann::json::parse(read_text(p), nullptr, false); }

// The game's own sources: everything under src/ but the platform layer, which knows nothing
// of the game (its comments hold made-up examples).
inline std::vector<fs::path> game_sources() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(BRV_SOURCE_DIR) / "src")) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        if (e.path().string().find("/src/platform/") != std::string::npos) continue;
        out.push_back(e.path());
    }
    return out;
}

// The first capture group of every match of re in the game's sources, each once.
inline std::set<std::string> scan_sources(const std::regex& re) {
    std::set<std::string> out;
    for (const fs::path& p : game_sources()) {
        const std::string text = read_text(p);
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1].str());
    }
    return out;
}

}  // namespace artgen_test
