// The generated header of asset names.

#include "artgen/names.hpp"

#include "artgen/sounds.hpp"
#include "artgen/sprites.hpp"
#include "core/models_catalogue.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace artgen {

namespace {

// Turns the sound, sprite and model tables into the text of one C++ header and puts it on disk.
// Each table is flattened into a list of name and number pairs, and each list is printed twice: as
// constants in a namespace of its own, then as an array whose entries refer to those constants, so
// the constants have to come first. The whole text is built in memory, which lets the writer
// compare it with the file before opening that file for output.
struct Named {
    std::string name;
    int number;
};

std::vector<Named> sound_names() {
    std::vector<Named> out;
    for (const SoundDef& d : sound_table()) out.push_back({d.name, d.number});
    return out;
}

std::vector<Named> sprite_names() {
    std::vector<Named> out;
    for (const SpriteDef& d : sprite_table()) out.push_back({d.name, d.number});
    return out;
}

// Slot order; a frame set's slot is named once however many buffers it holds.
std::vector<Named> model_names() {
    // Keyed by slot, so the list comes out in ascending order with one name per slot. A later
    // assignment replaces an earlier one: frame sets win over single files, and the terrain over
    // both.
    std::map<int, std::string> by_slot;
    for (const models::SlotFile& f : models::SLOT_FILES) by_slot[f.slot] = f.name;
    for (const models::FrameSetFile& f : models::FRAME_SET_FILES) by_slot[f.slot] = f.name;
    by_slot[models::TERRAIN_SLOT] = models::TERRAIN_NAME;
    std::vector<Named> out;
    for (const auto& [slot, name] : by_slot) out.push_back({name, slot});
    return out;
}

void constants(std::ostringstream& o, const char* ns, const std::vector<Named>& list) {
    o << "namespace " << ns << " {\n";
    // The name is printed bare as an identifier, so it must be a valid one and unique within its
    // list, or the header does not compile.
    for (const Named& n : list) o << "inline constexpr int " << n.name << " = " << n.number << ";\n";
    o << "}  // namespace " << ns << "\n\n";
}

void entries(std::ostringstream& o, const char* array, const char* ns, const std::vector<Named>& list) {
    o << "inline constexpr Entry " << array << "[] = {\n";
    for (const Named& n : list) o << "    {\"" << n.name << "\", " << ns << "::" << n.name << "},\n";
    o << "};\n";
}

}  // namespace

std::string asset_names_header() {
    const auto sounds = sound_names(), sprites = sprite_names(), models = model_names();
    std::ostringstream o;
    o << "#pragma once\n"
         "// The game's assets by name: sounds (snd::), sprites (spr::) and model slots (mdl::), each\n"
         "// constant the asset's number. Written by artgen from its tables at build time; change the\n"
         "// tables, not this file.\n\n";
    constants(o, "snd", sounds);
    constants(o, "spr", sprites);
    constants(o, "mdl", models);
    o << "namespace asset_names {\n\n"
         "struct Entry {\n"
         "    const char* name;\n"
         "    int number;\n"
         "};\n\n";
    entries(o, "SOUNDS", "snd", sounds);
    entries(o, "SPRITES", "spr", sprites);
    entries(o, "MODELS", "mdl", models);
    o << "\n}  // namespace asset_names\n";
    return o.str();
}

bool write_asset_names(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const std::string text = asset_names_header();
    {
        // Binary here and in the output below, so the comparison is byte for byte. The block
        // closes the file before it is reopened for writing.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return true;
    }
    // With ec, a directory that cannot be created does not throw; the failure shows when the file
    // is opened.
    std::error_code ec;
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace artgen
