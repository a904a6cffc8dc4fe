#pragma once
// A model source with files, sprites and vertex buffers in memory, and a data folder of its
// own for the log, so the loader can be checked without art or a GPU.

#include "core/globals.hpp"
#include "core/models.hpp"
#include "platform/gfx/mesh.hpp"
#include "platform/io/files.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct FakeBuffer {
    int format;
    Bytes bytes;
};

// One vertex of either model format: position, normal, uv, then colour (36) or a vector (44).
struct Vertex {
    float x = 0, y = 0, z = 0, nx = 0, ny = 0, nz = 1, u = 0, v = 0;
    float extra[3] = {7, 8, 9};  // the colour bytes of a 36-byte vertex, the vector of a 44-byte one
};

inline void append_vertex(Bytes& out, const Vertex& p, int size) {
    const float head[8] = {p.x, p.y, p.z, p.nx, p.ny, p.nz, p.u, p.v};
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(size));
    std::memcpy(out.data() + at, head, sizeof head);
    if (size == 44) {
        std::memcpy(out.data() + at + 32, p.extra, 12);
    } else {
        const std::uint8_t rgba[4] = {255, 128, 64, 255};
        std::memcpy(out.data() + at + 32, rgba, 4);
    }
}

inline Bytes vertices(const std::vector<Vertex>& vs, int size) {
    Bytes out;
    for (const Vertex& v : vs) append_vertex(out, v, size);
    return out;
}

inline float float_at(const Bytes& b, size_t at) {
    float f;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("brv_models_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        io::set_data_dir(dir_.string());
        reset_globals();
        install();
    }
    void TearDown() override {
        set_model_source({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Sets the loader's source to this fixture's files, sprites and buffers.
    void install() {
        ModelSource s;
        s.read = [this](const std::string& name) -> std::optional<Bytes> {
            reads.push_back(name);
            if (any_file) return any_file(name);
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        s.frame_count = [this](int sprite) {
            auto it = frame_counts.find(sprite);
            return it == frame_counts.end() ? default_frames : it->second;
        };
        s.frame = [this](int sprite, int frame) -> std::optional<ModelSource::FrameTexture> {
            auto it = frame_counts.find(sprite);
            const int n = it == frame_counts.end() ? default_frames : it->second;
            if (frame < 0 || frame >= n) return std::nullopt;
            return frame_rect(sprite, frame);
        };
        s.create_buffer = [this](int format, const Bytes& bytes) {
            buffers.push_back({format, bytes});
            return static_cast<int>(buffers.size()) + 99;  // handles that are not slot numbers
        };
        set_model_source(std::move(s));
    }

    // The frames' rectangles tell sprite and frame apart: left = sprite / 1000, top =
    // frame / 100; the page is sprite * 100 + frame.
    static ModelSource::FrameTexture frame_rect(int sprite, int frame) {
        const float left = sprite / 1000.0f, top = frame / 100.0f;
        return {sprite * 100 + frame, left, top, left + 0.0005f, top + 0.005f};
    }
    static int page(int sprite, int frame) { return sprite * 100 + frame; }

    const FakeBuffer* buffer(int handle) const {
        const int i = handle - 100;
        return i >= 0 && i < static_cast<int>(buffers.size()) ? &buffers[static_cast<size_t>(i)] : nullptr;
    }

    std::vector<std::string> log_lines() const {
        std::ifstream f(dir_ / "log.txt");
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
    int log_count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : log_lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    std::map<std::string, Bytes> files;                     // by the name the loader asks for
    std::function<std::optional<Bytes>(const std::string&)> any_file;  // replaces files when set
    std::map<int, int> frame_counts;                        // sprites with other counts
    int default_frames = 0;
    std::vector<std::string> reads;
    std::vector<FakeBuffer> buffers;
    std::filesystem::path dir_;
};
