/*
 * Opens the phone's share sheet and later decides, by polling, whether that share earns golden
 * corn. share stamps the start time and a finished flag on oController; share_step, run through
 * push_and_share_step, reads them back together with the sheet's own answers. A share is judged
 * while shareReward is 1 and the UI state's shared is 0, and the verdict sets shared to 1 whether
 * or not it paid.
 */
#include "services/share.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/settings.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/share_sheet.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "services/reminders.hpp"
#include "services/trusted_time.hpp"
#include "ui/badges.hpp"
#include "ui/hud_common.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr double ANDROID_AWAY_SECONDS = 5;
constexpr double SHARE_REWARD = 5;
constexpr int GOLDEN_CORN_SOUND = snd::sndGoldenCorn;
constexpr int TEXT_SOCIAL_ONLY = 198;
constexpr int TEXT_LANGUAGE_NAMES = 75;

// Activities that do not reach other people: they earn nothing.
constexpr std::array<int, 8> EXCLUDED_ACTIVITIES = {3, 4, 5, 6, 7, 8, 9, 13};
constexpr const char* NOTES_EXTENSION = "com.apple.mobilenotes.SharingExtension";

// On Android no activity is examined, so a finished share earns there whatever its target.
bool earns(sys::OsType os, int activity, const std::string& text) {
    if (os == sys::OsType::android) return true;
    if (std::find(EXCLUDED_ACTIVITIES.begin(), EXCLUDED_ACTIVITIES.end(), activity) != EXCLUDED_ACTIVITIES.end())
        return false;
    return text != NOTES_EXTENSION;
}

void pay_reward(oUIState* ui) {
    global.SECURE_DONAT += SHARE_REWARD;
    if (ui) show_golden_corn_counter(*ui);
    update_menu_avaliable();
    play_nice_sound(GOLDEN_CORN_SOUND, 0, 0);
    // share_step goes no further unless this is 1, so clearing it closes the offer.
    if (oController* c = rt::first<oController>()) c->shareReward = 0;
    global.SECURE_SHARED_TODAY += 1;
    // This is the trusted time, not the device clock; it is global.myBirthTime while no valid
    // trusted time is held.
    global.SECURE_LAST_TIME_SHARED = get_secure_time();
    // Paid golden corn must survive a kill before the next save.
    save();
}

}  // namespace

std::string share_text(double score) { return "I just ate " + cost2kmb(score) + " popcorn in #Brevonia!"; }

void share(double score, bool with_image) {
    if (oController* c = rt::first<oController>()) {
        // The stamp and the flag are set before the launch, because share_step measures the time
        // away from this moment.
        c->shareAndroidTime = sys::date_current_datetime();
        c->shareDidFinish = 1;
    }
    const oUIState* ui = rt::first<oUIState>();
    // Without a UI state all three are 0 and the anchor falls on the origin.
    const double uis = ui ? ui->uis : 0, w = ui ? ui->w : 0, h = ui ? ui->h : 0;
    namespace sheet = kits::share_sheet;
    sheet::set_anchor(w - 125 * uis, h + 158 * uis);
    sheet::prepare();
    sheet::add_text(share_text(score));
    if (with_image) sheet::add_image(io::data_path(SHARE_IMAGE));
    const sys::OsType os = sys::os_type();
    if (os == sys::OsType::ios) sheet::add_link(setting(settings::STORE_LINK_IOS));
    else if (os == sys::OsType::android) sheet::add_link(setting(settings::STORE_LINK_ANDROID));
    sheet::launch();
    // The clamp keeps the index within 75 to 81; language 2 reads entry 77.
    const int name = TEXT_LANGUAGE_NAMES + std::clamp(global.LANGUAGE, 0, 6);
    anal_event("Share", name < static_cast<int>(global.TEXT.size()) ? global.TEXT[name] : std::string());
}

void share_step(oController& c) {
    // On Android the time away stands in for a completion report. A step that runs 3 seconds after
    // the launch clears the flag until the next share; if the first step comes after 8 seconds,
    // the flag is still 1 and the share counts as finished. This runs before the reward test
    // below, so the flag is kept up to date even with no reward on offer.
    if (sys::date_second_span(c.shareAndroidTime, sys::date_current_datetime()) < ANDROID_AWAY_SECONDS)
        c.shareDidFinish = 0;
    oUIState* ui = rt::first<oUIState>();
    if (c.shareReward != 1 || !ui || ui->shared != 0) return;
    const sys::OsType os = sys::os_type();
    namespace sheet = kits::share_sheet;
    // On other systems neither half can hold, so nothing is judged there.
    const bool finished = (os == sys::OsType::ios && sheet::completed()) ||
                          (os == sys::OsType::android && c.shareDidFinish == 1);
    if (!finished) return;
    const int activity = sheet::activity_code();
    // iOS names the activity a little after it reports the share done: wait for it.
    if (os == sys::OsType::ios && activity == -1) return;
    const std::string text = sheet::activity_text();
    if (earns(os, activity, text)) pay_reward(ui);
    else sys::show_message_async(global.TEXT.size() > TEXT_SOCIAL_ONLY ? global.TEXT[TEXT_SOCIAL_ONLY] : std::string());
    log("Shared to " + text);
    anal_event("Shared to", text);
    // A refused share is closed too, though its shareReward stays 1, since only pay_reward clears
    // it here.
    ui->shared = 1;
}

void push_and_share_step() {
    oController* c = rt::first<oController>();
    if (!c) return;
    reminders_step(*c);
    share_step(*c);
}
