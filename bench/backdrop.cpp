// CPU cost per frame of the backdrop pass and of its floor glow and shadow composite, in a
// busy scene made directly: 40 bodies with jets, 150 bullets, 30 obstacles and 80 popcorn on
// a 750 x 1334 frame, at quality 3 (two floor targets) and 0 (drawn on the floor). The time
// is the drawing thread's CPU time; the GPU is waited for outside the timed part. With
// llvmpipe the driver's vertex work runs on the calling thread too.
//
//   bench_backdrop            (SDL_VIDEODRIVER=offscreen for a headless run)

#include "bench_game.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using bench::H;
using bench::W;
using bench::thread_seconds;

void busy_scene() {
    for (int i = 0; i < 40; ++i) {
        auto* e = rt::create<oEnemy>((i % 8) * 80 - 280, 300 + (i / 8) * 250);
        e->drawx = e->x, e->drawy = e->y, e->z = 40 + i % 20, e->jet_color = 0xFF8800;
    }
    for (int i = 0; i < 150; ++i) {
        auto* b = rt::create<oBullet>((i % 15) * 50 - 350, 100 + (i / 15) * 180);
        b->model = 90 + i % 5;
        b->color = 0x00FFFF;
    }
    for (int i = 0; i < 30; ++i) rt::create<oObstacle>((i % 6) * 120 - 300, 400 + (i / 6) * 300)->shadow = 1.5;
    for (int i = 0; i < 80; ++i) {
        auto* p = rt::create<oPopcorn>((i % 10) * 70 - 315, 200 + (i / 10) * 200);
        p->z = 10 + i % 30;
        p->tex = i % 3;
    }
}

// part 0: the whole backdrop pass; 1: the floor composite alone.
void BM_Backdrop(benchmark::State& state) {
    gfx::InitOptions o;
    o.backend = gfx::Backend::gl;
    o.offscreen = true;
    o.vsync = false;
    o.width = 64;
    o.height = 64;
    if (!gfx::init(o)) {
        state.SkipWithError(("no context: " + gfx::last_error()).c_str());
        return;
    }
    rt::Runtime& r = rt::runtime();
    bench::start_game(r);
    global.QUALITY = static_cast<int>(state.range(0));
    auto* c = rt::create<oController>(0, 0);
    auto* bg = rt::first<oBackground>();
    c->intro = c->introsin = 0;
    global.T = global.TA = 1;
    global.FT = global.FTA = 1.0 / 60;
    camera_setup();
    busy_scene();
    int frame = gfx::surface_create(W, H);
    double wall = 0;
    for (auto _ : state) {
        auto w0 = std::chrono::steady_clock::now();
        bg->step();
        gfx::surface_set_target(frame);
        gfx::reset_state();
        gfx::clear(c->fogcol);
        c->draw_begin();
        double t0 = thread_seconds();
        if (state.range(1) == 0) {
            bg->draw();
        } else {
            start3d();
            floor_composite(*bg, 0);
        }
        gfx::flush();
        state.SetIterationTime(thread_seconds() - t0);
        stop3d();
        gfx::surface_reset_target();
        benchmark::DoNotOptimize(gfx::surface_get_pixel(frame, 0, 0));  // waits for the GPU
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    }
    state.counters["wall_us"] = state.iterations() ? wall * 1e6 / double(state.iterations()) : 0;
    // The counters run from the last begin_frame: over every iteration here.
    state.counters["draw_calls"] = state.iterations() ? double(gfx::frame_stats().draw_calls) / double(state.iterations()) : 0;
    gfx::surface_free(frame);
    floor_targets(false);
    r.reset();
    audio::shutdown();
    gfx::shutdown();
}

BENCHMARK(BM_Backdrop)
    ->ArgNames({"quality", "part"})
    ->ArgsProduct({{3, 0}, {0, 1}})
    ->Iterations(120)  // most of a frame's wall time is the rasteriser's; a fixed count keeps the run short
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
