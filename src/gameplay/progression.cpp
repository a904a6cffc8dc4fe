#include "gameplay/progression.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/director.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/run_control.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double BOSS_CORN = 5;
constexpr double HOLD_TIME = 2.99;     // the to-be-continued hold keeps the warp just before 3 s
constexpr int SOUND_WARP = snd::sndWarp;
constexpr int SOUND_CONFIRM = snd::sndConfirm;

int world_of(double level) { return static_cast<int>(std::floor((level - 1) / 10)); }

void ensure_stamps() {
    if (global.SECURE_LAST_TIME_WORLDS.size() < 6) global.SECURE_LAST_TIME_WORLDS.resize(6, sys::never_time());
}

void stamp_world(int w) {
    ensure_stamps();
    if (w >= 0 && w < static_cast<int>(global.SECURE_LAST_TIME_WORLDS.size()))
        global.SECURE_LAST_TIME_WORLDS[w] = hooks().services.get_secure_time();
}

void play_on_slomo(int sound, double pitch = 1) {
    audio::Play p;
    p.pitch = pitch;
    p.emitter = global.emitterSlomo;
    if (!audio::emitter_exists(p.emitter)) {
        p.emitter = audio::NO_EMITTER;
        p.gain = global.soundsGain;
    }
    audio::play(sound, p);
}

void set_engine_gain(const oHero* hero, double gain) {
    if (hero && hero->rem >= 0) audio::emitter_set_gain(static_cast<audio::Emitter>(hero->rem), gain);
}

// The next level of a run: the title card, the opening dialog when due, and without one the
// roulette (and, when asked, the level's music).
void open_next_level(oController& c, bool start_music) {
    hooks().ui.show_level_title();
    // After the to-be-continued hold the player is in the menu: no opening dialog there.
    if (c.play != 1) return;
    hooks().story.check_dialog();
    if (c.dialog != 0 || c.play != 1) return;
    choose_abilities();
    if (start_music) start_game_music(c);
}

// The to-be-continued hold: the run is over, the hero healed, the menu set and the mates
// gone; the warp stays just before 3 s until a tap lets it go on.
void hold(oController& c) {
    c.play = 0;
    if (oHero* hero = rt::first<oHero>()) {
        hero->hp = hero->hpp = hero->hpmax;
        hero->wounds = -1;
        hero->headsn = 0;
    }
    if (oUIState* ui = rt::first<oUIState>()) ui->page = PAGE_MAIN;
    rt::for_each<oMate>([](oMate& m) { rt::destroy(&m); });
    c.warptime = HOLD_TIME;
}

bool has_outro_dialog(double level) {
    const auto k = static_cast<std::size_t>(level);
    return level >= 0 && k < global.DIALOGS_OUTRO.size() && global.DIALOGS_OUTRO[k].has_value();
}

bool crossed(double before, double now, double t) { return before < t && now >= t; }

void warp_at_three(oController& c, oHero* hero) {
    audio::stop(c.music);
    set_engine_gain(hero, 0);
    if (global.SECURE_LEVEL == FINAL_LEVEL && c.toBeContinuedSkip == 0) hold(c);
    else change_level(global.SECURE_LEVEL);
}

void warp_end(oController& c) {
    c.warp = 0;
    c.warptime = 0;
    // The opening dialog's end deals the roulette and starts the game music; a level without
    // one would otherwise be left with the menu track and no roulette.
    open_next_level(c, true);
}

}  // namespace

double challenge_due_time(double stamp) {
    if (!sys::date_valid(stamp) || stamp <= sys::never_time()) return sys::never_time();
    double midnight = sys::date_create_datetime(sys::date_get_year(stamp), sys::date_get_month(stamp),
                                                sys::date_get_day(stamp), 0, 0, 0);
    return sys::date_inc_day(midnight, 1);
}

bool challenge_due(double stamp, double now) {
    if (!sys::date_valid(now) || now <= sys::never_time()) return false;
    // From the due midnight on, to the second: the countdown runs out in the frame the
    // reward becomes due.
    return sys::date_compare_datetime(now, challenge_due_time(stamp)) >= 0;
}

