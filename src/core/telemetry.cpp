/*
 * Writes the game's log and passes its events to the analytics kits, without letting a failure
 * there disturb play. Calls into the platform run inside guarded, which swallows whatever they
 * throw, and each kit gets a guard of its own so that one failing does not silence the next. A log
 * line goes to memory, then to stderr where allowed, then to a file that trim_log keeps short.
 * Counters passed to anal are summed in global.ANALIZED and also sent on as events, named from the
 * list that init_anal fills, so init_anal has to run before the names can appear.
 */
#include "core/telemetry.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/settings.hpp"
#include "core/text/language.hpp"
#include "platform/io/files.hpp"
#include "platform/io/http.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/os.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Runs one call into the platform; nothing it throws may reach the game.
template <class F>
void guarded(F&& f) {
    // A throw skips the rest of f but keeps what it has already done, so callers put the steps
    // that matter most first.
    try {
        f();
    } catch (...) {
    }
}

bool on_phone() { return sys::os_type() != sys::OsType::desktop; }

// Kits may refuse non-finite numbers; the game's values are meant to be finite anyway.
double finite_or_zero(double v) { return std::isfinite(v) ? v : 0; }

// If the status call throws, the text stays empty and counts as not connected.
bool social_connected() {
    std::string status;
    guarded([&] { status = kits::social::status(); });
    return status == "AUTHORISED" || status == "IDLE";
}

// A name's position is the counter number given to anal, so inserting or reordering entries would
// rename the counters after them.
constexpr const char* ANAL_TYPE_NAMES[] = {
    "error",
    "enemyCommonDamage", "enemyCommonN",
    "enemyFastDamage", "enemyFastN",
    "enemyTankDamage", "enemyTankN",
    "enemyShooterDamage", "enemyShooterN",
    "enemyMeleeDamage", "enemyMeleeN",
    "enemyMissileDamage", "enemyMissileN",
    "enemyEnderDamage", "enemyEnderN",
    "enemyDisruptorDamage", "enemyDisruptorN",
    "enemyHomingMissileDamage", "enemyHomingMissileN",
    "enemyRapidDamage", "enemyRapidN",
    "enemyLaserDamage", "enemyLaserN",
    "pyrabossDamage", "pyrabossN", "pyrabossKills", "pyrabossKilled", "pyrabossLifetime",
    "pigeonbossDamage", "pigeonbossN", "pigeonbossKills", "pigeonbossKilled", "pigeonbossLifetime",
    "killstarbossDamage", "killstarbossN", "killstarbossKills", "killstarbossKilled", "killstarbossLifetime",
    "specialBossDamage",
};
static_assert(std::size(ANAL_TYPE_NAMES) == 39);

// The kit set-up of one phone platform.
struct KitKeys {
    // The first three fields hold names of settings, not the keys themselves; setting() looks the
    // values up when the kits start.
    const char* game_key;
    const char* secret_key;
    const char* tracker_id;
    const char* screen;
};

}  // namespace

// Formats a number without needless decimals: 3 gives "3", 1.5 gives "1.5", 2.999 rounds to "3",
// and NaN or an infinity gives "0".
std::string anal_number(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
    else {
        std::snprintf(buf, sizeof buf, "%.2f", v);
        std::string s = buf;
        while (s.back() == '0') s.pop_back();
        // The loop above stops at the decimal point at the latest, so zeros of the whole part
        // survive: 10.001 becomes "10.00", then "10.", then "10".
        if (s.back() == '.') s.pop_back();
        return s;
    }
    return buf;
}

namespace {

// Keeps the log file within LOG_LIMIT over a player's life: once past it, only the newest
// half stays, starting at a whole line. The kept part replaces the file in one rename, so
// the file is always complete, and the log export still reads one file. When no second
// file can be written (a full disk), the kept part is written over the file's own start.
void trim_log(long long size) {
    if (size <= LOG_LIMIT) return;
    // Reads one byte more than half the limit. If the half begins exactly at a line, the extra
    // byte is the line break before it, and that whole line is kept.
    auto text = io::read_tail(LOG_FILE, LOG_LIMIT / 2 + 1);
    if (!text) return;
    const size_t newline = text->find('\n');
    // With no line break in the tail, a single line fills it all, and nothing is kept.
    const std::string kept = newline == std::string::npos ? std::string() : text->substr(newline + 1);
    // The process id keeps two running copies of the game from writing the same temporary file.
    const std::string temp = std::string(LOG_TRIM_FILE) + "." + std::to_string(::getpid());
    // The rename is tried only after the temporary file was written in full, so a partial one
    // cannot replace the log.
    if (io::create_file(temp, io::Bytes(kept.begin(), kept.end())) && io::rename_file(temp, LOG_FILE)) return;
    io::delete_file(temp);
    io::rewrite_in_place(LOG_FILE, kept);
}

}  // namespace

