/*
 * Prepares what a level is played with and keeps its progress figure. change_level takes the
 * budget, money and enemy strength from formulas, moves to another world when the level belongs to
 * one, and saves once all is set. The state is shared through the globals and the single
 * controller that controller() finds, so much of the work is skipped while there is none.
 * init_director_tables has to run first: change_world picks obstacles and spawn_bonus picks looks
 * from the tables it fills. Formation paths are loaded separately into the runtime.
 */
#include "gameplay/director.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/enemy_kinds.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/oPot.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/oSpawner.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/random.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

BossHpReader& boss_hp_reader() {
    // A static inside the function exists from the first call on, so the hook can be installed
    // through the returned reference whatever order the program's files start in.
    static BossHpReader r = nullptr;
    return r;
}

namespace {

// A line of the game's text, empty while the texts are not loaded (the tests).
std::string text_at(size_t i) { return i < global.TEXT.size() ? global.TEXT[i] : std::string(); }

double num(KindId k) { return static_cast<double>(static_cast<int>(k)); }

}  // namespace

// Costs and first levels are zeroed and the two lists emptied before filling, so kinds without a
// row read 0 and a second call does not double the lists.
void init_director_tables(oController& c) {
    c.spoints.fill(0);
    c.slevel.fill(0);
    c.etstack.clear();
    c.etsingle.clear();
    for (const EnemyKindRow& r : enemy_kind_rows()) {
        c.spoints[static_cast<int>(r.kind)] = r.cost;
        c.slevel[static_cast<int>(r.kind)] = r.first;
        (r.single ? c.etsingle : c.etstack).push_back(num(r.kind));
    }
    c.bossType = {num(KindId::oPyraboss), num(KindId::oPigeonBoss)};
    c.specialBoss.fill(0);
    c.specialBoss[10] = num(KindId::oBossMother);
    c.specialBoss[30] = num(KindId::oBossTumblrBoi);
    c.specialBoss[40] = num(KindId::oBossIlluminaptor);
    c.specialBoss[50] = num(KindId::oNibiruBoss);
    // Indexed by world in change_world, which allows 0 to 5, so it needs six entries; worlds 0 and
    // 5 share the column.
    c.obstacle = {num(KindId::oColumn), num(KindId::oShinyCorn), num(KindId::oDolphinVertical),
                  num(KindId::oIcicle), num(KindId::oSnowman), num(KindId::oColumn)};
    // Colour and texture are looked up with the same index, the bonus kind 0 to 4, so both arrays
    // must keep one order. The mate pair below works likewise, indexed by mate 0 or 1.
    c.bonusColors = {65535, 11403519, 16776960, 65280, 4235519};
    c.bonusFrTex = {2, 4, 0, 1, 3};
    c.bonusColorsMate = {187, 11262720};
    c.mateBonusFrTex = {3, 5};
}

void load_formation_paths() {
    rt::Runtime& r = rt::runtime();
    auto text = io::read_asset_text("paths.json");
    // Parsing with exceptions turned off returns a discarded value for broken text, which the next
    // test catches.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || j.is_discarded() || !j.contains("paths") || !j["paths"].is_array()) {
        log("Formation paths: paths.json is missing or unreadable");
        return;
    }
    int loaded = 0;
    for (const auto& p : j["paths"]) {
        // A malformed entry is passed over by itself, and the remaining paths still load.
        if (!p.is_object() || !p.contains("number") || !p["number"].is_number() || !p.contains("points") ||
            !p["points"].is_array())
            continue;
        int n = p["number"].get<int>();
        if (n < 0 || n > 6) continue;
        std::vector<rt::PathPoint> pts;
        for (const auto& q : p["points"]) {
            if (!q.is_array() || q.size() < 2 || !q[0].is_number() || !q[1].is_number()) continue;
            // The third number of a point is its speed and may be left out: [10, 20] gets 100.
            double sp = q.size() > 2 && q[2].is_number() ? q[2].get<double>() : 100;
            pts.push_back({q[0].get<double>(), q[1].get<double>(), sp});
        }
        // Checked after bad points have been dropped, since a path needs at least two to lead
        // anywhere.
        if (pts.size() < 2) continue;
        bool smooth = p.contains("smooth") && p["smooth"].is_boolean() && p["smooth"].get<bool>();
        rt::Path path(pts, smooth, false);
        if (p.contains("name") && p["name"].is_string()) path.name = p["name"].get<std::string>();
        r.set_path(n, path);
        ++loaded;
    }
    if (loaded < 7) log("Formation paths: " + std::to_string(loaded) + " of 7 paths read from paths.json");
}

void change_world(double w) {
    oController* c = controller();
    const int world = std::clamp(floor_int(w), 0, 5);
    // Must come before global.world is assigned: the tick sounds on the worlds page when the world
    // really differs, and afterwards the two would be equal.
    if (const oUIState* ui = rt::first<oUIState>(); ui && ui->page == PAGE_WORLDS && world != global.world)
        audio::play(snd::sndTick, audio::Play{global.soundsGain});
    global.world = world;
    // A stutter of the menu music belongs to the world it started in.
    if (c) {
        c->musicLagN = 0;
        c->bsod = 0;
    }
    hooks().render.rebuild_floor();  // the backdrop takes the new world's floor
    if (c && c->play != 0) hooks().services.setup_local_push();
    if (c) {
        // A kind of 0 or less means no replacement. Otherwise obstacles already standing change
        // kind in place, so the old world's do not linger.
        const int k = to_int(c->obstacle[world]);
        if (k > 0)
            rt::for_each<oObstacle>([&](oObstacle& o) { rt::runtime().change_kind(&o, k); });
    }
    const double model = hooks().render.palm_model(world);
    rt::for_each<oPalm>([&](oPalm& p) { palm_take_world_model(p, model); });
}

