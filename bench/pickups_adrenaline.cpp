// The per-frame cost of the adrenaline watch and the pickups, headless (null drawing,
// simulated sound), on a busy road: 15 enemies and 300 enemy bullets watched by the threat
// test, 300 popcorn pieces bouncing and flying to the hero.
//   AdrenalineWatch  one draw-begin adrenaline rule over the 315 watched instances
//   PickupsStep      one step of the 300 pieces (re-dropped whenever they have been collected)
//   WholeFrame       one whole game frame with all of it on the road
//
//   bench_pickups_adrenaline

#include "bench_game.hpp"
#include "core/globals.hpp"
#include "game.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/run_control.hpp"
#include "platform/app/app.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/random.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The enemies' own atrigger comes with their kinds: here every enemy body is armed. None of
// them, and none of the enemy bullets, strikes the hero, so every one is tested in full.
bool armed_enemy(const rt::Instance& i, ThreatView& v) {
    const auto& e = static_cast<const oPot&>(i);
    v = {e.x, e.y, e.xprevious, e.yprevious, e.R, e.hp, e.vsped, true};
    return true;
}

struct Road {
    fs::path data = fs::temp_directory_path() / "brv_bench_pickups";
    oController* c = nullptr;
    Road() {
        fs::remove_all(data);
        fs::create_directories(data);
        bench::start_headless_app(data);
        global.introLevel = 0;
        rt::runtime().start(0);
        for (int i = 0; i < 45; ++i) app::run_frame();  // the splash hands over
        set_threat_reader(KindId::oEnemy, armed_enemy);
        c = controller();
        c->intro = 0;
        play_button();
        for (int i = 0; i < 30; ++i) app::run_frame();
        c->adrenaline = c->acharges = 5;
        for (int i = 0; i < 15; ++i) {
            auto* e = rt::create<oEnemy>(sys::random_range(-180, 180), 600 + 40 * i);
            e->hp = 10;
        }
        for (int i = 0; i < 300; ++i) {
            auto* b = rt::create<oBullet>(sys::random_range(-190, 190), 300 + 5 * i);
            b->my = 0;
            b->vsped = 0;
            b->R = 5;
            b->atrigger = 1;
        }
        drop();
    }
    ~Road() {
        rt::runtime().reset();
        app::stop_platform();
        fs::remove_all(data);
    }
    void drop() {
        while (rt::count<oPopcorn>() < 300) create_popcorn(10, sys::random_range(-190, 190), 400, 60);
    }
    // Keeps the road watched: every frame is the start of an episode.
    void rewatch() {
        c->adrenalinetime = 0;
        c->achargeused = 0;
        c->acharges = 5;
        global.SLOMO = 1;
    }
};

void BM_AdrenalineWatch(benchmark::State& state) {
    Road road;
    road.c->normalPlay = 1;
    for (auto _ : state) {
        road.rewatch();
        adrenaline_rule(*road.c);
    }
}
BENCHMARK(BM_AdrenalineWatch)->Unit(benchmark::kMicrosecond);

void BM_PickupsStep(benchmark::State& state) {
    Road road;
    for (auto _ : state) {
        rt::for_each<oPopcorn>([](oPopcorn& p) { p.step(); });
        state.PauseTiming();
        road.drop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickupsStep)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    Road road;
    for (auto _ : state) {
        road.rewatch();
        app::run_frame();
        state.PauseTiming();
        road.drop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
