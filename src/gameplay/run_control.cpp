/*
 * Carries a run from the play button to its end and keeps the per-step rules that depend on it.
 * play_button fills the controller, hero and interface state for a new run, death marks the hero
 * and opens the revive offer, resurrect undoes that, and end_game resets everything for the menu.
 * They share oController, oHero, oUIState and the globals, and look the objects up on each call
 * because any of them may be absent. The step functions read the play flag that play_button sets
 * and end_game clears.
 */
#include "gameplay/director.hpp"
#include "core/numbers.hpp"
#include "gameplay/run_control.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/startup.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/loadout.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double AUTOSAVE_SECONDS = 3;
// Rates from 30 to 50 belong to neither side: at 40 fps auto_quality sets both timers back to 0,
// so only an unbroken slow or fast stretch leads to a change.
constexpr double LOW_FPS = 30, HIGH_FPS = 50;
constexpr double LOW_FPS_SECONDS = 3, HIGH_FPS_SECONDS = 5;

std::string boss_percent_zero() { return global.TEXT[156] + " 0%"; }

void clear_hero_charges(oHero& hero) {
    hero.shieldcharge = 0;
    hero.lasercharge = 0;
    hero.brainformLoading = 0;
}

// Falls back to playing without an emitter when the stored one no longer exists, so the sound is
// still heard.
void play_on_slomo(int sound) {
    audio::Play p;
    p.emitter = global.emitterSlomo;
    if (!audio::emitter_exists(p.emitter)) p.emitter = audio::NO_EMITTER;
    audio::play(sound, p);
}

}  // namespace

// A negative handle means there is no emitter to free. The old one is freed before its handle is
// overwritten, since nothing else here could reach it afterwards.
void renew_slomo_emitter() {
    if (global.emitterSlomo >= 0) audio::emitter_free(global.emitterSlomo);
    global.emitterSlomo = audio::emitter_create();
}

// Starts a run at the saved level, or a replay when the world on show is not the one that level
// belongs to. Does nothing without a controller; the hero and the interface state are optional.
void play_button() {
    oController* c = controller();
    if (!c) return;
    oUIState* ui = rt::first<oUIState>();
    oHero* hero = rt::first<oHero>();
    const double L = global.SECURE_LEVEL;
    // Worlds count from 0 and hold ten levels each: level 10 gives floor(9 / 10) = 0 and level 11
    // gives floor(10 / 10) = 1.
    const int saved_world = static_cast<int>(std::floor((L - 1) / 10));
    if (global.world != saved_world) {
        c->replay = 1;
        // A replay is played at the last level but one of the chosen world: world 2 covers levels
        // 21 to 30 and gives (2 + 1) * 10 - 1 = 29.
        c->replayLevel = (global.world + 1) * 10 - 1;
    } else {
        c->replay = 0;
        c->replayLevel = L;
    }
    c->play = 1;
    anal_screen("Play");
    anal_event("Orientation", std::to_string(global.SCREEN_ORIENTATION));
    if (ui && ui->leveltitleshow) {
        hooks().ui.show_level_title();
        ui->leveltitleshow = 0;
    }
    global.SECURE_SCORES = 0;
    // The money and the enemy hit points come from the saved level, scaled by this factor, while
    // the spawn points follow the level actually played.
    const double r = formula_replay_reward(global.world, saved_world);
    c->popcornLeftFull = formula_money_for_level(L) * r;
    c->spawnpoints = c->spawnpointsfull = formula_level_weight(c->replayLevel);
    c->enemyhpm = formula_enemy_hp_multiplier(L) * r;
    if (hero && hero->died) resurrect();
    const double pot_sound = skin_value(global.skinSelected, SKIN_SOUND);
    // A skin value of -1 means that the skin has no start sound of its own.
    if (pot_sound != -1) play_on_slomo(to_int(pot_sound));
    if (hero) clear_hero_charges(*hero);
    hooks().render.rebuild_brainform_ring();
    c->acharge = 0;
    c->acharges = c->adrenaline;
    // This has to come before the two tests of dialog below, because a story dialog it opens holds
    // back the choice of abilities and the game music. Replays skip the story.
    if (!c->replay) hooks().story.check_dialog();
    // Level 1's camera comes down through its story's "/lower"; with no story to play (a
    // language whose streams are not built) it would wait on the title for ever.
    if (c->moveIntro == 0 && c->dialog == 0) c->moveIntro = 1;
    if (c->dialog == 0) {
        choose_abilities();
        start_game_music(*c);
    }
    calc_hp();
    c->rewarded = 0;
    c->endOfLevel = 0;
    if (hero) hero->firerate = 0;
    if (ui) ui->playtime = 0;
    c->toBeContinuedSkip = 0;
    calc_percent();
    if (ui) ui->newHighscore = 0;
    c->obstaclesTime = sys::random_range(-40, -20);
    global.attemptsWas += 1;
    // A run that ended in the to-be-continued hold never went through end_game: without
    // this the next run would inherit a dearer revive and no video offer.
    c->cornContinue = 0;
    c->rewardedProposed = 0;
    // A run started while the world map still rolled leaves the neighbour's track looping.
    stop_next_music(*c);
}