void change_level(double L) {
    oController* c = controller();
    if (!c) return;
    // Tested before the clamp below, which would hide that a higher level was asked for.
    if (L > 40) c->overMaxLvl = 1;
    // Whole levels 1..40 only: every per-level table is indexed by it.
    L = std::clamp(std::floor(L), 1.0, 40.0);
    // Ten levels to a world by whole division: level 10 gives 0, level 11 gives 1 and level 40
    // gives 3.
    const int world = static_cast<int>(L - 1) / 10;
    if (world != global.world) {
        change_world(world);
        if (oUIState* ui = rt::first<oUIState>()) ui->worldroll = world;
        c->musicIs = world;
    }
    global.SECURE_LEVEL = L;
    c->level = c->replayLevel = L;
    // The remaining and the full budget start equal, which is what makes calc_percent begin at 0.
    c->spawnpoints = c->spawnpointsfull = formula_level_weight(L);
    c->spawnpause = 0;
    c->popcornLeft = c->popcornLeftFull = formula_money_for_level(L);
    c->obstaclesTime = sys::random_range(-40, -20);
    c->enemyhpm = formula_enemy_hp_multiplier(L);
    c->bosstime = 0;
    c->bossPercent = 0;
    c->bossPercentString = text_at(156) + " 0%";
    calc_mates_unlocked();
    if (oUIState* ui = rt::first<oUIState>()) {
        ui->levelroman = roman(L);
        ui->levelromanmain = text_at(151) + " " + ui->levelroman;
    }
    // The log and the analytics event report the attempts spent so far, so both come before the
    // counter restarts at 1.
    log("Level " + anal_number(L) + " reached at " + time_string_from_seconds(std::floor(global.totalTime)) +
             " with " + anal_number(global.attemptsWas) + " attempts");
    anal_event_ext("Level", anal_number(L), anal_number(global.attemptsWas), 0);
    global.attemptsWas = 1;
    hooks().ui.build_skins_list();
    if (L == 16 && global.SECURE_UPGRADES.size() > 6) {
        // Reaching level 16 grants at least step 1 of this upgrade; max keeps a higher one already
        // owned.
        global.SECURE_UPGRADES[6] = std::max(global.SECURE_UPGRADES[6], 1.0);
        update_player_upgrades();
    }
    // Last, so that the new level, the restarted attempts and a granted upgrade are in place when
    // the save is made.
    save();
}

void spawn_stack(double kind, double count, double path, double side, double skyfall, double interval) {
    auto* s = rt::cast<oSpawner>(rt::runtime().create(0, 0, static_cast<int>(KindId::oSpawner)));
    if (!s) return;
    s->type = kind;
    s->n = count;
    s->path = path;
    s->side = side;
    s->skyfall = skyfall;
    s->deltat = interval;
    s->t = 0;
}

oBonus* spawn_bonus(double x, double y, double kind, double mate) {
    // Slide toward the camera until the bonus overlaps no bonus and no obstacle.
    for (int guard = 0; guard < 1000; ++guard) {
        if (auto* b = rt::nearest<oBonus>(x, y); b && std::hypot(b->x - x, b->y - y) < 2 * b->R) {
            y -= 2 * b->R;
            continue;
        }
        if (auto* o = rt::nearest<oObstacle>(x, y); o && std::hypot(o->x - x, o->y - y) < 2 * o->R) {
            y -= 2 * o->R;
            continue;
        }
        break;
    }
    auto* b = rt::cast<oBonus>(rt::runtime().create(x, y, static_cast<int>(KindId::oBonus)));
    if (!b) return nullptr;
    b->type = kind;
    oController* c = controller();
    if (c) {
        if (kind == 4) {
            // The index is held to 0 or 1 to stay inside the two mate arrays, while the bonus
            // itself keeps the mate value as given.
            const size_t m = static_cast<size_t>(std::clamp(mate, 0.0, 1.0));
            b->mate = mate;
            b->frTex = c->mateBonusFrTex[m];
            b->col = to_int(c->bonusColorsMate[m]);
        } else if (kind >= 0 && kind <= 4) {
            b->frTex = c->bonusFrTex[static_cast<size_t>(kind)];
            b->col = to_int(c->bonusColors[static_cast<size_t>(kind)]);
        }
        c->bonuslist.push_back(kind);
    }
    return b;
}

void calc_percent() {
    oController* c = controller();
    if (!c) return;
    // An empty budget counts as 1 to avoid dividing by zero.
    const double full = c->spawnpointsfull > 0 ? c->spawnpointsfull : 1;
    const double alive = rt::count<oEnemy>();
    // Takes the spent share of the budget less one point per living enemy: with 50 of 200 left and
    // 3 enemies alive, 75 - 3 = 72. An overspent budget counts as 0 left, and the outer max holds
    // the figure when new enemies would lower it.
    c->bossPercent = std::max(c->bossPercent, std::floor(100 - std::max(c->spawnpoints / full, 0.0) * 100) - alive);
    c->bossPercentString = text_at(156) + " " + anal_number(c->bossPercent) + "%";
}

oPot* character_exists(double character) {
    oPot* found = nullptr;
    rt::for_each<oPot>([&](oPot& p) {
        if (p.character_id == character) found = &p;
    });
    return found;
}
