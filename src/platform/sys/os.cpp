/*
 * Answers questions about the system, device, display, window and locale, and passes clipboard,
 * URL and screen-saver requests to SDL. The values live in one OsState behind st(), and a set
 * locale, display size or orientation takes precedence over what SDL or the environment reports.
 * SDL calls that need video are made only once video_up() is true, with stored or default values
 * used otherwise. The mutex is not recursive, so hooks and those SDL calls run after it is
 * released.
 */
#include "platform/sys/os.hpp"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

namespace sys {

namespace {

OsType built_for() {
#if defined(__ANDROID__)
    return OsType::android;
#elif defined(__IPHONEOS__)
    return OsType::ios;
#else
    return OsType::desktop;
#endif
}

struct OsState {
    std::mutex mutex;
    OsType type = built_for();
    std::string locale;  // set by set_locale; empty: the OS's
    std::string model = "PC";
    std::string id;
    nlohmann::json info = nlohmann::json{{"systemVersion", SDL_GetPlatform()}};
    // 0 means not set, and display_size then asks SDL.
    int display_w = 0, display_h = 0;
    std::optional<Orientation> orientation;
    int window_w = 0, window_h = 0;
    std::function<void(int, int, int, int)> window_hook;
    bool paused = false;
    std::string clipboard;
    std::string last_url;
    bool power_saving = true;
};

OsState& st() {
    static OsState s;
    return s;
}

bool video_up() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool headless_video() {
    const char* d = SDL_GetCurrentVideoDriver();
    if (!d) return true;
    std::string_view name = d;
    return name == "offscreen" || name == "dummy";
}

bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ASCII letters only, whatever the C locale: upper and lower case are 32 apart.
std::string cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

bool all_alpha(std::string_view s) {
    for (char c : s)
        if (!ascii_alpha(c)) return false;
    return true;
}

std::string system_locale() {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string found;
        if (list[0].language) {
            found = list[0].language;
            if (list[0].country) found += std::string("_") + list[0].country;
        }
        // The list is one allocation, and found already holds copies of its strings.
        SDL_free(list);
        if (!reduce_locale(found).language.empty()) return found;
    }
    // In the usual order of precedence. The first variable that is not empty wins, even "C", which
    // reduce_locale turns into empty codes.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

LocaleCodes current_locale() {
    std::string set;
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        set = st().locale;
    }
    return reduce_locale(set.empty() ? system_locale() : set);
}

}  // namespace

// --- the system ----------------------------------------------------------------------------

OsType os_type() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().type;
}

void set_os_type(OsType type) {
    std::lock_guard<std::mutex> lock(st().mutex);
    st().type = type;
}

const char* os_type_name(OsType type) {
    switch (type) {
        case OsType::ios: return "ios";
        case OsType::android: return "android";
        default: return "desktop";
    }
}

std::optional<OsType> os_type_from_name(std::string_view name) {
    // Goes through os_type_name so that both directions share one table; the match is
    // case-sensitive.
    for (OsType t : {OsType::desktop, OsType::ios, OsType::android})
        if (name == os_type_name(t)) return t;
    return std::nullopt;
}

// --- locale ------------------------------------------------------------------------------

LocaleCodes reduce_locale(std::string_view locale) {
    // Drop the encoding and the modifier: "ru_RU.UTF-8", "sr_RS@latin".
    size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    LocaleCodes out;
    size_t start = 0;
    // Walks the parts between - and _: "zh-Hans-CN" gives zh, passes over Hans and takes CN. An
    // empty string still makes one pass, with an empty part that fails the language test.
    for (int part = 0; start <= locale.size(); ++part) {
        size_t end = locale.find_first_of("-_", start);
        if (end == std::string_view::npos) end = locale.size();
        std::string_view p = locale.substr(start, end - start);
        if (part == 0) {
            // Names such as "C" and "POSIX" are no language and give empty codes.
            if ((p.size() != 2 && p.size() != 3) || !all_alpha(p)) return {};
            out.language = cased(p, false);
        } else if (p.size() == 2 && all_alpha(p)) {
            // The first two-letter part after the language is the region; a script ("Hans")
            // or a numeric area ("419") before it is skipped.
            out.region = cased(p, true);
            break;
        }
        // After the last part this goes one past the length, which ends the loop.
        start = end + 1;
    }
    return out;
}

std::string os_language() { return current_locale().language; }
std::string os_region() { return current_locale().region; }

void set_locale(std::string_view locale) {
    std::lock_guard<std::mutex> lock(st().mutex);
    st().locale = std::string(locale);
}

// --- device --------------------------------------------------------------------------------

std::string device_model() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().model;
}

std::string device_id() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().id;
}

void set_device(std::string model, std::string id) {
    std::lock_guard<std::mutex> lock(st().mutex);
    st().model = std::move(model);
    st().id = std::move(id);
}

nlohmann::json os_info() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().info;
}

void set_os_info(nlohmann::json info) {
    std::lock_guard<std::mutex> lock(st().mutex);
    // Anything but an object is stored as an empty object, so that readers can look up keys.
    st().info = info.is_object() ? std::move(info) : nlohmann::json::object();
}

// --- display and window ------------------------------------------------------------------

namespace {
struct Size {
    int w, h;
};

// Takes the set size first, then the first display's current mode, then 1920 by 1080, so the
// result is never zero.
Size display_size() {
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        if (st().display_w > 0 && st().display_h > 0) return {st().display_w, st().display_h};
    }
    SDL_DisplayMode mode;
    if (video_up() && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) return {mode.w, mode.h};
    return {1920, 1080};
}
}  // namespace

