#pragma once
// Loading of the 3D model files into the model slots, the per-frame model sets, the
// side-terrain grid, the per-model light table and the music-intensity tracks.
//
// Model files are headerless runs of vertices, three to a triangle: ".vxn" files hold
// 44-byte vertices (global.normalFormat), every other name 36-byte ones (global.commonFormat).
// A textured slot has its texture coordinates rewritten onto its sprite frame's rectangle of
// the texture page, so it draws with the page alone.
//
// Faults are logged and never stop the start-up: a missing file leaves its slot empty (-1,
// drawn as nothing); a file whose size is not a whole number of triangles is cut to whole
// triangles; a sprite frame that does not exist leaves the slot untextured.

#include "core/globals/models.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the loader reads files and textures and where it makes vertex buffers. The default
// reads the assets folder and uses the drawing layer; tests put fakes in its place.
struct ModelSource {
    struct FrameTexture {
        int texture = -1;  // texture page
        float left = 0, top = 0, right = 1, bottom = 1;  // the frame's rectangle on it, 0..1
    };
    // An asset file by name ("models/pine.vxb", "track0.madness"); empty when missing.
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)> read;
    std::function<int(int sprite)> frame_count;  // 0 for an unknown sprite
    std::function<std::optional<FrameTexture>(int sprite, int frame)> frame;
    // A static vertex buffer of whole vertices in format; -1 when it cannot be made.
    std::function<int(int format, const std::vector<std::uint8_t>& bytes)> create_buffer;
};

// The source of the running game (assets folder and drawing layer); register_models
// installs it.
ModelSource default_model_source();
// The source init_models and init_madness use. An empty source reads nothing.
void set_model_source(ModelSource source);
const ModelSource& model_source();

// Defines the formats, loads every slot, builds the per-frame sets, the side-terrain grid and
// the light table, and logs "Models loaded at " + the running timer in microseconds.
void init_models();
// Loads one model file (relative to the assets' "models" folder) into global.MODEL[slot],
// untextured or onto a sprite frame.
void init_model(int slot, const std::string& file);
void init_model(int slot, const std::string& file, int sprite, int frame);
// global.amad[n] = the bytes of "track<n>.madness" for n = 0, 1, ... up to the first missing.
void init_madness();

// The side-terrain grid's vertices (24 bytes each: position, normal), 900 of them.
std::vector<std::uint8_t> build_side_terrain();
