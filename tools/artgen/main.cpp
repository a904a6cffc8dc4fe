// artgen OUT_DIR [--source DIR]: writes every asset of the game into OUT_DIR (models, sprite
// pages and manifest, sounds and music with their intensity tracks, fonts and data files).
// DIR is the source tree whose text tables and story scripts give "all.chars" (the tree it
// was built from unless told).
// artgen --names FILE: writes only the header of asset names that the game's code includes.

#include "artgen/data.hpp"
#include "artgen/models.hpp"
#include "artgen/names.hpp"
#include "artgen/sounds.hpp"
#include "artgen/sprites.hpp"

#include <filesystem>
#include <iostream>
#include <string>

#ifndef ARTGEN_SOURCE_DIR
#define ARTGEN_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string out, source = ARTGEN_SOURCE_DIR, names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--source" && i + 1 < argc) source = argv[++i];
        else if (a == "--names" && i + 1 < argc) names = argv[++i];
        else if (out.empty() && !a.empty() && a[0] != '-') out = a;
        else {
            std::cerr << "usage: artgen OUT_DIR [--source DIR] | artgen --names FILE\n";
            return 2;
        }
    }
    if (!names.empty()) {
        std::string error;
        if (!artgen::write_asset_names(names, error)) {
            std::cerr << "artgen: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (out.empty()) {
        std::cerr << "usage: artgen OUT_DIR [--source DIR] | artgen --names FILE\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "artgen: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }

    artgen::DataOptions data;
    data.fonts = artgen::game_fonts();
    for (const auto& e : fs::directory_iterator(fs::path(source) / "src/core/text", ec))
        if (e.path().extension() == ".cpp") data.text_sources.push_back(e.path().string());
    if (data.text_sources.empty()) {
        std::cerr << "artgen: no text tables under " << source << "/src/core/text\n";
        return 1;
    }
    // The story's scripts are drawn in the same fonts: their kanji join the list too.
    for (const auto& e : fs::directory_iterator(fs::path(source) / "src/story", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("scripts_", 0) == 0 && e.path().extension() == ".cpp") data.text_sources.push_back(e.path().string());
    }

    std::string error;
    const bool ok = artgen::write_models(out, error) && artgen::write_sprites(out, error) &&
                    artgen::write_sounds(out, error) && artgen::write_data(data, out, error);
    if (!ok) {
        std::cerr << "artgen: " << error << "\n";
        return 1;
    }
    return 0;
}
