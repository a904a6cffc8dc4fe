// CPU cost of one frame's submission: 200 lit, fogged, textured model draws under their own
// world matrices, then 2,000 sprites of one page, each scaled, turned and tinted. The time is
// the submitting thread's CPU time from begin_frame to end_frame ("wall_us" is the wall time
// of the same span, which also holds waits for llvmpipe's rasteriser threads, e.g. before the
// application surface is drawn to the screen). The GPU is waited for outside the timed part.
// With llvmpipe the driver shades vertices on the calling thread, so the GL numbers include
// work that a phone's GPU does; the null backend's are the drawing layer's own cost.
//
//   bench_gfx_submit            (SDL_VIDEODRIVER=offscreen for a headless run)

#include "platform/gfx/gfx.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int SPRITES = 2000;
constexpr int MODELS = 200;
constexpr int SIZE = 256;

std::string shader_dir() {
    namespace fs = std::filesystem;
    // The source tree's shaders, found from this file's place.
    return (fs::path(__FILE__).parent_path().parent_path() / "shaders").string();
}

// A 64 x 16 page of four 16 x 16 frames, and the manifest of a sprite using them.
std::string make_assets() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "brv_bench_gfx";
    fs::create_directories(dir / "pages");
    gfx::Bytes px(64 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = std::uint8_t(x * 4);
            p[1] = std::uint8_t(y * 16);
            p[2] = std::uint8_t(255 - x * 4);
            p[3] = (x % 16 - 8) * (x % 16 - 8) + (y - 8) * (y - 8) < 60 ? 255 : 0;
        }
    gfx::png_write((dir / "pages/p.png").string(), 64, 16, px);
    std::ofstream(dir / "sprites.json") << R"({"pages": ["pages/p.png"], "sprites": [
        {"number": 1, "name": "sDot", "width": 16, "height": 16, "xorigin": 8, "yorigin": 8,
         "frames": [{"page": 0, "x": 0, "y": 0, "w": 16, "h": 16}, {"page": 0, "x": 16, "y": 0, "w": 16, "h": 16},
                    {"page": 0, "x": 32, "y": 0, "w": 16, "h": 16}, {"page": 0, "x": 48, "y": 0, "w": 16, "h": 16}]}]})";
    return dir.string();
}

// A cube of twelve triangles in the 36-byte format.
int make_cube() {
    gfx::VertexBuilder b(gfx::FORMAT_COMMON);
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        gfx::Vec3 nn(f[0], f[1], f[2]);
        gfx::Vec3 u = std::abs(nn.z) > 0.5f ? gfx::Vec3(1, 0, 0) : gfx::Vec3(0, 0, 1);
        gfx::Vec3 v = glm::cross(nn, u);
        gfx::Vec3 c[4] = {nn + u + v, nn - u + v, nn - u - v, nn + u - v};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k : order)
            b.position(c[k].x * 10, c[k].y * 10, c[k].z * 10).normal(nn.x, nn.y, nn.z)
                .texcoord(uv[k][0], uv[k][1]).colour(gfx::WHITE, 1);
    }
    return b.freeze();
}

void submit_frame(int cube, int page, int frame_no, int models, int sprites) {
    gfx::begin_frame();
    gfx::set_perspective({0, -100, 150}, {0, 400, 0}, {0, 0, 1}, 60, 1, 1, 4000);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    gfx::set_lighting(true);
    gfx::set_ambient(0x404040);
    gfx::set_light_directional(0, 0.3, 0.5, -1, gfx::WHITE);
    gfx::set_light_enable(0, true);
    gfx::set_fog(true, 0x402020, 300, 2000);
    for (int i = 0; i < models; ++i) {
        double x = (i % 20) * 20 - 200, y = (i / 20) * 150 + 100;
        gfx::set_world(gfx::build_matrix(x, y, 10, 0, 0, i * 7 + frame_no, 1, 1, 1));
        gfx::draw_vertex_buffer(cube, page);
    }
    gfx::reset_state();
    for (int i = 0; i < sprites; ++i)
        gfx::draw_sprite_ext(1, i, (i * 37) % SIZE, (i * 91) % SIZE, 0.5 + (i % 3) * 0.25, 1, i + frame_no,
                             0xFFFFFF - i * 8, 0.8);
    gfx::begin_gui();
    gfx::end_frame();
}

double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void BM_SubmitFrame(benchmark::State& state) {
    gfx::Backend backend = state.range(0) ? gfx::Backend::gl : gfx::Backend::null;
    // 0: the whole frame; 1: only the models; 2: only the sprites.
    int models = state.range(1) == 2 ? 0 : MODELS, sprites = state.range(1) == 1 ? 0 : SPRITES;
    gfx::InitOptions o;
    o.backend = backend;
    o.offscreen = true;
    o.vsync = false;
    o.width = o.height = SIZE;
    o.shader_dir = shader_dir();
    if (!gfx::init(o)) {
        state.SkipWithError(("no context: " + gfx::last_error()).c_str());
        return;
    }
    gfx::load_sprite_manifest(make_assets());
    int cube = make_cube();
    int page = gfx::sprite_texture(1, 0);
    int frame_no = 0;
    double wall = 0;
    for (auto _ : state) {
        auto w0 = std::chrono::steady_clock::now();
        double c0 = thread_seconds();
        submit_frame(cube, page, frame_no++, models, sprites);
        state.SetIterationTime(thread_seconds() - c0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        // Wait for the GPU outside the timed part.
        gfx::Bytes shown = gfx::read_frame_pixels();
        benchmark::DoNotOptimize(shown);
        gfx::present();
    }
    state.counters["wall_us"] = state.iterations() ? wall * 1e6 / double(state.iterations()) : 0;
    state.counters["draw_calls"] = gfx::frame_stats().draw_calls;
    state.counters["batches"] = gfx::frame_stats().batches;
    gfx::shutdown();
}

BENCHMARK(BM_SubmitFrame)
    ->ArgNames({"gl", "part"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
