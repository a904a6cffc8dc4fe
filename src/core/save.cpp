#include "core/save.hpp"

#include "core/globals.hpp"
#include "core/save_container.hpp"
#include "core/save_hooks.hpp"
#include "core/startup.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/text/language.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/json.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace {

constexpr double MAX_LEVEL = 40;
constexpr double BETA_POT = 13;
constexpr double BETA_GIFT = 300;

// --- the numeric keys of the save, as one table -------------------------------------------
//
// A key holds one number, or a list of one number per cell of a record list. Each has its
// load default, a fix that makes a loaded value safe to use (a level or a pot number indexes
// tables, so a hand-edited file must not reach past them), and its fresh-start value.

using CellValue = double (*)(size_t i);
using CellFix = double (*)(size_t i, double v);

struct Field {
    const char* key;
    bool list;
    bool local;                    // a device setting: a cloud copy does not overwrite it
    size_t (*size)();
    double (*get)(size_t i);       // the value written
    void (*set)(size_t i, double v);
    CellValue def;
    CellFix fix;                   // nullptr: taken as read
    CellValue fresh;
};

// A whole number: floating-point template arguments are not yet in every phone toolchain.
template <int V>
double value(size_t) { return V; }
double sentinel(size_t = 0) { return global.myBirthTime; }
double first_only(size_t i) { return i == 0 ? 1 : 0; }
double start_level(size_t i) { return upgrade_start_level(static_cast<double>(i)); }

double whole(size_t, double v) { return std::round(v); }
double unit_range(size_t, double v) { return std::clamp(v, 0.0, 1.0); }
double flag(size_t, double v) { return v > 0.5 ? 1 : 0; }
double not_before_sentinel(size_t, double v) { return std::max(v, sentinel()); }
double fix_level(size_t, double v) { return std::clamp(std::round(v), 1.0, MAX_LEVEL); }
double fix_quality(size_t, double v) { return v >= QUALITY_HIGH / 2.0 ? QUALITY_HIGH : QUALITY_LOW; }
double fix_upgrade(size_t i, double v) {
    const double lo = start_level(i);
    return std::clamp(std::round(v), lo, std::max(lo, upgrade_max_level(static_cast<double>(i))));
}
double fix_mate(size_t i, double v) {
    return std::clamp(std::round(v), 1.0, std::max(1.0, mate_max_level(static_cast<double>(i))));
}
bool owned(const std::vector<double>& cells, double i) {
    return i >= 0 && i < static_cast<double>(cells.size()) && cells[static_cast<size_t>(i)] > 0.5;
}
// The worn pot must be one the player owns; anything else wears the first pot.
double fix_skin(size_t, double v) {
    v = std::round(v);
    return owned(global.SECURE_OWNPOT, v) ? v : 0;
}

template <auto M>
constexpr Field number(const char* key, bool local, CellValue def, CellFix fix, CellValue fresh) {
    using T = std::remove_cvref_t<decltype(global.*M)>;
    return {key, false, local, [] { return size_t{1}; },
            [](size_t) { return static_cast<double>(global.*M); },
            [](size_t, double v) { global.*M = static_cast<T>(v); }, def, fix, fresh};
}

template <auto M>
constexpr Field list(const char* key, CellValue def, CellFix fix, CellValue fresh) {
    return {key, true, false, [] { return (global.*M).size(); },
            [](size_t i) { return (global.*M)[i]; },
            [](size_t i, double v) { (global.*M)[i] = v; }, def, fix, fresh};
}

// A key whose written value comes from elsewhere than where load puts it.
constexpr Field written_from(Field f, double (*get)(size_t)) {
    f.get = get;
    return f;
}

// The camcorder effect is written as the run controller holds it, loaded into global.vhs.
double camcorder_effect(size_t) { return save_hooks().camcorder_effect(); }

constexpr bool LOCAL = true, SHARED = false;

