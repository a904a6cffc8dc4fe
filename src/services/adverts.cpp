/*
 * Runs one rewarded video attempt at a time through state held on oPersistent. ads_rewarded
 * records the kind and mutes the sound, "finished" marks the video as watched, and "closed" pays
 * the reward and returns to idle. rewardType -1 means idle, which both ads_playing and the wait
 * step rely on. If "closed" does not come in time, the wait step supplies it.
 */
#include "services/adverts.hpp"

#include "assets/names.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/settings.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/run_control.hpp"
#include "platform/audio/audio.hpp"
#include "platform/kits/adverts.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "services/oPersistent.hpp"
#include "ui/badges.hpp"
#include "ui/hud_common.hpp"
#include "ui/hud_title.hpp"

namespace {

constexpr int SOUND_GOLDEN_CORN = snd::sndGoldenCorn, SOUND_FANFARE = snd::sndFanfare;
constexpr double VIDEO_CORN = 5;

// The offer a reward pays for is still up: a video may end long after the player moved on
// (the run over, the roulette gone, the score already doubled).
bool offer_stands(int kind, const oUIState* ui, const oController* c) {
    // Corn and the empty kind depend on no screen or run, so they fall to the default and stand
    // whenever the video ends.
    switch (kind) {
        case REWARD_REVIVE: return c && c->rewarded == 1 && c->play != 0;
        case REWARD_ABILITIES: return ui && ui->abilitiesRoulette == 1 && ui->abilitiesRouletteButton == 2;
        case REWARD_DOUBLE: return ui && ui->x2Button != 0;
        default: return true;
    }
}

void grant(int kind) {
    oUIState* ui = rt::first<oUIState>();
    oController* c = rt::first<oController>();
    if (kind < REWARD_CORN || kind > REWARD_ABILITIES) {
        log("Incorrect reward type: " + number_text(kind));
        return;
    }
    // This check also proves the pointers for the cases below: ui is set for the double and
    // abilities rewards, and c for the revive. Loosening offer_stands would need null checks
    // there.
    if (!offer_stands(kind, ui, c)) {
        log("Reward offer gone: " + number_text(kind));
        return;
    }
    switch (kind) {
        case REWARD_CORN:
            global.SECURE_DONAT += get_inapp_value(0);
            play_nice_sound(SOUND_GOLDEN_CORN, 1, 0);
            if (ui) show_golden_corn_counter(*ui);
            anal_event("Rewarded", "Corn");
            break;
        case REWARD_DOUBLE:
            // The money is paid before the score is doubled: a score of 100 adds 100 to the money
            // and then shows 200. Swapping the lines would pay 200.
            global.SECURE_MONEY += global.SECURE_SCORES;
            global.SECURE_SCORES *= 2;
            update_menu_avaliable();
            // Clearing the button ends the offer, so a second double for the same score is refused
            // by offer_stands.
            ui->x2Button = 0;
            anal_event("Rewarded", "Double");
            break;
        case REWARD_REVIVE:
            resurrect();
            play_nice_sound(SOUND_FANFARE, 0, 0);
            c->rewardedProposed = 1;
            anal_event("Rewarded", "Revive");
            break;
        case REWARD_ABILITIES:
            // The reels stop on the spun result, the fanfare plays and the spun abilities hold.
            roulette_video_granted(*ui);
            anal_event("Rewarded", "Abilities");
            break;
        default:
            break;  // REWARD_NONE pays nothing
    }
}

// The attempt is over, paid or not: back to idle, the loading overlay gone at once and the
// sound back.
void end_attempt(oPersistent& p) {
    // Must come after the grant, which reads rewardType to know what to pay.
    p.rewardType = -1;
    p.rewardedWait = 0;
    if (oUIState* ui = rt::first<oUIState>()) {
        ui->loading = 0;
        ui->loadingF = 0;
    }
    audio::set_master_gain(1);
}

}  // namespace

// Asks the kit for rewarded video alone. The key depends on the system, and one network is
// switched off on the branch that is not iOS.
void ads_init() {
    kits::adverts::set_location_check(false);
    kits::adverts::set_logging(true);
    const int types = kits::adverts::REWARDED_VIDEO;
    if (sys::os_type() == sys::OsType::ios) {
        kits::adverts::initialize(setting(settings::ADS_KEY_IOS), types, 0);
    } else {
        kits::adverts::disable_network(setting(settings::ADS_DISABLED_NETWORK));
        kits::adverts::initialize(setting(settings::ADS_KEY_ANDROID), types, 0);
    }
}

double ads_rewarded(double kind) {
    oPersistent* p = rt::first<oPersistent>();
    // The kit answers in text, so readiness is a comparison with "true". Without the event object
    // there is nowhere to keep the attempt, and no video is shown.
    if (p && kits::adverts::is_loaded(kits::adverts::REWARDED_VIDEO) == "true") {
        p->rewardType = kind;
        audio::set_master_gain(0);
        if (oUIState* ui = rt::first<oUIState>()) ui->loading = 1;
        // The flags of the previous attempt are cleared before the show call, so an old "finished"
        // cannot pay for a new video.
        p->rewardedFinished = 0;
        p->rewardedWait = 0;
        kits::adverts::show(kits::adverts::REWARDED_VIDEO);
        return 1;
    }
    sys::show_message_async(global.TEXT[25]);
    return 0;
}

double ads_playing() {
    const oPersistent* p = rt::first<oPersistent>();
    return p && p->rewardType != -1 ? 1 : 0;
}

// The argument is ignored: the result is 5 whatever id is passed.
double get_inapp_value(double) { return VIDEO_CORN; }

void rewarded_video_callback(oPersistent& p, const std::string& value) {
    if (value == "finished") {
        // Nothing is paid yet; the reward waits for "closed", when the player is back in the game.
        p.rewardedFinished = 1;
        audio::set_master_gain(1);
    } else if (value == "failed") {
        // A load failure changes no state here, so an attempt under way still ends through
        // "closed".
        log("Rewarded load failed");
    } else if (value == "closed") {
        if (p.rewardedFinished == 1) {
            grant(static_cast<int>(p.rewardType));
            p.rewardType = -1;
            // The save comes after the grant, so it is made with the reward already paid.
            save();
        } else {
            sys::show_message_async("CLOSED");
        }
        end_attempt(p);
    }
}

void rewarded_wait_step(oPersistent& p) {
    if (p.rewardType == -1) return;
    // dt() / 60 adds seconds, so the limit of 120 is reached after a total dt of 7200.
    p.rewardedWait += dt() / 60;
    if (p.rewardedWait >= REWARDED_CLOSE_WAIT) {
        log("Rewarded video never closed");
        // Going through the normal "closed" path means a video already reported as finished still
        // pays; an unfinished one just ends the attempt.
        rewarded_video_callback(p, "closed");
    }
}
