#pragma once
// A scratch folder for a test that drives the runner: the data folder, a save or an input
// file written into it, and the frame dumps the runner writes there, read back as JSON.

#include "support/test_folder.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

struct RunDir {
    std::filesystem::path path;

    explicit RunDir(const std::string& area)
        : path(std::filesystem::temp_directory_path() / ("brv-" + area + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~RunDir() { std::filesystem::remove_all(path); }
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;

    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
    nlohmann::json json(const std::string& name) const {
        return nlohmann::json::parse(read_file_text(path / name));
    }
    // The runner's --dump argument that writes frame f to s<f>.json here, and that dump read back.
    std::string dump(int f) const { return std::to_string(f) + ":" + (path / frame_name(f)).string(); }
    nlohmann::json frame(int f) const { return json(frame_name(f)); }

private:
    static std::string frame_name(int f) { return "s" + std::to_string(f) + ".json"; }
};