// In the order in which load applies them.
const Field FIELDS[] = {
    number<&Globals::SECURE_MONEY>("money", SHARED, value<0>, nullptr, value<600>),
    number<&Globals::SECURE_DONAT>("donat", SHARED, value<0>, nullptr, value<10>),
    number<&Globals::SECURE_LEVEL>("level", SHARED, value<1>, fix_level, value<1>),
    list<&Globals::SECURE_LAST_TIME_WORLDS>("lastTimeWorlds", value<0>, not_before_sentinel, sentinel),
    list<&Globals::SECURE_UPGRADES>("upgrades", start_level, fix_upgrade, start_level),
    list<&Globals::SECURE_MATES>("mates", value<1>, fix_mate, value<1>),
    list<&Globals::SECURE_OWNPOT>("ownpots", first_only, whole, first_only),
    list<&Globals::SECURE_FLAMES>("flames", first_only, whole, first_only),
    number<&Globals::SECURE_LAST_TIME_SHARED>("lastTimeShared", SHARED, sentinel, nullptr, sentinel),
    number<&Globals::SECURE_SHARED_TODAY>("sharedToday", SHARED, value<0>, nullptr, value<0>),
    number<&Globals::maxScores>("maxScores", SHARED, value<0>, nullptr, value<0>),
    number<&Globals::skinSelected>("skinSelected", SHARED, value<0>, fix_skin, value<0>),
    number<&Globals::flameSelected>("flameSelected", SHARED, value<0>, nullptr, value<0>),
    number<&Globals::introLevel>("introLevel", SHARED, value<1>, flag, value<1>),
    number<&Globals::soundsGain>("soundsGain", LOCAL, value<1>, unit_range, value<1>),
    number<&Globals::musicGain>("musicGain", LOCAL, value<1>, unit_range, value<1>),
    number<&Globals::autoQuality>("autoQuality", LOCAL, value<1>, nullptr, value<1>),
    number<&Globals::QUALITY>("quality", LOCAL, value<3>, fix_quality, value<3>),
    written_from(number<&Globals::vhs>("vhs", LOCAL, value<0>, nullptr, value<0>), camcorder_effect),
    number<&Globals::totalTime>("totalTime", SHARED, value<0>, nullptr, value<0>),
    number<&Globals::attemptsWas>("attemptsWas", SHARED, value<0>, nullptr, value<0>),
};

const Field* field(const std::string& key) {
    for (const Field& f : FIELDS)
        if (key == f.key) return &f;
    return nullptr;
}

// A loaded or written value: non-finite numbers become the default, then the fix applies.
double made_safe(const Field& f, size_t i, double v) {
    if (!std::isfinite(v)) v = f.def(i);
    return f.fix ? f.fix(i, v) : v;
}

// The value written for cell i: only finite numbers reach the file.
double written(const Field& f, size_t i) {
    const double v = f.get(i);
    return std::isfinite(v) ? v : made_safe(f, i, f.def(i));
}

// A list key: an absent or mistyped list gives null, which the element reads report as
// a list that does not exist.
Json read_list(const Json& obj, const char* key, const Json& kind) {
    Json v = read_key(obj, key, kind);
    auto it = obj.find(key);
    return it != obj.end() && it->type() == kind.type() ? std::move(v) : Json();
}

void load_field(const Field& f, const Json& obj) {
    if (!f.list) {
        f.set(0, made_safe(f, 0, read_key(obj, f.key, f.def(0))));
        return;
    }
    const Json l = read_list(obj, f.key, Json::array());
    for (size_t i = 0; i < f.size(); ++i) f.set(i, made_safe(f, i, read_element(l, static_cast<double>(i), f.def(i))));
}

void set_fresh(const Field& f) {
    for (size_t i = 0; i < f.size(); ++i) f.set(i, f.fresh(i));
}

void set_fresh(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (const Field* f = field(k)) set_fresh(*f);
}

double loaded_number(const Json& obj, const char* key, double def) {
    double v = read_key(obj, key, def);
    return std::isfinite(v) ? v : def;
}

// --- the keys that are not plain numbers ---------------------------------------------------

void load_language(const Json& obj) {
    if (loaded_number(obj, "languages", 1) < global.languages) {
        global.LANGUAGE = guess_language();
        return;
    }
    const double lang = std::round(loaded_number(obj, "lang", 0));
    global.LANGUAGE = static_cast<int>(std::clamp(lang, 0.0, static_cast<double>(global.languages - 1)));
}

void load_player(const Json& obj) {
    const std::string id = read_key(obj, "playerId", "-1");
    if (id == "-1") return;
    global.playerId = id;
    const std::string name = read_key(obj, "playerName", "----");
    if (name == "----") return;
    if (auto bytes = io::base64_decode(name)) global.playerName.assign(bytes->begin(), bytes->end());
}