int display_width() { return display_size().w; }
int display_height() { return display_size().h; }

void set_display_size(int w, int h) {
    std::lock_guard<std::mutex> lock(st().mutex);
    // Both or neither: (800, 0) clears the pair, which lets display_orientation test display_w
    // alone.
    st().display_w = w > 0 && h > 0 ? w : 0;
    st().display_h = w > 0 && h > 0 ? h : 0;
}

Orientation display_orientation() {
    bool size_set;
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        if (st().orientation) return *st().orientation;
        size_set = st().display_w > 0;
    }
    // A set size is not mixed with the real device's orientation; its shape decides below.
    if (!size_set && video_up()) {
        switch (SDL_GetDisplayOrientation(0)) {
            case SDL_ORIENTATION_LANDSCAPE: return Orientation::landscape;
            case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return Orientation::landscape_flipped;
            case SDL_ORIENTATION_PORTRAIT: return Orientation::portrait;
            case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Orientation::portrait_flipped;
            default: break;
        }
    }
    Size s = display_size();
    // A square counts as portrait.
    return s.w > s.h ? Orientation::landscape : Orientation::portrait;
}

void set_display_orientation(std::optional<Orientation> o) {
    std::lock_guard<std::mutex> lock(st().mutex);
    st().orientation = o;
}

bool is_landscape(Orientation o) { return o == Orientation::landscape || o == Orientation::landscape_flipped; }

int window_width() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().window_w;
}

int window_height() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().window_h;
}

void set_window_size(int w, int h) {
    std::lock_guard<std::mutex> lock(st().mutex);
    st().window_w = w;
    st().window_h = h;
}

void request_window_rect(int x, int y, int w, int h) {
    std::function<void(int, int, int, int)> hook;
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        // Copied here and called after unlocking, because a hook that calls set_window_size would
        // otherwise deadlock.
        hook = st().window_hook;
        // Without a window (headless) the request is the window's size.
        if (!hook) {
            st().window_w = w;
            st().window_h = h;
        }
    }
    // With a hook the stored size stays as it was until set_window_size is called.
    if (hook) hook(x, y, w, h);
}

void set_window_rect_hook(std::function<void(int, int, int, int)> hook) {
    std::lock_guard<std::mutex> lock(st().mutex);
    // An empty function brings back the headless behaviour.
    st().window_hook = std::move(hook);
}

namespace {
std::mutex g_fullscreen_mutex;
std::function<void()> g_fullscreen_hook;
}  // namespace

void toggle_fullscreen() {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_fullscreen_mutex);
        hook = g_fullscreen_hook;
    }
    // Called on a copy outside the lock, so the hook may replace itself through
    // set_fullscreen_hook. Without a hook nothing happens.
    if (hook) hook();
}

void set_fullscreen_hook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(g_fullscreen_mutex);
    g_fullscreen_hook = std::move(hook);
}

// --- app state -----------------------------------------------------------------------------

bool app_paused() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().paused;
}

void set_app_paused(bool paused) {
    std::lock_guard<std::mutex> lock(st().mutex);
    st().paused = paused;
}

// --- clipboard -----------------------------------------------------------------------------

std::string clipboard_get() {
    if (video_up()) {
        // The stored text is the answer only without video or when SDL returns null; an empty
        // string from SDL is returned as it is.
        if (char* t = SDL_GetClipboardText()) {
            std::string s = t;
            SDL_free(t);
            return s;
        }
    }
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().clipboard;
}

void clipboard_set(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        // Kept even when SDL takes the text, so that clipboard_get has something to fall back on.
        st().clipboard = text;
    }
    if (video_up()) SDL_SetClipboardText(text.c_str());
}

bool clipboard_has_text() { return !clipboard_get().empty(); }

// --- URL -----------------------------------------------------------------------------------

bool open_url(const std::string& url) {
    // Schemes are case-insensitive, so HTTPS passes. Without a colon find returns npos and the
    // whole text is taken: a bare "http" then falls at the "://" test.
    std::string scheme = cased(url.substr(0, url.find(':')), false);
    if (scheme != "http" && scheme != "https") return false;
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= scheme.size() + 3 || url.size() > 4096)
        return false;
    // unsigned char matters: where char is signed, bytes above 0x7f would be negative and be
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        // Recorded before the browser is tried, so last_opened_url also holds a URL that SDL
        // failed to open.
        st().last_url = url;
    }
    // Headless runs count the request as done without starting a browser.
    if (!video_up() || headless_video()) return true;
    // SDL starts the browser without a shell, with the URL as one argument.
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string last_opened_url() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().last_url;
}

// --- power saving --------------------------------------------------------------------------

void set_power_saving(bool enabled) {
    {
        std::lock_guard<std::mutex> lock(st().mutex);
        st().power_saving = enabled;
    }
    // After the lock is released: apply_power_saving reads the setting through power_saving(),
    // which locks the same mutex.
    apply_power_saving();
}

bool power_saving() {
    std::lock_guard<std::mutex> lock(st().mutex);
    return st().power_saving;
}

void apply_power_saving() {
    // Until video is up the setting is only stored, so this must run again once video has started.
    if (!video_up()) return;
    if (power_saving()) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

}  // namespace sys
