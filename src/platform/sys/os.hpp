#pragma once
// What the game asks of the operating system: its type, locale, device, display and
// window, the paused flag, the clipboard, opening a URL and power saving. Every value the
// desktop cannot know (or that a test or the scenario runner must decide) can be set.
// Safe from any thread.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// --- the system ---
enum class OsType { desktop, ios, android };
OsType os_type();
void set_os_type(OsType type);
const char* os_type_name(OsType type);                         // "desktop", "ios", "android"
std::optional<OsType> os_type_from_name(std::string_view name);

// --- locale ---
struct LocaleCodes {
    std::string language;  // lower case, "pt"; empty when the locale names none ("C", "POSIX")
    std::string region;    // upper case, "BR"; empty when none
};
// "pt-BR" -> pt/BR, "ru_RU.UTF-8" -> ru/RU, "zh-Hans-CN" -> zh/CN, "sr_RS@latin" -> sr/RS.
LocaleCodes reduce_locale(std::string_view locale);
// From the set locale, else the OS's preferred locale (SDL), else LC_ALL, LC_MESSAGES, LANG.
std::string os_language();
std::string os_region();
// Overrides the OS's locale ("ru_RU"); an empty text goes back to the OS's.
void set_locale(std::string_view locale);

// --- device ---
std::string device_model();  // "PC" on the desktop
std::string device_id();     // empty on the desktop, which has no device identifier
void set_device(std::string model, std::string id);
// The OS information map ("udid", "platform", "MANUFACTURER", "MODEL", "systemVersion", ...):
// what the platform reports; the desktop reports little.
nlohmann::json os_info();
void set_os_info(nlohmann::json info);  // replaces the map (a non-object clears it)

// --- display and window ---
enum class Orientation { portrait, landscape, portrait_flipped, landscape_flipped };
// The display's size: what was set, else the main display's current mode, else 1920 x 1080.
int display_width();
int display_height();
void set_display_size(int w, int h);  // 0 x 0 goes back to the real display
// What was set, else what the OS reports, else landscape when wider than high.
Orientation display_orientation();
void set_display_orientation(std::optional<Orientation> o);
bool is_landscape(Orientation o);

// The window's size as the app last reported it.
int window_width();
int window_height();
void set_window_size(int w, int h);
// The game asks for a window rectangle; the app's hook (when installed) applies it.
void request_window_rect(int x, int y, int w, int h);
void set_window_rect_hook(std::function<void(int x, int y, int w, int h)> hook);
// Full screen on or off; the app's hook (when installed) applies it.
void toggle_fullscreen();
void set_fullscreen_hook(std::function<void()> hook);

// --- app state ---
bool app_paused();
void set_app_paused(bool paused);

// --- clipboard: the OS's while the video system runs, else one kept in memory ---
std::string clipboard_get();
void clipboard_set(const std::string& text);
bool clipboard_has_text();

// --- URL ---
// Opens an http(s) URL in the browser. Refuses other schemes and any blank or control
// character. Under a headless video driver (or none) the URL is only recorded.
bool open_url(const std::string& url);
std::string last_opened_url();

// --- power saving (screen dimming and sleep) ---
void set_power_saving(bool enabled);
bool power_saving();
// Applies the flag to the OS; the app calls it once the video system is up.
void apply_power_saving();

}  // namespace sys