void beta_migration(const Json& obj) {
    if (global.BETA != 0 || loaded_number(obj, "betatester", 0) != 1) return;
    reset_progress(0);
    sys::show_message_async("TAKE UR BETA POT AND 300 GOLDEN CORN THX 4 TESTING");
    if (BETA_POT < global.SECURE_OWNPOT.size()) global.SECURE_OWNPOT[static_cast<size_t>(BETA_POT)] = 1;
    global.SECURE_DONAT += BETA_GIFT;
}

// Nothing earned yet: the start level, currencies and upgrades, no pot or flame but the
// first, the mates at their first level, no best score and no run started.
bool holds_fresh_progress() {
    auto fresh_list = [](const std::vector<double>& v, auto start) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] != start(i)) return false;
        return true;
    };
    return global.SECURE_LEVEL == 1 && global.SECURE_MONEY <= 600 && global.SECURE_DONAT <= 10 &&
           fresh_list(global.SECURE_UPGRADES, start_level) && fresh_list(global.SECURE_MATES, value<1>) &&
           fresh_list(global.SECURE_OWNPOT, first_only) && fresh_list(global.SECURE_FLAMES, first_only) &&
           global.maxScores == 0 && global.attemptsWas == 0;
}

std::string tutorial_key(size_t i) { return "tutorialViewed" + std::to_string(i); }

void load_tutorials(const Json& obj) {
    // A save written while the intro level was still due has seen no hint.
    const bool intro_pending = global.introLevel == 1;
    for (size_t i = 0; i < global.tutorialViewed.size(); ++i) {
        const double v = loaded_number(obj, tutorial_key(i).c_str(), 0);
        global.tutorialViewed[i] = intro_pending ? 0 : v;
    }
}

void load_counters(const Json& obj) {
    const Json counters = read_list(obj, "analized", Json::object());
    if (!counters.is_object()) return;
    for (auto it = counters.begin(); it != counters.end(); ++it) {
        const double v = read_key(counters, it.key(), std::nan(""));
        if (std::isfinite(v)) global.ANALIZED[it.key()] = v;
    }
}

// Keeps the bytes of a save that could not be used, so that the first save of the fresh
// start does not destroy what may still be recovered.
void keep_refused(const Decoded& d) {
    // A huge file is moved aside, not copied: a copy could fill the disk.
    const bool kept = d.too_large ? io::rename_file(SAVE_FILE, REFUSED_SAVE_FILE) : io::write_file(REFUSED_SAVE_FILE, d.bytes);
    if (!kept) log("Could not keep the refused save: " + io::last_error());
}

// Temporary files that a game killed in the middle of a save or a log trim left behind.
// The data folder is locked to this game, so no other one is writing them.
void remove_stale_temps() {
    const std::string own = save_temp_name();
    for (const std::string& name : io::list_files()) {
        const bool temp = name.rfind("TEMP.", 0) == 0 || name.rfind(std::string(LOG_TRIM_FILE) + ".", 0) == 0;
        if (temp && name != own) io::delete_file(name);
    }
}

}  // namespace

void init_secure_data() {
    auto cells = [](int n) { return std::vector<double>(static_cast<size_t>(std::max(n, 0)), 0.0); };
    global.SECURE_MONEY = global.SECURE_DONAT = global.SECURE_SCORES = global.SECURE_LEVEL = 0;
    global.SECURE_UPGRADES = cells(global.upgradesn);
    global.SECURE_MATES = cells(global.matesAvaliable);
    global.SECURE_OWNPOT = cells(global.skinsn);
    global.SECURE_FLAMES = cells(global.flamesCount);
    global.SECURE_TIME = cells(SECURE_TIME_FIELDS);
    global.SECURE_LAST_TIME_WORLDS = cells(global.worldsn);
    global.SECURE_LAST_TIME_SHARED = global.SECURE_SHARED_TODAY = 0;
    sys::randomize();
}

void apply_save_object(const Json& obj, bool cloud) {
    const double device_intro = global.introLevel;
    for (const Field& f : FIELDS)
        if (!(cloud && f.local)) load_field(f, obj);
    // Pot 0 is the starting body and cannot be sold: a save listing no owned pot would leave
    // the hero with the hit points of none.
    if (!global.SECURE_OWNPOT.empty()) global.SECURE_OWNPOT[0] = 1;
    // The intro level's end resets the progress and saves over it, so only a save that holds
    // nothing beyond the fresh start may leave it due (a lost or mistyped flag reads 1). A
    // cloud copy leaves the device's flag alone: its adoption ends a running intro itself.
    if (cloud) global.introLevel = device_intro;
    else if (global.introLevel == 1 && !holds_fresh_progress()) global.introLevel = 0;
    load_language(obj);
    load_player(obj);
    global.betaSaveVersion = loaded_number(obj, "betaSaveVersion", 2);
    global.lastSaveTime = datetime_from_key(obj, "time", sentinel());
    beta_migration(obj);
    load_tutorials(obj);
    // The loaded counters replace the running ones.
    global.ANALIZED.clear();
    load_counters(obj);
}