// The line is stored and printed before the file is touched, so a write that throws still leaves
// it in devLogList.
void log(const std::string& text) {
    guarded([&] {
        // The line with its line break, built once: the file gets it in one write.
        std::string written = get_datetime_block(1);
        written.reserve(written.size() + text.size() + 1);
        written += text;
        written += '\n';
        auto& list = global.devLogList;
        // Copies all but the final line break, as the list holds bare lines.
        list.emplace_back(written, 0, written.size() - 1);
        if (global.DEVMODE == 1 || global.BETA == 1 || !on_phone()) std::fprintf(stderr, "%s\n", list.back().c_str());
        // Drops the oldest lines, so the list never stays longer than DEV_LOG_LINES.
        if (list.size() > DEV_LOG_LINES) list.erase(list.begin(), list.end() - DEV_LOG_LINES);
        // Stays at -1 if the append reports no size; trim_log then sees a value under the limit
        // and does nothing.
        long long size = -1;
        io::append_text(LOG_FILE, written, &size);
        trim_log(size);
    });
}

void server_log(const std::string& text) {
    guarded([&] {
        std::string url = service_url(settings::REMOTE_LOG_HOST, "/stack.php");
        // Without an address for the service there is nowhere to post to, and the text is dropped.
        if (url.empty()) return;
        io::http_post(url, text);
    });
}

// The text is built outside the guard, so if reading the system details throws, the player part
// already put together is still returned.
std::string get_player_info() {
    std::string out;
    guarded([&] {
        int lang = global.LANGUAGE;
        // A language number outside the known range falls back to the first language's name.
        size_t entry = static_cast<size_t>(LANGUAGE_NAME_ENTRY + (lang >= 0 && lang < LANGUAGE_COUNT ? lang : 0));
        // Until the texts are loaded the entry lies past the end of the list, and the name is left
        // empty.
        std::string language_name = entry < global.TEXT.size() ? global.TEXT[entry] : std::string();
        out = "🐵 Player: " + global.playerName + " 💳" + global.playerId + " 🗺" + sys::os_region() + " 👅" +
              language_name + "(" + sys::os_language() + ")" + " 🎟" + global.udid + " 📱" + global.deviceName + " v" +
              GAME_VERSION + " ";
        nlohmann::json info = sys::os_info();
        nlohmann::json extra = nlohmann::json::object();
        for (const char* key : {"totalDiskSpace", "GL_VERSION", "systemVersion", "name"})
            if (info.is_object() && info.contains(key)) extra[key] = info[key];
        out += extra.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    return out;
}

void anal_event(const std::string& category, const std::string& action) {
    guarded([&] { kits::tracker::event(category, action); });
    // The social kit gets events only while it reports a connection, whatever the platform.
    if (social_connected())
        guarded([&] { kits::social::app_event("custom", {{"category", category}, {"action", action}}); });
    if (on_phone()) guarded([&] { kits::ga::add_design_event(category + ":" + action); });
}

void anal_event_ext(const std::string& category, const std::string& action, const std::string& label, double number) {
    // Cleaned once here, so both kits receive the same finite number.
    double v = finite_or_zero(number);
    guarded([&] { kits::tracker::event(category, action, label, v); });
    if (on_phone()) guarded([&] { kits::ga::add_design_event(category + ":" + action + ":" + label, v); });
}

void anal_screen(const std::string& screen) {
    guarded([&] { kits::tracker::screen_view(screen); });
    if (on_phone()) guarded([&] { kits::ga::add_design_event("PAGE:" + screen); });
}

// Adds amount to the running total of one counter and sends that amount, not the total, as an
// event.
void anal(double kind, double counter, double amount) {
    if (kind != 0) return;
    guarded([&] {
        std::string key = anal_number(counter);
        // A counter seen for the first time starts from 0. A NaN or infinite amount adds 0, since
        // it would otherwise spoil the total for good.
        global.ANALIZED[key] += finite_or_zero(amount);
        double n = std::floor(counter);
        // Only an exact index into the list has a name: 2 gives "enemyCommonN", while 2.5, 39 or
        // NaN gives an empty one. The bounds are tested before the cast, which would be undefined
        // for such values.
        std::string name = n >= 0 && n < static_cast<double>(global.analTypeString.size()) && n == counter
                               ? global.analTypeString[static_cast<size_t>(n)]
                               : std::string();
        // The label is the controller's level at this moment, obtained through the gameplay hook.
        anal_event_ext("ANALIZED", name, anal_number(hooks().gameplay.controller_level()), amount);
    });
}

void init_anal() { global.analTypeString.assign(std::begin(ANAL_TYPE_NAMES), std::end(ANAL_TYPE_NAMES)); }

void init_analytics_kits() {
    using namespace settings;
    static constexpr KitKeys IOS{GA_GAME_KEY_IOS, GA_SECRET_KEY_IOS, TRACKER_ID_IOS, "iOS Initialization"};
    static constexpr KitKeys ANDROID{GA_GAME_KEY_ANDROID, GA_SECRET_KEY_ANDROID, TRACKER_ID_ANDROID,
                                     "Android Initialization"};
    sys::OsType os = sys::os_type();
    // The desktop has no kit keys, so nothing is set up there.
    if (os == sys::OsType::desktop) return;
    const KitKeys& k = os == sys::OsType::ios ? IOS : ANDROID;
    guarded([&] {
        kits::ga::set_enabled_info_log(true);
        kits::ga::set_enabled_verbose_log(true);
        kits::ga::configure_build(GAME_VERSION);
        kits::ga::initialize(setting(k.game_key), setting(k.secret_key));
    });
    // A second guard, so the tracker still starts when the first kit's set-up throws.
    guarded([&] {
        kits::tracker::init(setting(k.tracker_id));
        kits::tracker::screen_view(k.screen);
    });
}
