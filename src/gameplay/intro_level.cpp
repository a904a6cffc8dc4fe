/*
 * Starts and ends the introductory level and runs its per-step parts: the grant of shield and
 * laser, the progress reports and the clock behind the entry look. Starting overwrites the secure
 * upgrades and the hero's health with fixed values. Ending clears the road and rebuilds level,
 * world and budgets from the stored progress for the menus. The steps and the end do nothing
 * unless global.introLevel is 1, so it must be set before they run.
 */
#include "gameplay/intro_level.hpp"
#include "core/numbers.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/director.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double INTRO_LEVEL = 33;
constexpr double INTRO_WORLD = 2;
constexpr double INTRO_POT = 1;
constexpr double INTRO_HP = 20;
constexpr double INTRO_FIRERATE = 6;
constexpr double INTRO_SPAWN_LEFT = 200, INTRO_SPAWN_FULL = 500;
constexpr double HERO_Y = 150;
constexpr size_t SHIELD = 4, LASER = 5;
constexpr double GRANTED_LEVEL = 14;
constexpr double REPORT_STEPS = 20;  // the budget reported in twentieths, sent as percent
constexpr double ENTRY_LOOK_SECONDS = 1;

// REZUVAZOZAR, HOMING CORN, POPCORN MAGNET, ADRENALINE, SHIELD, LASER, BRAINFORM.
constexpr std::array<double, 7> INTRO_UPGRADES = {20, 20, 10, 5, 0, 0, 4};

// What the level leaves on the road; none of it may outlive the end of the intro level.
constexpr std::array<KindId, 9> ROAD_KINDS = {KindId::oPopcorn, KindId::oEnemy,  KindId::oSpawner,
                                              KindId::oBonus,   KindId::oMate,   KindId::oBullet,
                                              KindId::oMissile, KindId::oVtext,  KindId::oDolphin};

std::string language_name() {
    const size_t i = static_cast<size_t>(75 + std::clamp(global.LANGUAGE, 0, 6));
    return i < global.TEXT.size() ? global.TEXT[i] : std::string();
}

void clear_road() {
    for (KindId k : ROAD_KINDS)
        rt::runtime().for_each(static_cast<int>(k), [](rt::Instance& i) { rt::destroy(&i); });
}

void remove_boss(oController& c) {
    if (c.boss > 0) rt::destroy(rt::runtime().find(to_int<rt::InstanceId>(c.boss)));
    c.boss = -1;  // "none, after the intro level"; the next step outside a run makes it 0
    c.bosstime = 0;
}

void reset_hero(oHero& h) {
    h.wounds = -1;
    h.headsn = 0;
    h.redrawhp = 1;
    h.laser = 0;
    h.x = 0;
    h.y = HERO_Y;
}

// The menu object's part: the stand-by screen and the level numerals of the menu.
void end_for_menus(const oController& c) {
    oUIState* ui = rt::first<oUIState>();
    if (!ui) return;
    ui->noiseScreen = 1;
    ui->levelroman = roman(c.level);
    ui->levelromanmain = global.TEXT[151] + " " + ui->levelroman;
}

void level_budgets(oController& c) {
    c.enemyhpm = formula_enemy_hp_multiplier(c.level);
    calc_hp();
    c.spawnpointsfull = c.spawnpoints = formula_level_weight(c.level);
    c.popcornLeftFull = formula_money_for_level(c.level);
}

void level_world(oController& c) {
    // Levels 1 to 10 give world 0 and 11 to 20 world 1; from 51 on it stays 5.
    change_world(std::clamp(std::floor((c.level - 1) / 10), 0.0, 5.0));
    if (oUIState* ui = rt::first<oUIState>()) ui->worldroll = global.world;
    c.musicIs = global.world;
}

}  // namespace

