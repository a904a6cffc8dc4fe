#include "gameplay/oController.hpp"
#include "core/numbers.hpp"

#include "core/clock.hpp"
#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/director.hpp"
#include "gameplay/input.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/music.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/progression.hpp"
#include "gameplay/run_control.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/clock.hpp"

#include <cmath>

namespace {

constexpr double HERO_Y = 150;
constexpr int PALM_PAIRS = 8;
constexpr double PALM_X = 250, PALM_STEP = 300;


void create_at(KindId k, double x, double y) { rt::runtime().create(x, y, static_cast<int>(k)); }

// The run-state fields at their start values (the table of the run state).
void start_run_state(oController& c) {
    c.level = global.SECURE_LEVEL;
    c.replayLevel = c.level;
    c.popcornLeftFull = formula_money_for_level(c.level);
    c.enemyhpm = formula_enemy_hp_multiplier(c.level);
    c.dialogsFinished = global.introLevel == 1 ? 0 : c.level - 1;
    c.moveIntro = c.level > 1 ? 1 : 0;
    c.ww = global.w;
    c.hh = global.h;
    c.w = global.w / 2;
    c.h = global.h / 2;
    global.GAMEPAD = 0;
    global.fspeed = 1;
    global.acol = global.acol06 = 8421504;
    global.hdriacol = 0;
    global.skycol = global.allcol = 16777215;
}

}  // namespace

void oController::create() {
    depth = -1e9;  // (frame compositing) its draw, the threat silhouettes, follows every scene pass
    hooks().services.game_service_login();
    pushSetupStage = -1;
    pushSetupTimer = 0;
    pushSetupPause = 0.25;
    pushSetupDays = 7;
    pushSetupMap = -1;
    pushSetupNid = -1;
    // iOS gives the player's name with the sign-in itself: there is nothing to refresh.
    nameUpdated = sys::os_type() == sys::OsType::ios ? 1 : 0;
    hooks().render.camera_start();
    pfx = global.vhs;
    start_run_state(*this);
    serverTimeRequest = -1;
    hooks().services.request_server_time();
    serverTimeInc = 0;
    timekey = {"year", "month", "day", "hour", "minute", "second"};
    shareReward = 0;
    shareDidFinish = 0;
    shareAndroidTime = sys::date_current_datetime();
    abilitiesList.clear();
    init_director_tables(*this);   // the director's tables, before the world is chosen
    load_formation_paths();
    // The objects that live for the whole run; a kind whose class is not built yet is
    // created as a plain instance, so counts and searches already find it.
    create_at(KindId::oUI, 0, 0);
    create_at(KindId::oBackground, 0, 0);
    create_at(KindId::oAlphaDraw, 0, 0);
    create_at(KindId::oDrawObstacles, 0, 0);
    create_at(KindId::oHero, 0, HERO_Y);
    create_at(KindId::oBRV, 0, HERO_Y);
    calc_mates_unlocked();
    global.world = 0;
    change_world(std::floor((level - 1) / 10));
    if (oUIState* ui = rt::first<oUIState>()) ui->worldroll = global.world;
    init_music_tables(*this);
    renew_slomo_emitter();
    start_menu_music(*this, true);
    spawnpoints = spawnpointsfull = formula_level_weight(level);
    bossPercentString = global.TEXT[156] + " 0%";
    if (global.introLevel == 1) start_intro_level();
    for (int k = 0; k < PALM_PAIRS; ++k) {
        create_at(KindId::oPalm, -PALM_X, PALM_STEP * k);
        create_at(KindId::oPalm, PALM_X, PALM_STEP * k);
    }
}

void oController::begin_step() {
    advance_frame_clock(ssSlomo, VRF, VRT);
    hooks().services.server_time_tick();
    if (global.introLevel != 1) level = global.SECURE_LEVEL;
}

void oController::step() {
    steer(*this);
    playf_ramp(*this);
    forward_speed(*this);
    music_step(*this);
    camera_roll(*this);
    if (normalPlay == 1 && endOfLevel == 0) spawn_director_step();
    roadside_step();
    adrenaline_look_step();
    update_gamepad();
    hooks().services.player_name_step();
    auto_quality(*this, measured_frame_rate());
    music_crossfade(*this);
    if (!play) boss = 0;
    warp_step();
    orientation_step(*this);
    tutorial_requests(*this);
    intro_level_grant_step();
    stop_shield_sound(*this);
    popcorn_pitch_decay(*this);
    autosave(*this);
    lastFireRateBonus = play ? lastFireRateBonus + global.FT : 0;
    screenshot_mode_step(*this);
    developer_counters_step(*this);
    gestures(*this);
    hooks().services.push_and_share_step();
    hooks().render.camera_setup();
    intro_level_reports_step();
    dev_benchmark_step(*this);
    developer_keys_step(*this);
}

void oController::draw_begin() {
    slow_motion_draw_begin();  // the adrenaline rule, the HP and boss rings, the lab monitor
    // The draw handlers of the bodies the opaque pass leaves out, once per drawn frame.
    draw_other_bodies();
    hooks().ui.redraw_corn();
    hooks().render.scene_lights();
}

void oController::draw() {
    hooks().render.threat_pass();
    normalPlay = normal_play_now(*this);
}

void oController::draw_gui() {
    // The intro level's clock first: its entry look is the warptime the compositing reads.
    intro_level_clock_step();
    hooks().render.frame_compositing();
}

void oController::async_http(const rt::AsyncEvent& ev) { hooks().services.controller_http(ev); }

void oController::async_dialog(const rt::AsyncEvent& ev) { developer_console_reply(*this, ev); }
