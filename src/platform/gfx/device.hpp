#pragma once
// The narrow interface under the drawing layer: what a backend must do. The layer above
// keeps every resource's bytes and all state; a device only mirrors them on the GPU.

#include "platform/gfx/mesh.hpp"
#include "platform/gfx/state.hpp"
#include "platform/gfx/types.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
struct InitOptions;
}

namespace gfx::detail {

struct LightState {
    bool on = false;
    int kind = 0;            // 0 not defined, 1 directional, 2 point
    Vec4 vec{0.0f};          // direction or position; w: range of a point light
    Vec3 colour{0.0f};
};

// Everything a draw depends on except the world matrix, the shader and the texture.
struct RenderState {
    bool blend = true;
    BlendFactor src = BlendFactor::src_alpha;
    BlendFactor dst = BlendFactor::inv_src_alpha;
    bool mask[4] = {true, true, true, true};
    bool depth_test = false;
    bool depth_write = false;
    Cull cull = Cull::none;
    bool alpha_test = false;
    float alpha_ref = 0;
    bool fog = false;
    Vec3 fog_colour{0.0f};
    float fog_start = 0, fog_end = 1;
    bool lighting = false;
    Vec3 ambient{0.0f};
    LightState lights[LIGHT_SLOTS];
    bool linear = true;
    Mat4 view{1.0f}, proj{1.0f};
};

enum class UniformKind { none, floats, matrix, sampler };

struct UniformSlot {
    std::string name;
    int location = -1;
    UniformKind kind = UniformKind::none;
    int count = 0;           // floats used
    float v[16] = {};
    int texture = -1;        // sampler: the layer's texture handle
    std::uint32_t dev_texture = 0;  // filled in just before a draw
    bool flip = false;
};

struct DrawCall {
    const RenderState* state = nullptr;
    std::uint64_t serial = 0;  // changes whenever *state changes
    Mat4 world{1.0f};
    std::uint32_t program = 0;
    std::vector<UniformSlot>* uniforms = nullptr;  // the shader's own, or null
    std::uint32_t texture = 0;
    bool textured = false;
    bool tex_flip = false;
    bool lit = false;        // the format has normals and lighting is on
    Primitive prim = Primitive::triangle_list;
    int count = 0;
    std::uint32_t buffer = 0;
};

class Device {
public:
    virtual ~Device() = default;
    virtual std::uint32_t texture_create(int w, int h, const std::uint8_t* rgba) = 0;
    virtual void texture_update(std::uint32_t tex, int x, int y, int w, int h,
                                const std::uint8_t* rgba) = 0;
    virtual void texture_destroy(std::uint32_t tex) = 0;
    // A framebuffer drawing into tex, with a depth buffer; 0 when incomplete.
    virtual std::uint32_t target_create(std::uint32_t tex, int w, int h) = 0;
    virtual void target_destroy(std::uint32_t fbo) = 0;
    virtual void target_bind(std::uint32_t fbo, int w, int h) = 0;  // 0: the screen
    virtual void clear(Vec4 colour, bool colour_too) = 0;
    // The bound target's pixels, rows bottom first.
    virtual bool read_pixels(int w, int h, std::uint8_t* out) = 0;
    virtual std::uint32_t buffer_create(const VertexFormat& f, const std::uint8_t* data,
                                        std::size_t size) = 0;
    virtual void buffer_update(std::uint32_t buf, const std::uint8_t* data, std::size_t size) = 0;
    virtual void buffer_destroy(std::uint32_t buf) = 0;
    virtual std::uint32_t program_create(const std::string& vs, const std::string& fs,
                                         std::string& log) = 0;
    virtual void program_destroy(std::uint32_t prog) = 0;
    // -1 when the program has no such active uniform.
    virtual int uniform_location(std::uint32_t prog, const std::string& name) = 0;
    virtual void draw(const DrawCall& call) = 0;
    // Vertices of FORMAT_TEXTURE_ONLY streamed for this draw only.
    virtual void draw_stream(const DrawCall& call, const void* data, std::size_t size) = 0;
    // The next draw sets every GPU state again instead of trusting what is cached.
    virtual void invalidate_state() = 0;
    // Drops the device's own objects (and with new_context the GL context too) and makes
    // them again. The layer has already destroyed or forgotten its own objects.
    virtual bool restart(bool new_context, std::string& err) = 0;
    virtual void present() = 0;
    // Waits until every command sent so far has run.
    virtual void finish() {}
    virtual Size drawable() = 0;
    virtual void* window() = 0;
    virtual bool gles() const = 0;
    virtual std::string name() const = 0;
};

std::unique_ptr<Device> make_null_device();
// Null (with err set) when no context can be made.
std::unique_ptr<Device> make_gl_device(const InitOptions& opt, std::string& err);

}  // namespace gfx::detail
