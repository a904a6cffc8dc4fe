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

#include "bench_game.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int MEASURED = 600, SETTLE = 240;

void BM_LabPage(benchmark::State& state, bool gl) {
    fs::path data = fs::temp_directory_path() / "brv_bench_lab_page";
    for (auto _ : state) {
        if (!bench::start_saved_game(state, data, gl,
                                     R"({"introLevel": 0, "level": 14, "money": 10000, "upgrades": [1, 1, 1, 1, 1, 1, 1]})"))
            return;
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
            bench::runner_frame(gl);
        }
        double logic = 0, draw = 0, calls = 0;
        const double cpu0 = bench::thread_seconds();
        for (int i = 0; i < MEASURED; ++i) {
            const bench::FrameSplit t = bench::runner_frame(gl);
            logic += t.logic_ms;
            draw += t.draw_ms;
            calls += gfx::frame_stats().draw_calls;
        }
        const double cpu = (bench::thread_seconds() - cpu0) * 1000;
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
