#pragma once
// The sound list of the assets folder ("sounds.json"; the format is described in audio.hpp).

#include <functional>
#include <string>
#include <vector>

namespace audio::detail {

struct SoundEntry {
    int number = -1;
    std::string name;
    std::string file;  // relative to the assets folder, checked to stay inside it
    bool music = false;
};

// Parses the manifest's text. Bad entries are skipped, each with one log line; a text that
// is not a manifest at all gives one log line and an empty list.
std::vector<SoundEntry> parse_manifest(const std::string& text, const std::function<void(const std::string&)>& log);

}  // namespace audio::detail