void fresh_start() {
    for (const Field& f : FIELDS) set_fresh(f);
    global.playerName = "---";
    global.playerId = "-1";
    global.LANGUAGE = guess_language();
    std::fill(global.tutorialViewed.begin(), global.tutorialViewed.end(), 0.0);
    global.betaSaveVersion = 2;
    global.lastSaveTime = sentinel();
    global.ANALIZED.clear();
    log("Initial save creation");
}

bool holds_progress(const Json& obj) {
    if (!obj.is_object()) return false;
    for (const char* key : {"money", "donat", "level"}) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_number()) return false;
    }
    return true;
}

double save_number(const Json& obj, const char* key) {
    const Field* f = field(key);
    if (!f || f->list) return std::nan("");
    double v = f->def(0);
    if (obj.is_object())
        if (auto it = obj.find(key); it != obj.end() && it->is_number()) v = it->get<double>();
    return made_safe(*f, 0, v);
}

double load(double cloud_arg) {
    const bool cloud = cloud_arg == 1;
    const char* file = cloud ? CLOUD_FILE : SAVE_FILE;
    const std::string which = cloud ? "1" : "0";
    double result = 0;
    if (!cloud) remove_stale_temps();
    // Something else than a file at the name (a link, a folder, a FIFO) is never read; the
    // next save replaces a link, and a folder or a FIFO makes the saves fail and say so.
    if (const std::string odd = io::odd_node(file); !odd.empty()) log("ERROR: " + std::string(file) + " is " + odd + ", not read");
    if (io::file_exists(file)) {
        Decoded d = decode_file(file);
        std::optional<Json> obj;
        if (d.text.empty()) {
            log("ERROR: SAVE DATA EMPTY " + which);
            sys::show_message_async("Error: save data empty");
            anal_event_ext("ERROR", "SAVE DATA EMPTY " + which, GAME_VERSION, 0);
        } else {
            obj = io::json_parse(d.text);
        }
        // A cloud copy replaces the progress only when it carries one: "{}" would read as
        // nothing earned.
        if (obj && obj->is_object() && (!cloud || holds_progress(*obj))) {
            apply_save_object(*obj, cloud);
            result = 1;
        } else if (!cloud) {
            keep_refused(d);
        }
    }
    if (result == 0 && !cloud) fresh_start();
    global.SECURE_SCORES = 0;
    return result;
}

Json save_object() {
    Json o = Json::object();
    for (const Field& f : FIELDS) {
        if (!f.list) {
            o[f.key] = written(f, 0);
            continue;
        }
        Json::array_t l;
        l.reserve(f.size());
        for (size_t i = 0; i < f.size(); ++i) l.emplace_back(written(f, i));
        o[f.key] = std::move(l);
    }
    save_trace_mark("-2");
    o["lang"] = global.LANGUAGE;
    o["languages"] = global.languages;
    o["betaSaveVersion"] = 2;
    o["time"] = datetime_text(sys::date_current_datetime());
    o["udid"] = global.udid;
    o["playerId"] = global.playerId;
    o["playerName"] = io::base64_encode(global.playerName);
    o["deviceName"] = global.deviceName;
    for (size_t i = 0; i < global.tutorialViewed.size(); ++i) {
        const double v = global.tutorialViewed[i];
        o[tutorial_key(i)] = std::isfinite(v) ? v : 0.0;
    }
    Json counters = Json::object();
    for (const auto& [k, v] : global.ANALIZED) counters[k] = std::isfinite(v) ? v : 0.0;
    o["analized"] = std::move(counters);
    o["betatester"] = global.BETA;
    save_trace_mark("-1");
    return o;
}

void save() {
    if (global.introLevel == 1) return;
    save_trace_start();
    const std::string text = io::json_encode(save_object());
    save_trace_mark("0");
    encode(text, SAVE_FILE);
}

void reset_progress(double type) {
    set_fresh({"upgrades", "ownpots", "mates", "money", "donat", "level"});
    if (type == 0) set_fresh({"flames", "lastTimeWorlds", "maxScores", "skinSelected", "totalTime", "attemptsWas"});
}
