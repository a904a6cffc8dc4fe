// The cost of one frame of play: a save at level 12 with the play tests' loadout, the
// autopilot playing, 1080 x 1920. The level's opening dialog is marked seen so that the run
// goes straight to the road. Once 10 enemies are alive in normal play (or after 1500 frames
// of it when the loadout keeps the road emptier), 600 frames are measured, each split into
//   logic_ms   the step phases (input, asynchronous events, begin step to end step)
//   draw_ms    the draw phases, compositing and present, then a read-back of the frame so
//              that the GPU's (llvmpipe's) work is counted too
//   budget     (logic + draw) / 16.7 ms
// with counters of draw calls, live instances and enemies alive (mean, and when measuring began). Runs: GL offscreen at quality 3 and 0,
// and the null backend (its drawing is the game's own draw code without a GPU).
//
//   bench_frame_cost

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/startup.hpp"
#include "game.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "scenario/autopilot.hpp"
#include "scenario/platform_glue.hpp"
#include "scenario/runner.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int MEASURED = 600, PLAY_WARM_UP = 1500, WARM_UP_CAP = 6000, ENEMIES = 10;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string loadout_level_12() {
    std::ifstream f(std::string(BRV_SOURCE_DIR) + "/tests/scenarios/loadout.json");
    std::stringstream ss;
    ss << f.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["introLevel"] = 0;
    j["level"] = 12;
    return j.dump();
}

int enemies_alive() {
    int k = rt::runtime().kind_by_name("oEnemy");
    return k < 0 ? 0 : rt::runtime().count(k);
}

int live_instances() {
    rt::Runtime& r = rt::runtime();
    int n = 0;
    for (int k = 0; k < r.kind_count(); ++k)
        if (r.kind_info(k)) r.for_each(k, [&](rt::Instance& i) { n += i.kind() == k; });
    return n;
}

// One frame as the application runs it, timed in two halves.
void timed_frame(long long frame, bool gl, double& logic, double& draw) {
    rt::Runtime& r = rt::runtime();
    scenario::autopilot::before_frame(frame);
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

void BM_FrameCost(benchmark::State& state, bool gl, double quality) {
    fs::path data = fs::temp_directory_path() / "brv_bench_frame_cost";
    for (auto _ : state) {
        fs::remove_all(data);
        scenario::Options opt;
        opt.data_dir = data.string();
        opt.gl = gl;
        opt.seed = 7;
        std::string error;
        game::setup();
        scenario::autopilot::reset();
        if (!scenario::glue::start_platform(opt, error)) {
            state.SkipWithError(error.c_str());
            scenario::glue::stop_platform();
            return;
        }
        encode(loadout_level_12(), SAVE_FILE);
        scenario::glue::start_game();
        scenario::autopilot::start(13, 1000);
        double logic = 0, draw = 0, calls = 0, instances = 0, alive = 0, l, d;
        long long frame = 1, playing = 0;
        for (; frame <= WARM_UP_CAP && playing < PLAY_WARM_UP; ++frame) {
            if (frame == 2) set_quality(quality);
            if (oController* c = rt::first<oController>()) {
                c->dialogsFinished = std::max(c->dialogsFinished, c->level);  // the opening dialog: seen
                if (c->normalPlay != 0) {
                    ++playing;
                    if (enemies_alive() >= ENEMIES) break;
                }
            }
            timed_frame(frame, gl, l, d);
        }
        int enemies = enemies_alive();
        for (int i = 0; i < MEASURED; ++i, ++frame) {
            timed_frame(frame, gl, l, d);
            logic += l;
            draw += d;
            calls += gfx::frame_stats().draw_calls;
            instances += live_instances();
            alive += enemies_alive();
        }
        scenario::glue::stop_platform();
        state.counters["logic_ms"] = logic / MEASURED;
        state.counters["draw_ms"] = draw / MEASURED;
        state.counters["budget"] = (logic + draw) / MEASURED / (1000.0 / 60);
        state.counters["draw_calls"] = calls / MEASURED;
        state.counters["instances"] = instances / MEASURED;
        state.counters["enemies_at_start"] = enemies;
        state.counters["enemies"] = alive / MEASURED;
        state.counters["frames_before"] = static_cast<double>(frame - 1 - MEASURED);
    }
    fs::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(BM_FrameCost, gl_quality_3, true, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameCost, gl_quality_0, true, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameCost, null_backend, false, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