void pay_boss_corn() {
    const oController* c = controller();
    global.SECURE_DONAT += BOSS_CORN;
    anal_event("Challenge", std::to_string(global.world));
    if (c && c->replay) stamp_world(global.world);
    save();
}

void after_level_advance() {
    oController* c = controller();
    if (!c) return;
    const double L = global.SECURE_LEVEL;
    if (std::fmod(c->level, 10) != 0) change_level(L + 1);
    else global.SECURE_LEVEL = std::min(L + 1, FINAL_LEVEL);
    save();
    if (oUIState* ui = rt::first<oUIState>()) {
        ui->page = PAGE_SCORES;
        if (global.SECURE_SCORES > global.maxScores) ui->newHighscore = 1;
    }
    c->endOfLevel = 0;
}

void after_corn() {
    oController* c = controller();
    // A corn lost after the run ended (Pause -> End, a cloud copy taken over) must not
    // raise the saved level or open the Scores page outside a run.
    if (!c || c->play != 1) return;
    if (oUIState* ui = rt::first<oUIState>()) ui->x2Button = 1;
    hooks().ui.update_menu_avaliable();
    // The won abilities go first, so HP boost does not outlive its level.
    c->abilitiesList.clear();
    calc_hp();
    if (oHero* hero = rt::first<oHero>()) {
        hero->hp = std::min(hero->hp, hero->hpmax);
        hero->hpp = std::min(hero->hpp, hero->hpmax);
    }
    if (c->replay) {
        stamp_world(global.world);
        save();
        end_game();
        return;
    }
    if (has_outro_dialog(c->level)) {
        start_menu_music(*c);
        // Its end advances the level; without the dialog player it advances at once.
        if (hooks().story.start_dialog(2, 0, 1)) return;
    }
    after_level_advance();
}

void continue_playing() {
    oController* c = controller();
    if (!c) return;
    if (oUIState* ui = rt::first<oUIState>()) ui->page = PAGE_MAIN;
    hooks().services.post_score(global.SECURE_SCORES);
    if (global.SECURE_SCORES > global.maxScores) {
        global.maxScores = global.SECURE_SCORES;
        save();
    }
    if (c->play == 1) {
        if (oHero* hero = rt::first<oHero>()) {
            hero->firerate = std::floor(hero->firerate / 2);
            hero->redrawhp = 1;
        }
        if (std::fmod(c->level - 1, 10) != 0 && c->overMaxLvl == 0) open_next_level(*c, false);
        else c->warp = 1;
    } else if (c->playAgain == 1) {
        play_button();
        c->playAgain = 0;
    }
    hooks().render.rebuild_brainform_ring();
    global.SECURE_SCORES = 0;
}

void warp_step() {
    oController* c = controller();
    if (!c || c->warp != 1 || c->dialog != 0) return;
    oHero* hero = rt::first<oHero>();
    const double before = c->warptime;
    const bool holding = c->play == 0 && c->toBeContinuedSkip == 0 && before >= HOLD_TIME && before < 3;
    if (holding && c->mediumtap) {
        c->toBeContinuedSkip = 1;
        audio::Play p;
        p.gain = global.soundsGain;
        p.pitch = sys::random_range(0.8, 1.2);
        audio::play(SOUND_CONFIRM, p);
    }
    if (before == 0) play_on_slomo(SOUND_WARP);
    if (c->warptime < 6) c->warptime = std::min(c->warptime + global.FT, 6.0);
    const double now = c->warptime;
    if (crossed(before, now, 2)) audio::set_gain(c->music, 0, 1.0);
    if (crossed(before, now, 3)) {
        warp_at_three(*c, hero);
        if (c->warptime < 3) return;  // the hold
    }
    if (now >= 3.5 && before < 6) {
        const double from = std::max(before, 3.5);
        hooks().render.warp_day_clock(2 * (func_for_timewarp(now) - func_for_timewarp(from)));
    }
    if (crossed(before, now, 3.5)) start_menu_music(*c, true);
    if (now >= 3.5 && before < 4.5) set_engine_gain(hero, std::clamp(now - 3.5, 0.0, 1.0));
    if (crossed(before, now, 4.5)) audio::set_master_gain(1);
    if (now >= 6) warp_end(*c);
}
