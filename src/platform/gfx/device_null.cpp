// The null backend: every call succeeds and nothing is drawn. Handles are distinct so the
// layer above keeps the same bookkeeping as on the GPU.

#include "platform/gfx/device.hpp"

namespace gfx::detail {

namespace {

// Stands in for a GPU by handing out numbers and ignoring the rest. Textures, targets, buffers and
// programs draw their handles from one shared counter, so no two kinds overlap. No handle is
// recorded, so the destroy and update calls accept anything, and restart leaves the counter
// running.
class NullDevice final : public Device {
public:
    std::uint32_t texture_create(int, int, const std::uint8_t*) override { return next(); }
    void texture_update(std::uint32_t, int, int, int, int, const std::uint8_t*) override {}
    void texture_destroy(std::uint32_t) override {}
    std::uint32_t target_create(std::uint32_t, int, int) override { return next(); }
    void target_destroy(std::uint32_t) override {}
    void target_bind(std::uint32_t, int, int) override {}
    void clear(Vec4, bool) override {}
    // The exception among the calls that report success: there are no pixels, so out is left
    // untouched.
    bool read_pixels(int, int, std::uint8_t*) override { return false; }
    std::uint32_t buffer_create(const VertexFormat&, const std::uint8_t*, std::size_t) override {
        return next();
    }
    void buffer_update(std::uint32_t, const std::uint8_t*, std::size_t) override {}
    void buffer_destroy(std::uint32_t) override {}
    std::uint32_t program_create(const std::string&, const std::string&, std::string&) override {
        return next();
    }
    void program_destroy(std::uint32_t) override {}
    // Anything but -1 means the uniform exists, so every name counts as found.
    int uniform_location(std::uint32_t, const std::string&) override { return 0; }
    void draw(const DrawCall&) override {}
    void draw_stream(const DrawCall&, const void*, std::size_t) override {}
    void invalidate_state() override {}
    bool restart(bool, std::string&) override { return true; }
    void present() override {}
    Size drawable() override { return {}; }
    void* window() override { return nullptr; }
    bool gles() const override { return false; }
    std::string name() const override { return "null"; }

private:
    // Incremented before use, so the first handle is 1 and 0 stays free for failure or the screen.
    std::uint32_t next() { return ++counter_; }
    std::uint32_t counter_ = 0;
};

}  // namespace

std::unique_ptr<Device> make_null_device() { return std::make_unique<NullDevice>(); }

}  // namespace gfx::detail
