// Start-up and saving, headless (null drawing, simulated sound, generated assets):
//   StartUpThroughSplash  a whole launch: setup, init, and the frames until the splash hands
//                         over to the run controller
//   Save / Load           one save of the full progress record (write TEMP, flush, rename) and
//                         one load of it at start-up
//
//   bench_startup_save

#include "bench_game.hpp"
#include "core/globals.hpp"
#include "core/save.hpp"
#include "game.hpp"
#include "platform/app/app.hpp"
#include "platform/runtime/runtime.hpp"
#include "scenario/runner.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path bench_dir(const char* name) {
    fs::path d = fs::temp_directory_path() / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

void BM_StartUpThroughSplash(benchmark::State& state) {
    fs::path data = bench_dir("brv_bench_startup");
    for (auto _ : state) {
        fs::remove_all(data);  // a first launch every time
        int rc = scenario::run({"--frames", "42", "--data", data.string()});
        if (rc != 0) state.SkipWithError("the runner failed");
    }
    fs::remove_all(data);
}
BENCHMARK(BM_StartUpThroughSplash)->Unit(benchmark::kMillisecond);

// The game started once, headless, in a folder of its own.
struct Started {
    fs::path data = bench_dir("brv_bench_save");
    Started() {
        bench::start_headless_app(data);
        rt::runtime().start(0);
        global.introLevel = 0;  // saving is off during the intro level
    }
    ~Started() {
        rt::runtime().reset();
        app::stop_platform();
        fs::remove_all(data);
    }
};

void BM_Save(benchmark::State& state) {
    Started game;
    for (auto _ : state) save();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    Started game;
    save();
    for (auto _ : state) benchmark::DoNotOptimize(load(0));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
