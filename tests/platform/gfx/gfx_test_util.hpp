#pragma once
// Fixtures for the drawing layer's tests: a null-backend fixture, a GL fixture on an
// offscreen context (desktop GL and GLES), a small canvas surface to read pixels from, and
// temporary asset folders with hand-made texture pages.

#include "platform/gfx/gfx.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gfxtest {

inline std::string shader_dir() { return std::string(BRV_SOURCE_DIR) + "/shaders"; }

inline gfx::InitOptions options(gfx::Backend b, gfx::ContextApi api = gfx::ContextApi::any) {
    gfx::InitOptions o;
    o.backend = b;
    o.api = api;
    o.offscreen = true;
    o.vsync = false;
    o.width = 64;
    o.height = 64;
    o.shader_dir = shader_dir();
    return o;
}

class NullTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gfx::init(options(gfx::Backend::null))) << gfx::last_error(); }
    void TearDown() override { gfx::shutdown(); }
};

inline const char* api_name(gfx::ContextApi a) {
    return a == gfx::ContextApi::gles30 ? "GLES30" : a == gfx::ContextApi::gl33 ? "GL33" : "Any";
}

// Skips only when no GL context of any kind can be made on this machine; a context of the
// asked kind failing where another works is a failure.
class GlTest : public ::testing::TestWithParam<gfx::ContextApi> {
protected:
    void SetUp() override {
        if (gfx::init(options(gfx::Backend::gl, GetParam()))) return;
        std::string why = gfx::last_error();
        if (!gfx::init(options(gfx::Backend::gl, gfx::ContextApi::any)))
            GTEST_SKIP() << "no GL context can be made: " << why;
        gfx::shutdown();
        FAIL() << api_name(GetParam()) << " context failed where another works: " << why;
    }
    void TearDown() override { gfx::shutdown(); }
};

#define GFX_GL_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Contexts, Suite, \
                             ::testing::Values(gfx::ContextApi::gl33, gfx::ContextApi::gles30), \
                             [](const auto& info) { return std::string(gfxtest::api_name(info.param)); })

// A small surface as the current target, cleared to a colour.
class Canvas {
public:
    explicit Canvas(int size = 16, int colour = gfx::BLACK, double alpha = 1) : size_(size) {
        id_ = gfx::surface_create(size, size);
        gfx::surface_set_target(id_);
        gfx::clear(colour, alpha);
    }
    ~Canvas() {
        gfx::surface_reset_target();
        gfx::surface_free(id_);
    }
    gfx::Pixel at(int x, int y) {
        gfx::flush();
        if (pixels_.empty() || dirty_) pixels_ = gfx::surface_read_pixels(id_);
        dirty_ = false;
        const std::uint8_t* p = &pixels_[(size_t(y) * size_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Reads again after more drawing.
    void redraw() { dirty_ = true; }
    int id() const { return id_; }
    int size() const { return size_; }

private:
    int id_ = -1, size_ = 0;
    bool dirty_ = true;
    gfx::Bytes pixels_;
};

inline testing::AssertionResult near(const gfx::Pixel& p, int r, int g, int b, int tol = 2) {
    if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ", " << p.a
                                       << ") expected (" << r << ", " << g << ", " << b << ")";
}

// A folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/gfxtestXXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A w x h RGBA picture filled with one colour.
inline gfx::Bytes solid(int w, int h, int colour, int alpha = 255) {
    gfx::Bytes px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = std::uint8_t(gfx::colour_red(colour));
        px[i + 1] = std::uint8_t(gfx::colour_green(colour));
        px[i + 2] = std::uint8_t(gfx::colour_blue(colour));
        px[i + 3] = std::uint8_t(alpha);
    }
    return px;
}

inline void fill_rect(gfx::Bytes& px, int pw, int x0, int y0, int w, int h, int colour, int alpha = 255) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            std::uint8_t* p = &px[(size_t(y) * pw + x) * 4];
            p[0] = std::uint8_t(gfx::colour_red(colour));
            p[1] = std::uint8_t(gfx::colour_green(colour));
            p[2] = std::uint8_t(gfx::colour_blue(colour));
            p[3] = std::uint8_t(alpha);
        }
}

// A picture of four one-coloured quarters (top-left, top-right, bottom-left, bottom-right).
inline gfx::Bytes quarters(int size, int tl, int tr, int bl, int br) {
    gfx::Bytes px = solid(size, size, tl);
    int h = size / 2;
    fill_rect(px, size, h, 0, size - h, h, tr);
    fill_rect(px, size, 0, h, h, size - h, bl);
    fill_rect(px, size, h, h, size - h, size - h, br);
    return px;
}

// The whole of a texture as a picture of w x h pixels with its origin at (xo, yo).
inline gfx::Image image_of(int texture, float w, float h, float xo = 0, float yo = 0) {
    return gfx::Image{texture, {}, w, h, xo, yo};
}

// Two triangles of FORMAT_COMMON over the corners c (TL, TR, BR, BL, with texture
// coordinates (0,0) (1,0) (1,1) (0,1)) in the order TL-TR-BL, BL-TR-BR, or reversed.
inline gfx::Bytes common_quad_bytes(const gfx::Vec3 (&c)[4], gfx::Vec3 n, int colour = gfx::WHITE,
                                    bool reversed = false) {
    static const int ORDER[6] = {0, 1, 3, 3, 1, 2};
    static const float UV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    gfx::VertexBuilder b(gfx::FORMAT_COMMON);
    for (int i = 0; i < 6; ++i) {
        int k = ORDER[reversed ? 5 - i : i];
        b.position(c[k].x, c[k].y, c[k].z).normal(n.x, n.y, n.z).texcoord(UV[k][0], UV[k][1]).colour(colour, 1);
    }
    return b.bytes();
}

inline int common_quad(const gfx::Vec3 (&c)[4], gfx::Vec3 n, int colour = gfx::WHITE, bool reversed = false) {
    return gfx::vertex_buffer_create(gfx::FORMAT_COMMON, common_quad_bytes(c, n, colour, reversed));
}

}  // namespace gfxtest
