#pragma once
// Picture tests on the offscreen GL context: a frame drawn and read back, its pixels, and the
// comparison against a reviewed picture of it. A reviewed change of the art or the layout is
// taken with BRV_UPDATE_GOLDEN=1, which writes the new picture over the old.

#include "support/gl_context.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// One channel of the pixel at (x, y) of a frame `width` pixels wide.
inline int channel_at(const gfx::Bytes& px, int width, int x, int y, int ch) {
    return px[(static_cast<size_t>(y) * width + x) * 4 + ch];
}

// One frame as the app draws it: the scene's fill colour, `draw`, the GUI over it, presented
// and read back; a copy is saved as `save_as` for whoever looks at a failure.
inline gfx::Bytes draw_screen(int background, const std::function<void()>& draw, const std::string& save_as) {
    gfx::set_background_colour(background);
    gfx::begin_frame();
    draw();
    gfx::begin_gui();
    gfx::end_frame();
    gfx::Bytes px = gfx::read_frame_pixels();
    gfx::save_frame_png(save_as);
    return px;
}

// Against the reviewed picture `golden`, outside the pixels that `skip` names: the channels
// may differ a little between GL drivers, so fewer than one in 500 may differ by more than 24.
// `seen` names the saved copy of the frame in the failure message.
inline void expect_like_golden(const gfx::Bytes& px, int w, int h, const std::string& golden, const std::string& seen,
                               const std::function<bool(int, int)>& skip = nullptr) {
    if (std::getenv("BRV_UPDATE_GOLDEN")) gfx::png_write(golden, w, h, px);
    int gw = 0, gh = 0;
    gfx::Bytes ref;
    ASSERT_TRUE(gfx::png_read(golden, gw, gh, ref)) << golden;
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
    long long off = 0, counted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (skip && skip(x, y)) continue;
            for (int ch = 0; ch < 3; ++ch) {
                off += std::abs(channel_at(px, w, x, y, ch) - channel_at(ref, w, x, y, ch)) > 24;
                counted += 1;
            }
        }
    EXPECT_LT(off, counted / 500) << "differs from " << golden << "; see " << seen;
}

// The brightest channel over the box [x0, x1) x [y0, y1): text or art drawn there.
inline int brightest_in(const gfx::Bytes& px, int width, int x0, int y0, int x1, int y1) {
    int m = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int ch = 0; ch < 3; ++ch) m = std::max(m, channel_at(px, width, x, y, ch));
    return m;
}

// A picture saved as `out` against the reviewed picture `golden`, which is written from it
// when there is none yet: fewer than one pixel in a hundred may differ by more than 48 over
// its three channels. `label` leads the failure message.
inline void expect_saved_like_golden(const std::string& out, const std::string& golden, const std::string& label) {
    if (!std::filesystem::exists(golden) || std::getenv("BRV_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::filesystem::copy_file(out, golden, std::filesystem::copy_options::overwrite_existing);
    }
    int gw = 0, gh = 0, ow = 0, oh = 0;
    gfx::Bytes g, o;
    ASSERT_TRUE(gfx::png_read(golden, gw, gh, g));
    ASSERT_TRUE(gfx::png_read(out, ow, oh, o));
    ASSERT_EQ(gw, ow);
    ASSERT_EQ(gh, oh);
    size_t off = 0;
    for (size_t i = 0; i < g.size(); i += 4)
        if (std::abs(g[i] - o[i]) + std::abs(g[i + 1] - o[i + 1]) + std::abs(g[i + 2] - o[i + 2]) > 48) ++off;
    EXPECT_LT(off, g.size() / 4 / 100) << label << off << " pixels differ from " << golden;
}
