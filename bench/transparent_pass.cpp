// CPU cost per frame of the transparent pass and of the frame compositing, in a busy scene
// made directly: 20 bodies with jets, 150 bullets, a full particle store and 30 bullet
// flashes on a 750 x 1334 frame, with the camcorder look on and off, on the GL and the null
// backends. The time is the drawing thread's CPU time; the GPU is waited for outside it.
//
//   bench_transparent_pass    (SDL_VIDEODRIVER=offscreen for a headless run)

#include "bench_game.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/particle_store.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/camera.hpp"
#include "render/oAlphaDraw.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::H;
using bench::W;
using bench::thread_seconds;

void busy_scene() {
    for (int i = 0; i < 20; ++i) {
        auto* e = rt::create<oEnemy>((i % 5) * 120 - 240, 400 + (i / 5) * 250);
        e->drawx = e->x, e->drawy = e->y, e->drawz = e->z = 40 + i % 20;
        set_jet_color(*e, 46335, 255);
    }
    for (int i = 0; i < 150; ++i) {
        auto* b = rt::create<oBullet>((i % 15) * 50 - 350, 100 + (i / 15) * 180);
        b->drawx = b->x, b->drawz = 40, b->model = 90 + i % 5, b->color = 0x00FFFF;
    }
}

void fill_store() {
    ParticleStore& s = particle_store();
    while (s.pn < 970)
        s.add_puff(300 + s.pn, 15, [&](int i, ParticleRow& r) {
            r = {double(i * 10 - 70), 300.0 + s.pn, 60, 50, 8, double(i * 24), 5, 0, 1e9, 0, double(1 + i % 3), 1};
        });
}

void flashes() {
    while (rt::count<oBulletFlash>() < 30) {
        int i = rt::count<oBulletFlash>();
        auto* f = rt::create<oBulletFlash>((i % 6) * 60 - 150, 300 + i * 40);
        f->z = 40;
    }
}

// backend 0 GL, 1 null; camcorder 0 off, 1 on; part 0 the transparent pass, 1 compositing.
void BM_TransparentPass(benchmark::State& state) {
    gfx::InitOptions o;
    o.backend = state.range(0) == 0 ? gfx::Backend::gl : gfx::Backend::null;
    o.offscreen = true;
    o.vsync = false;
    o.width = W;
    o.height = H;
    if (!gfx::init(o)) {
        state.SkipWithError(("no context: " + gfx::last_error()).c_str());
        return;
    }
    gfx::set_log_sink([](const std::string&) {});
    rt::Runtime& r = rt::runtime();
    bench::start_game(r);
    auto* c = rt::create<oController>(0, 0);
    auto* pass = rt::first<oAlphaDraw>();
    c->intro = c->introsin = 0;
    c->introWhite = 0;
    c->playfc = 1;
    c->pfx = static_cast<double>(state.range(1));
    global.T = global.TA = 1;
    global.FT = global.FTA = 1.0 / 60;
    camera_setup();
    busy_scene();
    for (auto _ : state) {
        fill_store();
        flashes();
        gfx::begin_frame();
        double t0 = thread_seconds();
        if (state.range(2) == 0) {
            pass->draw();
            gfx::flush();
            state.SetIterationTime(thread_seconds() - t0);
            gfx::begin_gui();
        } else {
            gfx::begin_gui();
            t0 = thread_seconds();
            hooks().render.frame_compositing();
            gfx::flush();
            state.SetIterationTime(thread_seconds() - t0);
        }
        gfx::end_frame();
        benchmark::DoNotOptimize(gfx::read_frame_pixels());  // waits for the GPU
        r.end_frame();
    }
    r.reset();
    audio::shutdown();
    gfx::shutdown();
}

BENCHMARK(BM_TransparentPass)
    ->ArgNames({"null", "vhs", "part"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