// Ends the run and shows page 6 of the interface. The ability list is emptied before calc_hp, and
// the hero's hit points are refilled from hpmax only after it. died is left as it is: play_button
// revives a dead hero when the next run starts.
void end_game() {
    oController* c = controller();
    if (!c) return;
    oUIState* ui = rt::first<oUIState>();
    oHero* hero = rt::first<oHero>();
    c->abilitiesList.clear();
    calc_hp();
    start_menu_music(*c);
    c->replay = c->play = c->pause = 0;
    c->rewardedProposed = c->cornContinue = c->rewarded = c->overMaxLvl = 0;
    if (ui) {
        ui->pagef[0] = 0;
        ui->page = 6;
        ui->x2Button = 1;
    }
    if (hero) {
        clear_hero_charges(*hero);
        hero->hp = hero->hpp = hero->hpmax;
        hero->wounds = -1;
        hero->headsn = 0;
    }
    c->bosstime = 0;
    c->bossPercent = 0;
    c->bossPercentString = boss_percent_zero();
    c->spawnpoints = c->spawnpointsfull;
    c->spawnpause = 0;
    c->endOfLevel = 0;
    // Freeing the old emitter ends the sounds still on it, so this must come before the closing
    // sound below, which would otherwise be cut off at once.
    renew_slomo_emitter();
    // Only a higher score counts as new; an equal one gets one of the two ordinary closing sounds.
    // maxScores is just read here.
    if (global.SECURE_SCORES > global.maxScores) {
        if (ui) ui->newHighscore = 1;
        play_on_slomo(46);
    } else {
        play_on_slomo(static_cast<int>(sys::choose({47, 48})));
    }
    hooks().ui.update_menu_avaliable();
    if (!hooks().services.game_service_signed_in()) hooks().services.game_service_login();
}

void death() {
    oController* c = controller();
    oHero* hero = rt::first<oHero>();
    if (!hero) return;
    hero->died = 1;
    hero->shield = 0;
    hero->laser = 0;
    // With rewarded at 1, normal_play_now gives 0 until resurrect or end_game clears it.
    if (c) c->rewarded = 1;
    hero_death_effects(*hero);
    // Reported before end_game can run, since that sets cornContinue back to 0.
    if (c) anal_event_ext("Death", anal_number(c->level), anal_number(global.attemptsWas), c->cornContinue);
    // With the menus switched off nothing would offer the revive.
    if (oUIState* ui = rt::first<oUIState>(); ui && !ui->enabled) end_game();
}

void resurrect() {
    oHero* hero = rt::first<oHero>();
    if (hero) {
        hero->died = 0;
        hero->hp = hero->hpp = hero->hpmax;
        hero->redrawhp = 1;
        hero->y = -hero->ystart;
        hero->vsped = 0;
    }
    if (oController* c = controller()) c->rewarded = 0;
}

// play has to be 0 or 1: play - 0.5 gives the direction, so at T = 1 the full way takes 20 ticks.
// Both curves start fast and settle gently at their end. Halfway, playfc is about 0.71 on the way
// in and 0.29 on the way out.
void playf_ramp(oController& c) {
    c.playf = std::clamp(c.playf + (c.play - 0.5) * global.T * 0.1, 0.0, 1.0);
    const double half_pi = M_PI / 2;
    c.playfc = c.play ? std::sin(c.playf * half_pi) : 1 - std::sin((1 - c.playf) * half_pi);
}

// Outside a run the timer stands still rather than going back to 0, so the next run continues from
// the time already counted.
void autosave(oController& c) {
    if (c.play) c.savetimer += global.FT;
    if (c.savetimer > AUTOSAVE_SECONDS) {
        save();
        c.savetimer = 0;
    }
}

// A slow device is stepped down twice: after 3 seconds below 30 fps pfx goes off, and after 3 more
// the low quality is set and the automatic ends. If pfx is already off, the first step is skipped.
void auto_quality(oController& c, double fps) {
    if (global.autoQuality != 1) return;
    oUIState* ui = rt::first<oUIState>();
    if (fps < LOW_FPS) {
        c.lowFpsTimer += global.FTA;
        if (c.lowFpsTimer > LOW_FPS_SECONDS) {
            if (c.pfx) {
                c.pfx = 0;
                if (ui) ui->settingGraphicsSwitch[1] = 0;
                anal_event_ext("Auto quality", "Shader off", global.deviceName, 0);
            } else {
                set_quality(0);
                if (ui) ui->settingGraphicsSwitch[0] = 0;
                anal_event_ext("Auto quality", "Low quality set", global.deviceName, 0);
                global.autoQuality = 0;
            }
            save();
            c.lowFpsTimer = 0;
        }
    } else {
        c.lowFpsTimer = 0;
    }
    // Tested again because the slow branch above may just have switched the automatic off.
    if (global.autoQuality != 1) return;
    if (fps > HIGH_FPS) {
        c.highFpsTimer += global.FTA;
        if (c.highFpsTimer > HIGH_FPS_SECONDS) {
            anal_event_ext("Auto quality", "High quality", global.deviceName, fps);
            // A device that stays fast keeps its present settings and is no longer measured.
            global.autoQuality = 0;
            save();
        }
    } else {
        c.highFpsTimer = 0;
    }
}

// The exact comparison of playf with 1 works because playf_ramp clamps it to exactly 1.0. Without
// an interface object the menus count as clear.
double normal_play_now(const oController& c) {
    const oUIState* ui = rt::first<oUIState>();
    const bool menus_clear = !ui || (ui->page == 0 && ui->leveltitlef == 0 && ui->abilitiesRouletteF == 0 &&
                                     ui->abilitiesRoulette == 0);
    return c.play == 1 && c.playf == 1 && menus_clear && c.dialog == 0 && c.tutorialShow == 0 && c.rewarded == 0 &&
                   c.warp == 0 && c.pause == 0
               ? 1
               : 0;
}

void stop_shield_sound(const oController& c) {
    if (c.play) return;
    oHero* hero = rt::first<oHero>();
    if (hero && hero->shieldsnd >= 0 && audio::is_playing(to_int(hero->shieldsnd))) {
        audio::stop(to_int(hero->shieldsnd));
        // -1 marks that no loop is held, so later steps don't try to stop it again.
        hero->shieldsnd = -1;
    }
}
