#pragma once
// An offscreen GL context for the picture tests, with the game's shaders, and the generated
// art beside the build. Each returns why it could not ("" when it could), for a test to skip.

#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"

#include <string>

inline std::string start_offscreen_gl(int width, int height, bool shaders = true) {
    gfx::InitOptions o;
    o.backend = gfx::Backend::gl;
    o.offscreen = true;
    o.width = width;
    o.height = height;
    if (shaders) o.shader_dir = std::string(BRV_SOURCE_DIR) + "/shaders";
    return gfx::init(o) ? std::string() : "no GL context: " + gfx::last_error();
}

inline std::string generated_assets() { return std::string(BRV_BINARY_DIR) + "/assets"; }

// Points the files layer at the generated art and loads its sprites.
inline std::string load_generated_art() {
    const std::string assets = generated_assets();
    io::set_assets_dir(assets);
    return gfx::load_sprite_manifest(assets) ? std::string() : "no generated art in " + assets;
}
