#include "services/cloud.hpp"

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/save_read.hpp"
#include "core/telemetry.hpp"
#include "core/text/language.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/director.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "services/cloud_record.hpp"
#include "services/oPersistent.hpp"
#include "ui/badges.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* KEY_PREFIX = "csfile_";

// "DD.MM.YYYY HH:MM:SS", as the log's own time stamps.
std::string datetime_string(double t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%d %02d:%02d:%02d", sys::date_get_day(t), sys::date_get_month(t),
                  sys::date_get_year(t), sys::date_get_hour(t), sys::date_get_minute(t), sys::date_get_second(t));
    return buf;
}

// A record is newer when its time is later to the second. A copy that holds this device's
// own last save time is this device's own upload: each upload is stamped a moment after the
// file it carries, which may already be the next second.
bool own_upload(const CloudCopy& copy) {
    return global.lastSaveTime != global.myBirthTime && !std::isnan(copy.time) &&
           sys::date_compare_datetime(copy.time, global.lastSaveTime) == 0;
}

void stage(oPersistent& p, const CloudCopy& copy, double time) {
    if (!io::write_file(CLOUD_FILE, copy.file) || io::file_size(CLOUD_FILE) != static_cast<long long>(copy.file.size())) {
        log("Could not stage the cloud copy");
        return;
    }
    p.cloudConflict = 1;
    p.cloudConflictLevel = copy.level;
    p.cloudConflictSoft = copy.money;
    p.cloudConflictHard = copy.donat;
    p.cloudConflictDevice = copy.deviceName;
    p.cloudConflictPlayed = copy.totalTime;
    p.cloudConflictTime = time;
    p.waitController = 1;
}

void newer_record(oPersistent& p, const nlohmann::json& map, const std::string& text, double time) {
    const std::string data = read_key(map, "data", "error");
    if (data.empty()) {
        log("Bad cloud data key " + data);
        return;
    }
    auto copy = read_cloud_copy(map);
    if (!copy) {
        log("Bad cloud data: " + logged_text(text));
        return;
    }
    if (!own_upload(*copy)) stage(p, *copy, time);
}

// The staged copy for the error reports, bounded as a refused save is: the first
// REFUSED_LOG_BYTES in base64, then its size and SHA-1.
std::string staged_copy_report() {
    const long long size = io::file_size(CLOUD_FILE);
    if (size < 0) return file_bin_return_string(CLOUD_FILE);
    // One larger than any save that is read is reported by its size alone, unread.
    if (size > SAVE_SIZE_LIMIT) return "size " + std::to_string(size);
    const io::Bytes bytes = io::read_file(CLOUD_FILE).value_or(io::Bytes{});
    const size_t shown = std::min(bytes.size(), REFUSED_LOG_BYTES);
    std::string out = io::base64_encode(bytes.data(), shown);
    if (shown < bytes.size())
        out += " size " + std::to_string(bytes.size()) + " SHA-1 " + io::sha1_hex(bytes.data(), bytes.size()) +
               " first " + std::to_string(shown) + " bytes";
    return out;
}

void adoption_failed(oPersistent* p) {
    sys::show_message_async("Cloud loading error");
    const std::string copy = staged_copy_report();
    log("Cloud loading error " + copy);
    server_log("☁ Cloud loading error " + get_player_info() + " " + copy);
    // The player chose the cloud: the local progress must not overwrite that record.
    if (p) p->cloudAdoptFailed = 1;
}

// What a run ended by the adoption leaves up: the revive offer, the pause, the roulette.
void close_run(oController& c) {
    c.rewarded = 0;
    c.pause = 0;
    if (oUIState* u = rt::first<oUIState>()) u->abilitiesRoulette = 0;
    if (oHero* hero = rt::first<oHero>()) {
        calc_hp();
        hero->died = 0;
        hero->hp = hero->hpp = hero->hpmax;
        hero->redrawhp = 1;
    }
}

void adopted_in_menu(oController& c) {
    const int world = global.world;
    change_level(global.SECURE_LEVEL);
    update_player_upgrades();
    change_skin(global.skinSelected, 1);
    c.moveIntro = c.level > 1 ? 1 : 0;
    c.dialogsFinished = c.level - 1;
    if (world != global.world || c.play != 0) {
        start_menu_music(c, true);  // stops the old track, fades the world's menu track in over 1 s
        c.intro = 1;
        c.introWhite = 1;
    }
    close_run(c);
    c.play = 0;
}

}  // namespace

nlohmann::json cloud_record(const std::string& data, double size) {
    return {
        {"version", 1},
        {"time", datetime_text(sys::date_current_datetime())},
        {"data", data},
        {"size", size},
        {"played", rt::json_number(global.totalTime)},
        {"device", global.deviceName},
        {"soft", rt::json_number(global.SECURE_MONEY)},
        {"hard", rt::json_number(global.SECURE_DONAT)},
        {"level", rt::json_number(global.SECURE_LEVEL)},
    };
}

void cloudsave_send(const std::string& key, const std::string& data, double size) {
    if (sys::os_type() == sys::OsType::desktop) return;
    kits::cloud::put(KEY_PREFIX + key, io::json_encode(cloud_record(data, size)));
}

std::string file_bin_return_string(const std::string& file) {
    auto bytes = io::read_file(file);
    if (!bytes) {
        log("Could not load file: " + file);
        return {};
    }
    return io::base64_encode(*bytes);
}

void handle_cloudsync(oPersistent& p, const std::string& text) {
    auto map = read_cloud_record(text);
    if (map && map->contains("data")) {
        const double time = datetime_from_key(*map, "time", global.myBirthTime);
        log("Cloud: " + datetime_string(time) + "    Local: " + datetime_string(global.lastSaveTime));
        if (sys::date_compare_datetime(time, global.lastSaveTime) > 0) newer_record(p, *map, text, time);
    } else {
        log("Bad cloud data: " + logged_text(text));
    }
    // The first record ends the run's wait and opens the uploads, whatever it holds.
    p.cloudTimer = std::min(p.cloudTimer, 1.0);
    p.cloudSynchronized = 1;
}

void cloud_sync_event(oPersistent& p, const nlohmann::json& map) {
    const std::string key = read_key(map, "key", "error");
    const std::string data = read_key(map, "data", "");
    // "csfile_" once, at the start, and then "WAKEUP": the one key the game writes.
    if (key == kits::cloud::RECORD_KEY) {
        handle_cloudsync(p, data);
        return;
    }
    log("Unknown cloud key: " + logged_text(key));
    anal_event_ext("ERROR", "Unknown cloud key", key, 0);
}

void cloudsave_leave_cloud() {
    oPersistent* p = rt::first<oPersistent>();
    if (p) {
        p->cloudConflict = 0;
        p->cloudTimer = 0;
    }
    const bool intro = global.introLevel == 1;
    if (load(1) != 1) {
        adoption_failed(p);
        return;
    }
    oController* c = rt::first<oController>();
    if (intro) {
        end_intro_level(0);
        if (c) c->tutorialShow = 0;
    } else if (c) {
        adopted_in_menu(*c);
    }
    // The English base first, then the loaded language over it with its story; the base
    // switch itself makes English current, so the copy's language is taken before it.
    const int language = global.LANGUAGE;
    set_language(0, false);
    set_language(language, true);
    log("Cloud load successful!");
    update_menu_avaliable();
}
