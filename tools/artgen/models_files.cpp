/*
 * Joins the world and actor shapes into one list, writes each mesh in turn, then checks the
 * written paths against the catalogue, so a missing shape is reported only after the files are on
 * disk.
 */
#include "artgen/models.hpp"

#include "core/models_catalogue.hpp"

#include <filesystem>
#include <fstream>
#include <set>

namespace artgen {

const std::vector<ModelFile>& model_files() {
    // Filled on the first call and kept; it holds build functions, so no mesh is made yet.
    static const std::vector<ModelFile> files = [] {
        std::vector<ModelFile> f;
        add_world_models(f);
        add_actor_models(f);
        return f;
    }();
    return files;
}

bool write_models(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::set<std::string> written;
    for (const ModelFile& f : model_files()) {
        const fs::path path = fs::path(dir) / "models" / f.path;
        // Left unread: if the folder cannot be made, the file fails to open and the test of out
        // reports it.
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        const Mesh mesh = f.build();
        // 44 selects the .vxn layout, any other size the 36-byte one.
        const auto bytes = mesh.bytes(models::vertex_size_of(f.path) == 44);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
        written.insert(f.path);
    }
    // The catalogue is the game's list: a file it names that no shape fills is a fault here.
    for (const auto& s : models::SLOT_FILES)
        if (!written.count(s.file)) {
            error = std::string("no shape for the catalogue's ") + s.file;
            return false;
        }
    // The check runs one way: a shape neither list names is still written without error.
    for (const auto& s : models::FRAME_SET_FILES)
        if (!written.count(s.file)) {
            error = std::string("no shape for the catalogue's ") + s.file;
            return false;
        }
    return true;
}

}  // namespace artgen
