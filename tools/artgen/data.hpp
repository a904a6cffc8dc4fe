#pragma once
// The data files beside the art: fonts, "all.chars", "paths.json" and "iosPlatforms".

#include <string>
#include <vector>

namespace artgen {

struct DataOptions {
    std::vector<std::string> fonts;         // TTF files copied into fonts/
    std::vector<std::string> text_sources;  // source files of the text tables and story scripts, for all.chars
};

// One line: every character the text tables may show (the scripts of the seven languages
// and whatever else the sources hold), each once, in code point order.
std::string all_chars(const std::vector<std::string>& text_sources);
std::string paths_json();
std::string ios_platforms();

// The TTF files the game's fonts load (from the Debian font packages).
std::vector<std::string> game_fonts();

bool write_data(const DataOptions& opt, const std::string& dir, std::string& error);

}  // namespace artgen
