// The director's step: spawning, pacing, the obstacle phase clock, random bonuses, the boss
// call; the scenery streams; the formation launcher; the record of spawns.
#include "gameplay/director.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/oSpawner.hpp"
#include "platform/sys/random.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The limit is checked before a spawn, not while a formation unrolls: with 14 enemies alive a
// formation of 7 can still be launched.
constexpr int MAX_ALIVE = 15;

nlohmann::json& history() {
    static nlohmann::json h = nlohmann::json::array();
    return h;
}

int live_of(double kind) { return rt::runtime().count(to_int(kind)); }

// Whole-level index into the per-level tables: developer tools may set 50 and more.
int level_index(double level, int size) { return std::clamp(static_cast<int>(std::floor(level)), 0, size - 1); }

bool tunnel_world() { return hooks().render.tunnel_world(global.world) || global.world == 3; }

void record(const oController& c, double kind, bool single, double count, double path, double side, double sky) {
    history().push_back({{"level", c.level}, {"kind", kind}, {"single", single ? 1 : 0}, {"count", count},
                         {"path", path}, {"side", side}, {"sky", sky}});
}

// From the first level of the first single kind on, singles and formations take turns.
bool single_due(const oController& c) {
    // empty() must come first, since front() on an empty list is undefined. lastSpawnedType 0
    // means that a formation came last.
    return !c.etsingle.empty() && c.replayLevel >= c.slevel[static_cast<size_t>(c.etsingle.front())] &&
           c.lastSpawnedType == 0;
}

// Starts at a random entry of etsingle and walks down to the first one that passes. Entry 0 is the
// fallback and is taken untested, so it may repeat or exceed its cap.
void spawn_single(oController& c) {
    const double rl = c.replayLevel;
    int i = static_cast<int>(sys::irandom(static_cast<double>(c.etsingle.size() - 1)));
    while (i > 0) {
        const double k = c.etsingle[static_cast<size_t>(i)];
        const double first = c.slevel[static_cast<size_t>(k)];
        // One more of a kind may be alive for each multiple of its first level: first = 5 and rl =
        // 12 give 2. A kind not yet reached gets 0, which the test below can't pass.
        const double cap = first > 0 && rl >= first ? std::floor(rl / first) : 0;
        if (live_of(k) < cap && k != c.lastSpawned) break;
        --i;
    }
    const double kind = c.etsingle[static_cast<size_t>(i)];
    rt::runtime().create(sys::choose({-350, 350}), sys::random_range(1000, 1800), to_int(kind));
    c.spawnpause += 1.3 / c.meat;
    c.lastSpawnedType = 1;
    c.lastSpawned = kind;
    record(c, kind, true, 1, -1, 1, 0);
}

void spawn_formation(oController& c) {
    const double count = sys::irandom_range(5, 7);
    const double sky = tunnel_world() ? 1 : (sys::irandom(1) == 0 ? 1 : 0);
    const double side = sys::choose({-1, 1});
    int i = static_cast<int>(sys::irandom(static_cast<double>(c.etstack.size() - 1)));
    // The same walk as for singles, without the cap on live ones; entry 0 is again taken untested.
    while (i > 0) {
        const double k = c.etstack[static_cast<size_t>(i)];
        if (c.slevel[static_cast<size_t>(k)] <= c.replayLevel && k != c.lastSpawned) break;
        --i;
    }
    const double kind = c.etstack[static_cast<size_t>(i)];
    const double path = sky ? sys::irandom_range(4, 6) : sys::irandom_range(0, 3);
    c.stacktype = kind;
    c.stack = count;
    c.stackpath = path;
    c.stackside = side;
    c.stacksky = sky;
    c.stackdt = 0.5;
    spawn_stack(kind, count, path, side, sky, 0.5);
    c.spawnpause += 2 / c.meat;
    c.lastSpawnedType = 0;
    c.lastSpawned = kind;
    record(c, kind, false, count, path, side, sky);
}

bool bonus_on_road(const oController& c, double kind) {
    return std::find(c.bonuslist.begin(), c.bonuslist.end(), kind) != c.bonuslist.end();
}

// irandom includes its upper bound, so n = 3000 gives 1 in 3001 at T = 1 and 1 in 1501 at T = 2:
// the rate hardly depends on the step length. max() keeps a T of 0 from dividing by zero.
bool chance(double n) { return sys::irandom(std::floor(n / std::max(global.T, 1e-9))) == 0; }

