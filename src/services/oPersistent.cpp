/*
 * Turns the platform's callbacks into the state of the cloud sync, and decides when a save may be
 * uploaded. create arms alarm 0, which issues the cloud start and arms itself again while the
 * start is not allowed. The answer arrives through async_social or async_cloud, and both pass it
 * on only until a first record was handled. Meanwhile step runs down the waits, derives
 * cloudLoading and requests the conflict chooser once waitController is set. cloud_upload_ready
 * judges by the flags these leave behind.
 */
#include "services/oPersistent.hpp"

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/save_read.hpp"
#include "core/settings.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "gameplay/oController.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/adverts.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/kits/game_services.hpp"
#include "platform/sys/os.hpp"
#include "services/adverts.hpp"
#include "services/cloud.hpp"
#include "services/game_services.hpp"
#include "services/reminders.hpp"
#include "story/tutorial.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr size_t LOGGED_BYTES = 64 * 1024;
constexpr double CONFLICT_CHOOSER_HINT = 10;
constexpr double INTRO_LEVEL_SETTLE_SECONDS = 1.5;

// The developer's own console, not the game's log.
void debug_console(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

bool developer_balance() { return global.SECURE_DONAT == dev_balance(); }

bool signed_in() { return kits::game_services::signed_in(); }

std::string letters_and_digits(const std::string& text) {
    std::string out;
    // Read as unsigned char because std::isalnum is undefined for negative values, which bytes
    // above 127 can be as plain char.
    for (unsigned char ch : text)
        if (std::isalnum(ch)) out += static_cast<char>(ch);
    return out;
}

void type_branch(oPersistent& p, const nlohmann::json& map) {
    const std::string type = read_key(map, "type", "error");
    if (type == "sync") {
        if (p.cloudSynchronized == 0) cloud_sync_event(p, map);
    } else if (type == "sync_changes") {
        std::string reason = read_key(map, "reason", "error");
        // A missing reason reads as "error" and is therefore reported, not taken for "ok".
        if (reason == "ok") return;
        reason = letters_and_digits(reason);
        log("SYNC CHANGES: " + reason);
        anal_event("SYNC CHANGES", reason);
    } else if (type != kits::game_services::SCORE_POST_RESULT_TYPE) {
        log("UNKNOWN SOCIAL EVENT: " + type + " " + logged_json(map));
    }
}

}  // namespace

std::string logged_text(const std::string& text) {
    if (text.size() <= LOGGED_BYTES) return text;
    // text[cut] is the first byte dropped. A three-byte character starting at 65535 leaves a
    // continuation byte at 65536, so the cut moves back to 65535 and the whole character goes.
    size_t cut = LOGGED_BYTES;
    // Never end inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + " ... (" + std::to_string(text.size()) + " bytes)";
}

std::string logged_json(const nlohmann::json& map) { return logged_text(io::json_encode(map)); }

void oPersistent::create() {
    cloudTimer = sys::os_type() == sys::OsType::ios ? cloudTime : 0;
    alarm_[0] = 1;
    internet = 0;
    socialPermissions = {"public_profile", "user_friends"};
    bool ready = false;
    try {
        ready = kits::social::init();
    } catch (...) {
        ready = false;  // a broken kit counts as not ready
    }
    anal_event("Facebook init", ready ? "Yes" : "No");
    rewardType = -1;
    rewardedFinished = 0;
    if (sys::os_type() == sys::OsType::desktop) global.playerName = "€БЁТЬ";
}

void oPersistent::alarm(int k) {
    if (k != 0 || cloudInitialized == 1) return;
    const sys::OsType os = sys::os_type();
    const bool may_start = os == sys::OsType::ios || (os == sys::OsType::android && signed_in());
    // Android polls here until the player is signed in. The desktop never starts the cloud and
    // just keeps polling.
    if (!may_start) {
        alarm_[0] = CLOUD_START_RETRY_STEPS;
        return;
    }
    if (os == sys::OsType::ios) kits::cloud::start();
    else kits::cloud::sync();
    cloudInitialized = 1;
    debug_console("Cloud initialized!");
}

void oPersistent::step() {
    if (cloudTimer > 0) cloudTimer = std::max(cloudTimer - dt() / 60, 0.0);
    cloudLoading = cloudTimer > 0 || cloudConflict == 1 ? 1 : 0;
    // Runs only while signed in and after the time server has answered. It is allowed to fall
    // below zero, which is what cloud_upload_ready tests for.
    if (signed_in() && internet == 1) cloudWaitforSync -= global.FTA;
    rewarded_wait_step(*this);
    if (waitController == 1) {
        const oController* c = rt::first<oController>();
        // Without a controller waitController stays 1, so the request is tried again in the next
        // step.
        if (c && (global.introLevel != 1 || c->introLevelTime > INTRO_LEVEL_SETTLE_SECONDS)) {
            show_tutorial(static_cast<int>(CONFLICT_CHOOSER_HINT));
            waitController = 0;
        }
    }
}

void oPersistent::async_social(const rt::AsyncEvent& ev) {
    const nlohmann::json& map = ev.data;
    if (global.DEVMODE != 0 || developer_balance()) log("Social event triggered " + logged_json(map));
    if (!map.is_object()) return;
    // The order matters: a map with the rewarded key counts as an advert callback even if it also
    // has "type" or "id".
    if (map.contains(kits::adverts::REWARDED_CALLBACK_KEY)) {
        rewarded_video_callback(*this, read_key(map, kits::adverts::REWARDED_CALLBACK_KEY, ""));
    } else if (map.contains("type")) {
        type_branch(*this, map);
    } else if (map.contains("id")) {
        if (read_key(map, "id", -1000.0) == 1002) player_details_event(*this, map);
    }
}

void oPersistent::async_cloud(const rt::AsyncEvent& ev) {
    const nlohmann::json& map = ev.data;
    log("Cloud event triggered " + logged_json(map));
    // A missing status reads as -2 and so takes the error path.
    const double status = read_key(map, "status", -2.0);
    if (status == 0) {
        cloudError = 0;
        if (cloudSynchronized == 0) handle_cloudsync(*this, read_key(map, "resultString", ""));
        return;
    }
    log("Cloud callback status: " + number_text(status));
    // The record was never read: no upload may overwrite it on a guess. Ask again later.
    cloudError = 1;
    if (cloudSynchronized == 0) {
        // Has to be 0 again, or the alarm set below would return at once without a new start.
        cloudInitialized = 0;
        alarm_[0] = CLOUD_ERROR_RETRY_STEPS;
    }
}

void oPersistent::async_push(const rt::AsyncEvent& ev) {
    if (developer_balance()) log("Push event triggered " + logged_json(ev.data));
    push_event(*this, ev.data);
}

bool cloud_upload_ready() {
    const oPersistent* p = rt::first<oPersistent>();
    if (!p || p->cloudConflict == 1 || p->cloudAdoptFailed == 1) return false;
    // Without a record, uploads begin once the 30 seconds have run out, but an error blocks them
    // until a good answer clears cloudError.
    return p->cloudSynchronized == 1 || (p->cloudWaitforSync < 0 && p->cloudError == 0);
}