void start_intro_level() {
    oController* c = controller();
    if (!c) return;
    change_world(INTRO_WORLD);
    change_skin(INTRO_POT, 0);
    // Stops at the end of the shorter table.
    for (size_t i = 0; i < INTRO_UPGRADES.size() && i < global.SECURE_UPGRADES.size(); ++i)
        global.SECURE_UPGRADES[i] = INTRO_UPGRADES[i];
    update_player_upgrades();
    c->acharges = c->adrenaline;
    if (oHero* h = rt::first<oHero>()) {
        // Written after update_player_upgrades() so that the fixed values are the last ones set
        // here.
        h->firerate = INTRO_FIRERATE;
        h->hp = h->hpp = h->hpmax = INTRO_HP;
    }
    c->level = c->replayLevel = INTRO_LEVEL;
    c->enemyhpm = formula_enemy_hp_multiplier(INTRO_LEVEL);
    c->play = 1;
    c->spawnpoints = INTRO_SPAWN_LEFT;
    c->spawnpointsfull = INTRO_SPAWN_FULL;
    c->popcornLeftFull = formula_money_for_level(INTRO_LEVEL);
    global.SECURE_MONEY = 0;
    start_game_music(*c);
    c->intro = 0;
    c->introWhite = 0;
    // Negative, so the director may spawn. Its phase clock stands still while introLevel is 1, so
    // no obstacle phase starts.
    c->obstaclesTime = -20;
    anal_event("Start intro level", language_name());
}

void end_intro_level(double normal) {
    oController* c = controller();
    if (!c || global.introLevel != 1) return;
    // Only a normal of 0 keeps the present progress; any other value resets it below.
    const bool cloud = normal == 0;
    anal_event(std::string("End intro level ") + (cloud ? "cloud" : "normal"), language_name());
    if (c->music >= 0) audio::set_gain(c->music, 0);
    c->pause = 0;
    // A normal end goes back to the fresh start first, so the level and the menus below
    // already show what the first save will hold.
    if (!cloud) reset_progress(1);
    c->level = c->replayLevel = global.SECURE_LEVEL;
    end_for_menus(*c);
    c->intro = 1.5;
    c->moveIntro = cloud && c->level > 1 ? 1 : 0;
    // From here on a second call of this function, like the step functions, returns at once.
    global.introLevel = 0;
    c->play = 0;
    c->warptime = 0;
    oHero* h = rt::first<oHero>();
    if (h) reset_hero(*h);
    remove_boss(*c);
    clear_road();
    // After the road is cleared: a removed enemy counts toward the old level's progress.
    c->bossPercent = 0;
    c->bossPercentString = global.TEXT[156] + " 0%";
    // The logo has to exist again, since intro is now above 0 and forward_speed() takes the road's
    // speed from it in tunnel worlds.
    rt::runtime().create(0, HERO_Y, static_cast<int>(KindId::oBRV));
    level_budgets(*c);
    level_world(*c);
    update_player_upgrades();
    hooks().ui.update_menu_avaliable();
    calc_mates_unlocked();
    hooks().ui.build_skins_list();
    global.SLOMO = 1;
    c->adrenalineDraw = 0;
    change_skin(global.skinSelected, 1);
    std::fputs("Intro end\n", stderr);
}

void intro_level_grant_step() {
    if (global.introLevel != 1 || global.SECURE_MONEY == 0) return;
    // The size test guards both indices used below. A nonzero shield upgrade means the grant is
    // already made, so it isn't repeated.
    if (global.SECURE_UPGRADES.size() <= LASER || global.SECURE_UPGRADES[SHIELD] != 0) return;
    global.SECURE_UPGRADES[SHIELD] = global.SECURE_UPGRADES[LASER] = GRANTED_LEVEL;
    update_player_upgrades();
}

void intro_level_reports_step() {
    oController* c = controller();
    // Written as a negated comparison so that NaN is refused along with 0, before the division.
    if (!c || global.introLevel != 1 || !(c->spawnpointsfull > 0)) return;
    // An overspent budget reads as 0 %, never as a negative report.
    const double p = std::max(std::ceil(c->spawnpoints / c->spawnpointsfull * REPORT_STEPS), 0.0);
    // Only a new low is reported: 200 of 500 gives 8, sent as 40; 190 still gives 8 after ceil()
    // and sends nothing; 170 gives 7, sent as 35.
    if (!(p < c->analIntroPercent)) return;
    c->analIntroPercent = p;
    anal_event("Intro percent", std::to_string(static_cast<long long>(p * 5)));
}

void intro_level_clock_step() {
    oController* c = controller();
    if (!c || global.introLevel != 1) return;
    // Uses the time before this step's advance: 3 at time 0, 2.75 at 0.25, then 0 from 1 on. With
    // warp set, forward_speed() adds warptime * 40, but only below 3.
    c->warptime = c->introLevelTime < ENTRY_LOOK_SECONDS ? 3 - c->introLevelTime : 0;
    c->introLevelTime += global.FT;
}
