// The CPU cost of a frame with the Pots page open: a save at level 2, 1080 x 1920, the Main
// menu measured first for 300 frames, then the Pots page, opened and standing on the trash
// can, for 300 frames. Per frame, the drawing thread's CPU time:
//   menu_cpu_ms   on the Main menu
//   pots_cpu_ms   on the Pots page (the 3D strip, its halo copies, texts and the hero in the pot)
//   pots_extra_ms the difference
// GL offscreen (llvmpipe does the GPU's work on other threads: wall time is given as well)
// and the null backend (the game's own drawing code without a GPU).
//
//   bench_pots_page

#include "bench_game.hpp"
#include "ui/oUI.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int WARM_UP = 400, OPENING = 60, MEASURED = 300;

struct Cost {
    double cpu_ms = 0, wall_ms = 0;
};

Cost measure(bool gl) {
    double c0 = bench::thread_seconds();
    auto w0 = Clock::now();
    for (int i = 0; i < MEASURED; ++i) bench::runner_frame(gl);
    Cost k;
    k.cpu_ms = (bench::thread_seconds() - c0) * 1000 / MEASURED;
    k.wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - w0).count() / MEASURED;
    return k;
}

void BM_PotsPage(benchmark::State& state, bool gl) {
    fs::path data = fs::temp_directory_path() / "brv_bench_pots_page";
    for (auto _ : state) {
        if (!bench::start_saved_game(state, data, gl, R"({"introLevel": 0, "level": 2, "money": 1600})", "android"))
            return;
        for (int i = 0; i < WARM_UP; ++i) bench::runner_frame(gl);
        Cost menu = measure(gl);
        if (oUI* u = ui()) {
            u->page = PAGE_POTS;
            u->buttonPage = PAGE_POTS;
            double place = global.skinidreverse.size() > 2 ? global.skinidreverse[2] : 0;
            u->skinscroll.x = place / u->ssd;
        }
        for (int i = 0; i < OPENING; ++i) bench::runner_frame(gl);
        Cost pots = measure(gl);
        const oUI* u = ui();
        state.counters["pots_open"] = u ? u->pagef[PAGE_POTS] : 0;
        state.counters["centred"] = u && !u->potsList.empty() ? u->potsList[static_cast<size_t>(std::lround(u->skinroll))] : -1;
        scenario::glue::stop_platform();
        state.counters["menu_cpu_ms"] = menu.cpu_ms;
        state.counters["pots_cpu_ms"] = pots.cpu_ms;
        state.counters["pots_extra_ms"] = pots.cpu_ms - menu.cpu_ms;
        state.counters["menu_wall_ms"] = menu.wall_ms;
        state.counters["pots_wall_ms"] = pots.wall_ms;
    }
    fs::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PotsPage, gl, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PotsPage, null_backend, false)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
