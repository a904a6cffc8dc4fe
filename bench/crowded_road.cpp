// The logic step of a crowded road, headless: 15 enemies on their paths, 100 bullets of both
// sides, 30 obstacles and 16 palms, in normal play. One iteration is one frame's logic phases
// (begin step to end step); the road is refilled when it thins out, and the draw phases
// (where flashes age) run untimed.
//
//   bench_crowded_road

#include "core/globals.hpp"
#include "core/kinds.hpp"
#include "game.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/oController.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/random.hpp"

#include <benchmark/benchmark.h>

namespace {

void fill_road() {
    // Until pickups are collected, the stand-in popcorn of rammed enemies would pile up.
    rt::runtime().for_each(static_cast<int>(KindId::oPopcorn), [](rt::Instance& p) { rt::destroy(&p); });
    while (rt::count<oEnemy>() < 15) {
        auto* e = rt::create<oEnemy>(sys::random_range(-180, 180), sys::random_range(500, 1800));
        e->vsped = -3;
        e->hp = e->hpp = 1e9;
    }
    while (rt::count<oObstacle>() < 30) rt::create<oColumn>(sys::random_range(-200, 200), sys::random_range(300, 2000));
    while (rt::count<oPalm>() < 16) rt::create<oPalm>(rt::count<oPalm>() % 2 ? 250 : -250, sys::random_range(0, 2000));
    while (rt::count<oBullet>() < 100) {
        const bool mine = rt::count<oBullet>() % 2 == 0;
        auto* b = rt::create<oBullet>(sys::random_range(-200, 200), mine ? 200 : 1500);
        b->my = mine ? 1 : 0;
        b->vsped = mine ? 20 : -10;
        b->damage = b->fullDamage = 0;
    }
}

void BM_CrowdedRoadLogicStep(benchmark::State& state) {
    game::setup();
    sys::random_set_seed(1);
    global.T = global.TA = 1;
    global.FT = global.FTA = 1.0 / 60;
    global.introLevel = 0;
    auto* c = rt::create<oController>(0, 0);
    c->play = 1;
    c->normalPlay = 1;
    if (auto* h = rt::first<oHero>()) h->shield = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        fill_road();
        c->normalPlay = 1;
        c->spawnpause = 1e9;  // the crowd is fixed: no spawns
        state.ResumeTiming();
        rt::runtime().run_logic_phases();
        state.PauseTiming();
        rt::runtime().run_draw_phases();  // flashes age and go in drawn frames, untimed here
        rt::runtime().end_frame();
        state.ResumeTiming();
    }
    rt::runtime().reset();
}
BENCHMARK(BM_CrowdedRoadLogicStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
