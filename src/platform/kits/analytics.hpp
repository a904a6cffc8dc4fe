#pragma once
// Desktop stand-ins of the analytics services: a game-analytics kit, a web-analytics
// tracker and a social-network kit. They record what they are sent, so that tests and the
// scenario runner can read it, and they can be scripted: accept calls, fail them (the call
// throws KitError, as a broken kit would), or take them and never answer (nothing is
// recorded). A kit that is not set up drops what it is sent. Safe from any thread.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kits {

// cloud, game_services, ads, notifications and share_sheet are the stand-ins of kits/cloud.hpp,
// kits/game_services.hpp, kits/adverts.hpp, kits/notifications.hpp and kits/share_sheet.hpp,
// recorded here so that one list shows every call the game made into a kit.
enum class Kit { game_analytics, web_tracker, social, cloud, game_services, ads, notifications, share_sheet };
enum class KitMode { succeed, fail, silent };

struct KitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One call that a stand-in accepted.
struct KitEvent {
    Kit kit = Kit::game_analytics;
    std::string call;               // "design", "event", "screen", "app_event", "initialize", ...
    std::vector<std::string> args;  // the texts it carried, in order
    bool has_value = false;
    double value = 0;
};

void set_mode(Kit kit, KitMode mode);
std::vector<KitEvent> events();
std::vector<KitEvent> events_of(Kit kit);
void clear_events();
// Every kit back to its first state: not set up, succeeding, nothing recorded.
void reset();
// The recorded events as JSON, for printing: [{"kit", "call", "args", "value"?}, ...].
nlohmann::json events_json();
// "game_analytics", "web_tracker", "social", "cloud", "game_services", "ads", "notifications",
// "share_sheet"
const char* kit_name(Kit kit);
// Records one call of another stand-in (cloud, game services, adverts, notifications, share
// sheet) as an accepted event, with or without a number.
void record(Kit kit, const std::string& call, std::vector<std::string> args);
void record(Kit kit, const std::string& call, std::vector<std::string> args, double value);

// --- the game-analytics kit ---
namespace ga {
void set_enabled_info_log(bool on);
void set_enabled_verbose_log(bool on);
void configure_build(const std::string& build);
// The keys are kept apart from the recorded events (which may be printed).
void initialize(const std::string& game_key, const std::string& secret_key);
bool initialized();
std::pair<std::string, std::string> keys();  // what initialize received
void add_design_event(const std::string& name);
void add_design_event(const std::string& name, double value);
}  // namespace ga

// --- the web-analytics tracker ---
namespace tracker {
void init(const std::string& property_id);
bool initialized();
void screen_view(const std::string& name);
void event(const std::string& category, const std::string& action);
void event(const std::string& category, const std::string& action, const std::string& label, double value);
}  // namespace tracker

// --- the social-network kit ---
namespace social {
// Initialises the kit; true when it reports itself ready (scripted with set_ready).
bool init();
void set_ready(bool ready);
bool ready();  // what init reports
// The kit's status: "AUTHORISED", "IDLE", "UNAUTHORISED", "PROCESSING", ... (scripted).
std::string status();
void set_status(const std::string& status);
void app_event(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& params);
void login(const std::vector<std::string>& permissions);
}  // namespace social

}  // namespace kits
