// The cost of one frame with the Lab page open on the upgrade screen: a save at level 14 with
// 10000 popcorn, 1080 x 1920, the menus past the title; the page opened and left to settle,
// then 600 frames measured, each split into
//   cpu_ms     the drawing thread's CPU time for the whole frame
//   logic_ms   the step phases
//   draw_ms    the draw phases (the monitor picture, the carousel's icons, the lab room),
//              compositing and present, then a read-back so that llvmpipe's work is counted
// with the draw calls a frame. Runs: GL offscreen and the null backend.
//
//   bench_lab_page

#include "core/globals.hpp"
#include "core/save_container.hpp"
#include "core/save.hpp"
#include "core/ui_state.hpp"
#include "game.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "scenario/platform_glue.hpp"
#include "scenario/runner.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int MEASURED = 600, SETTLE = 240;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double thread_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double(ts.tv_sec) + ts.tv_nsec * 1e-9) * 1000;
}

void frame(bool gl, double& logic, double& draw) {
    rt::Runtime& r = rt::runtime();
    auto t0 = Clock::now();
    input::begin_frame();
    r.deliver_async();
    r.run_logic_phases();
    auto t1 = Clock::now();
    gfx::begin_frame();
    r.run_draw_phases([] { gfx::begin_gui(); });
    gfx::end_frame();
    r.end_frame();
    input::end_frame();
    audio::update(1.0 / 60);
    scenario::glue::present();
    if (gl) benchmark::DoNotOptimize(gfx::read_frame_pixels());
    auto t2 = Clock::now();
    logic = ms(t1 - t0);
    draw = ms(t2 - t1);
}

void BM_LabPage(benchmark::State& state, bool gl) {
    fs::path data = fs::temp_directory_path() / "brv_bench_lab_page";
    for (auto _ : state) {
        fs::remove_all(data);
        scenario::Options opt;
        opt.data_dir = data.string();
        opt.gl = gl;
        opt.seed = 7;
        opt.width = 1080;
        opt.height = 1920;
        std::string error;
        game::setup();
        if (!scenario::glue::start_platform(opt, error)) {
            state.SkipWithError(error.c_str());
            scenario::glue::stop_platform();
            return;
        }
        encode(R"({"introLevel": 0, "level": 14, "money": 10000, "upgrades": [1, 1, 1, 1, 1, 1, 1]})", SAVE_FILE);
        scenario::glue::start_game();
        double l = 0, d = 0;
        for (int f = 1; f <= 100 + SETTLE; ++f) {
            oController* c = rt::first<oController>();
            oUIState* u = rt::first<oUIState>();
            if (f == 100 && c && u) {  // past the splash: the menus, then the Lab page on its upgrades
                c->intro = 0;
                c->moveIntro = 1;
                c->dialogsFinished = 13;
                u->page = PAGE_LAB;
            }
            if (f == 160 && c) c->spage = 1;
            frame(gl, l, d);
        }
        double logic = 0, draw = 0, calls = 0;
        const double cpu0 = thread_ms();
        for (int i = 0; i < MEASURED; ++i) {
            frame(gl, l, d);
            logic += l;
            draw += d;
            calls += gfx::frame_stats().draw_calls;
        }
        const double cpu = thread_ms() - cpu0;
        const oUIState* u = rt::first<oUIState>();
        state.counters["lab_open"] = u ? u->pagef[PAGE_LAB] : 0;
        scenario::glue::stop_platform();
        state.counters["cpu_ms"] = cpu / MEASURED;
        state.counters["logic_ms"] = logic / MEASURED;
        state.counters["draw_ms"] = draw / MEASURED;
        state.counters["draw_calls"] = calls / MEASURED;
    }
    fs::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LabPage, gl, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LabPage, null_backend, false)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
