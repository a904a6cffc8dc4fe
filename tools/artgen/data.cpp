// The data files beside the art: fonts, the character list of the text tables, the
// formation paths and the iOS device-name table.

#include "artgen/data.hpp"

#include "artgen/image.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace artgen {

namespace {

namespace fs = std::filesystem;

// A file that could not be opened leaves the stream failed too, so the one check after writing
// covers both; error is touched only on failure.
bool write_text(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) error = "cannot write " + path.string();
    return static_cast<bool>(f);
}

// The lead byte tells the length and each further byte carries six bits: U+3041 becomes E3 81 81.
// Values above 0x10FFFF are not checked here; all_chars filters them out.
std::string utf8_encode(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

// The set drops duplicates and sorts, so the result runs in code point order and does not depend
// on the order of the sources.
std::string all_chars(const std::vector<std::string>& text_sources) {
    std::set<char32_t> chars;
    // The scripts of the seven languages, whatever the tables hold today.
    const std::pair<char32_t, char32_t> BLOCKS[] = {
        {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x400, 0x45F},  {0x2010, 0x2026},
        {0x3000, 0x303F}, {0x3041, 0x3096}, {0x30A0, 0x30FF}, {0xFF01, 0xFF5E},
    };
    // Both ends of a block are included.
    for (const auto& [lo, hi] : BLOCKS)
        for (char32_t c = lo; c <= hi; ++c) chars.insert(c);
    // Every other character written in the text tables' sources (kanji and the like).
    for (const std::string& file : text_sources) {
        // A source that cannot be opened reads as empty and adds nothing.
        std::ifstream f(file, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        // ASCII is skipped because its printable part is already in from the first block, which
        // keeps line breaks and other control characters of the sources out. U+FEFF, the byte
        // order mark, is no character to draw.
        for (char32_t c : utf8_decode(ss.str()))
            if (c >= 0x80 && c != 0xFEFF && c <= 0x10FFFF) chars.insert(c);
    }
    std::string line;
    for (char32_t c : chars) line += utf8_encode(c);
    return line;
}

std::string paths_json() {
    struct PathDef {
        const char* name;
        bool smooth;
        std::vector<std::array<double, 2>> points;
    };
    // Ground formations (0-3) sweep in from the far road; sky-fall ones (4-6) start closer,
    // where their members beam down.
    const PathDef PATHS[] = {
        {"pathGround0", false, {{-120, 1900}, {-120, 600}}},
        {"pathGround1", true, {{-150, 1900}, {150, 1500}, {-150, 1100}, {100, 700}}},
        {"pathGround2", true, {{-200, 1300}, {0, 1050}, {150, 800}, {150, 500}}},
        {"pathGround3", false, {{0, 1900}, {-140, 1600}, {140, 1300}, {-140, 1000}, {0, 700}}},
        {"pathSky0", true, {{-100, 900}, {-100, 800}, {100, 600}}},
        {"pathSky1", true, {{120, 1000}, {0, 800}, {-120, 600}}},
        {"pathSky2", false, {{0, 1100}, {0, 500}}},
    };
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // A path's number is its position in PATHS, so inserting or moving an entry renumbers the ones
    // after it.
    int n = 0;
    for (const PathDef& p : PATHS) {
        nlohmann::ordered_json pts = nlohmann::ordered_json::array();
        // Each point is written as x, y and a third value that is 100 throughout.
        for (const auto& xy : p.points) pts.push_back({xy[0], xy[1], 100});
        list.push_back({{"number", n++}, {"name", p.name}, {"smooth", p.smooth}, {"closed", false}, {"points", pts}});
    }
    return nlohmann::ordered_json{{"paths", list}}.dump(1) + "\n";
}

std::string ios_platforms() {
    // The JSON library turns a list made only of pairs that start with a string into an object, so
    // this becomes a map from identifier to name. An entry of another shape would turn the whole
    // into an array.
    const nlohmann::ordered_json m = {
        {"iPhone10,3", "iPhone X"},         {"iPhone10,6", "iPhone X"},     {"iPhone11,2", "iPhone XS"},
        {"iPhone11,8", "iPhone XR"},        {"iPhone12,1", "iPhone 11"},    {"iPhone13,2", "iPhone 12"},
        {"iPhone14,5", "iPhone 13"},        {"iPad8,1", "iPad Pro 11"},     {"iPad11,6", "iPad 8"},
        {"x86_64", "Simulator"},
    };
    return m.dump() + "\n";
}

// Absolute paths of a Linux system with the VL Gothic and DejaVu fonts installed; write_data fails
// on the first one that is missing.
std::vector<std::string> game_fonts() {
    return {
        "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
        "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    };
}

// Stops at the first failure with the reason in error; files written before it stay in place.
bool write_data(const DataOptions& opt, const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(dir) / "fonts", ec);
    for (const std::string& font : opt.fonts) {
        const fs::path src(font);
        // Only the file name is kept, so two fonts of the same name from different folders would
        // end as one file, the later. Overwriting lets the tool run again on the same folder.
        fs::copy_file(src, fs::path(dir) / "fonts" / src.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy font " + font + ": " + ec.message();
            return false;
        }
    }
    // The chain stops at the first file that fails, so error names that one.
    return write_text(fs::path(dir) / "all.chars", all_chars(opt.text_sources) + "\n", error) &&
           write_text(fs::path(dir) / "paths.json", paths_json(), error) &&
           write_text(fs::path(dir) / "iosPlatforms", ios_platforms(), error);
}

}  // namespace artgen
