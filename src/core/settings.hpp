#pragma once
// The settings of the build: service hosts, analytics and advert keys, the developer
// console password. One table in code; the scenario runner overrides entries with
// --setting NAME=VALUE. Secret values (keys, the password) are never written to the log.

#include <string>
#include <vector>

// The value of a setting, "" for an unknown name.
const std::string& setting(const std::string& name);
// Replaces a setting's value; false (and nothing changes) for an unknown name.
bool set_setting(const std::string& name, const std::string& value);
// True for the settings whose values must never reach the log.
bool setting_is_secret(const std::string& name);
// The names of every setting, in table order.
std::vector<std::string> setting_names();
// Every setting back to the build's value.
void reset_settings();

// The settings the game reads, by name.
namespace settings {
inline constexpr const char* REMOTE_LOG_HOST = "remote_log_host";  // host (or scheme://host:port) of the remote log
inline constexpr const char* TIME_SERVER_HOST = "time_server_host";
inline constexpr const char* TIME_SERVER_TIMEOUT = "time_server_timeout";  // seconds before a time request fails
inline constexpr const char* GA_GAME_KEY_IOS = "ga_game_key_ios";          // 32 hex digits
inline constexpr const char* GA_SECRET_KEY_IOS = "ga_secret_key_ios";      // 40 hex digits
inline constexpr const char* GA_GAME_KEY_ANDROID = "ga_game_key_android";
inline constexpr const char* GA_SECRET_KEY_ANDROID = "ga_secret_key_android";
inline constexpr const char* TRACKER_ID_IOS = "tracker_id_ios";            // web-analytics property
inline constexpr const char* TRACKER_ID_ANDROID = "tracker_id_android";
inline constexpr const char* ADS_KEY_IOS = "ads_key_ios";                  // advert mediation app keys
inline constexpr const char* ADS_KEY_ANDROID = "ads_key_android";
inline constexpr const char* ADS_DISABLED_NETWORK = "ads_disabled_network";  // switched off but on iOS
inline constexpr const char* CONSOLE_PASSWORD = "console_password";
inline constexpr const char* DEV_BALANCE = "dev_balance";  // golden corn that switches developer mode on
// The maker's pages behind the Info page's link buttons.
inline constexpr const char* INSTAGRAM_URL = "instagram_url";
inline constexpr const char* TWITTER_URL = "twitter_url";
inline constexpr const char* FACEBOOK_URL = "facebook_url";
// The game's page in each phone store, added to a share.
inline constexpr const char* STORE_LINK_IOS = "store_link_ios";
inline constexpr const char* STORE_LINK_ANDROID = "store_link_android";
}  // namespace settings

// The developer balance as a number.
double dev_balance();
// The URL of a service whose host is a setting: "https://" + host + path, or host + path
// when the host already names its scheme ("http://127.0.0.1:8080"). "" while the host is empty.
std::string service_url(const std::string& host_setting, const std::string& path);