void random_bonuses(oController& c) {
    auto place = [&](double kind, double mate) { spawn_bonus(sys::random_range(-0.75, 0.75) * c.pamp, 2000, kind, mate); };
    const oHero* h = rt::first<oHero>();
    if (chance(3000) && !bonus_on_road(c, 3)) place(3, 0);
    if (h && h->shieldur > 0 && chance(8000) && !bonus_on_road(c, 2)) place(2, 0);
    if (h && h->laserdmg > 0 && chance(8000) && !bonus_on_road(c, 1)) place(1, 0);
    for (int m = 0; m < global.matesAvaliable && m < static_cast<int>(global.matesArray.size()); ++m) {
        if (!chance(4000) || bonus_on_road(c, 4)) continue;
        const MateRow& row = global.matesArray[static_cast<size_t>(m)];
        if (c.level >= row.tier && character_exists(row.character) == nullptr) place(4, m);
    }
}

void boss_call(oController& c) {
    const int rl = level_index(c.replayLevel, static_cast<int>(c.specialBoss.size()));
    double kind = 0, y = 1000;
    if (c.specialBoss[static_cast<size_t>(rl)] != 0 && rl != 50) {
        kind = c.specialBoss[static_cast<size_t>(rl)];
        y = 700;
    } else if (c.replay != 0) {
        kind = c.bossType[static_cast<size_t>(sys::irandom(1))];
    } else {
        // The two types alternate by level: level 1 gives index 0, level 2 gives 1. Adding 2000
        // keeps the remainder from going negative at level 0.
        kind = c.bossType[static_cast<size_t>((to_int(c.replayLevel) - 1 + 2000) % 2)];
    }
    c.boss = create_level_boss(kind, 0, y);
}

}  // namespace

// Ignores the pause, the phase clock and the enemy limit, and takes no spawn points. The spawn
// still changes lastSpawned and adds to the pause, so it shifts the normal order of turns.
void dev_force_spawn() {
    oController* c = controller();
    if (!c || c->etstack.empty()) return;
    if (single_due(*c))
        spawn_single(*c);
    else
        spawn_formation(*c);
}

void dev_call_boss() {
    if (oController* c = controller()) boss_call(*c);
}

// Runs in a fixed order: spawn, pacing, phase clock, bonuses, boss. The pause runs down only while
// points remain and obstaclesTime is negative. Its level factor rises from 0.5 at level 0 to 1 at
// level 20, and the 0.2 floor keeps it moving when spawnf is 0.
void spawn_director_step() {
    oController* cp = controller();
    if (!cp) return;
    oController& c = *cp;
    const int alive = rt::count<oEnemy>();
    // 1. Spawn.
    if (c.spawnpause <= 0 && c.obstaclesTime < 0 && c.bosstime == 0 && alive < MAX_ALIVE && !c.etstack.empty()) {
        if (single_due(c))
            spawn_single(c);
        else
            spawn_formation(c);
        // lastSpawned is the kind just launched, so this must follow the spawn. A formation is
        // charged once, not per member.
        c.spawnpoints -= c.spoints[static_cast<size_t>(c.lastSpawned)];
        calc_percent();
    }
    // 2. Pacing by the music three seconds ahead.
    if (c.spawnpoints > 0 && c.obstaclesTime < 0)
        c.spawnpause -= std::max(c.spawnf * (0.5 + std::min(c.replayLevel * 0.025, 0.5)), 0.2) * global.FT;
    // 3-5. The obstacle phase clock.
    const bool boss_on_road = c.boss > 0 && rt::runtime().find(to_int<rt::InstanceId>(c.boss));
    // A negative obstaclesTime counts up and min() stops it exactly at 0, which the next test
    // compares for equality. The count holds still below level 6, in the intro level and while a
    // boss is on the road.
    if (c.obstaclesTime < 0 && global.introLevel != 1 && !boss_on_road && c.level >= 6)
        c.obstaclesTime = std::min(c.obstaclesTime + global.FT, 0.0);
    // At 0 no new enemies spawn, and the phase waits for an empty road before its count of 10
    // starts.
    if (c.obstaclesTime == 0 && rt::count<oEnemy>() == 0) {
        c.obstaclesTime = 10;
    } else if (c.obstaclesTime > 0) {
        c.obstaclesTime -= global.FT;
        if (c.obstaclesTime <= 0) c.obstaclesTime = sys::random_range(-40, -20);
    }
    // 6. Random bonuses.
    random_bonuses(c);
    // 7-8. Boss time and the boss call.
    if (c.spawnpoints <= 0) c.bosstime = 1;
    // A nonzero boss blocks a second call. Spawners are counted too, because one may still owe
    // members when no enemy is alive.
    if (c.bosstime == 1 && !boss_on_road && c.boss == 0 && c.level != 50 && rt::count<oEnemy>() == 0 &&
        rt::count<oSpawner>() == 0 && c.endOfLevel == 0)
        boss_call(c);
    // 9. The planet of level 50.
    if (c.level == 50 && rt::runtime().count(static_cast<int>(KindId::oNibiruBoss)) == 0) {
        const double t = hooks().render.day_time();
        if (t > 2.5 || t < 1.5)
            c.nibiruBoss = static_cast<double>(rt::runtime().create(0, 0, static_cast<int>(KindId::oNibiruBoss))->id());
    }
}

