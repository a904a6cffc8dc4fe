// The model loader's source in the running game: files from the assets folder, sprite
// frames and vertex buffers from the drawing layer (which keeps the bytes, so the buffers
// come back after a context loss).

#include "core/models.hpp"

#include "platform/gfx/mesh.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/io/files.hpp"

ModelSource default_model_source() {
    ModelSource s;
    s.read = [](const std::string& name) { return io::read_asset(name); };
    s.frame_count = [](int sprite) { return gfx::sprite_frames(sprite); };
    s.frame = [](int sprite, int frame) -> std::optional<ModelSource::FrameTexture> {
        if (frame < 0 || frame >= gfx::sprite_frames(sprite)) return std::nullopt;
        const int texture = gfx::sprite_texture(sprite, frame);
        if (texture < 0) return std::nullopt;
        const gfx::UvRect r = gfx::sprite_uvs(sprite, frame);
        return ModelSource::FrameTexture{texture, r.left, r.top, r.right, r.bottom};
    };
    s.create_buffer = [](int format, const std::vector<std::uint8_t>& bytes) {
        return gfx::vertex_buffer_create(format, bytes);
    };
    return s;
}