void roadside_step() {
    oController* c = controller();
    if (!c) return;
    const double FT = global.FT, fs = global.fspeed;
    // Grows with the road travelled, not with time, so the palm pairs keep their spacing whatever
    // the speed.
    c->palmspawn += FT * fs;
    if (c->palmspawn > 5) {
        rt::create<oPalm>(-250, 2000);
        rt::create<oPalm>(250, 2000);
        c->palmspawn = 0;
    }
    const bool phase = c->obstaclesTime > 0;
    if (c->dialog == 0) {
        c->obstaclespawn += FT * fs * (phase ? 2.5 : 1);
        // The gap shrinks with the level: 10 units at level 1, 5 from level 6 on.
        if (c->obstaclespawn > 5 + std::max(6 - c->level, 0.0)) {
            const double k = c->obstacle[static_cast<size_t>(std::clamp(global.world, 0, 5))];
            if (k > 0) rt::runtime().create(sys::random_range(-200, 200) * (phase ? 1.25 : 1), 2000, to_int(k));
            // A negative restart adds a random 0 to 10 units to the next gap. It happens even when
            // the world has no obstacle kind.
            c->obstaclespawn = -sys::random(10);
        }
    }
    c->dolphinspawn += FT;
    // The counter also runs in tunnel worlds, so a dolphin may appear at once after leaving one.
    if (c->dolphinspawn > 4 && !tunnel_world()) {
        rt::create<oDolphin>(0, 1000);
        c->dolphinspawn = -sys::random(4);
    }
}

// --- the formation launcher -----------------------------------------------------------

void oSpawner::create() {
    if (oController* c = controller()) c->spawnersmap[static_cast<double>(id())] = {};
}

void oSpawner::step() {
    if (t > 0) t -= global.FT;
    if (t > 0) return;
    // A kind that does not exist (a spawner whose type was written from outside) spawns nothing.
    const int kind = to_int(type);
    auto* e = rt::runtime().kind_info(kind) ? rt::cast<oEnemy>(rt::runtime().create(0, 0, kind)) : nullptr;
    if (e) {
        e->path = path;
        if (path != -1) {
            const rt::Path* p = rt::runtime().path(to_int(path));
            if (p && !p->empty()) {
                rt::runtime().path_start(e, to_int(path), 0, 0, true);
                e->pathl = p->length();
            } else {
                e->path = -1;  // no such path asset: the member flies straight
            }
        }
        e->path_position = 0;
        e->skyfall = skyfall;
        e->side = side;
        e->spawner = static_cast<double>(id());
        e->vsped = e->pathSpeed;
        // Without a path the member enters at x 0, y 1900 and moves towards smaller y, hence the
        // negative speed.
        if (e->path == -1) {
            e->vsped = -e->pathSpeed;
            e->side = 1;
            e->x = 0;
            e->y = 1900;
        }
        e->xprevious = e->x;
        e->drawx = e->x;
        e->drawy = e->y;
        if (oController* c = controller()) {
            // find() rather than [] so that a list already removed isn't opened again.
            auto it = c->spawnersmap.find(static_cast<double>(id()));
            if (it != c->spawnersmap.end()) it->second.push_back(static_cast<double>(e->id()));
        }
    }
    // Counts down even when nothing was created, so a spawner of an unknown kind still ends. With
    // n = 6 and deltat = 0.5 the last member follows the first by about 2.5.
    n -= 1;
    t = deltat;
    if (n <= 0) rt::destroy(this);
}

// --- the record of spawns -------------------------------------------------------------

std::string spawn_history() { return history().dump(); }
void clear_spawn_history() { history() = nlohmann::json::array(); }
