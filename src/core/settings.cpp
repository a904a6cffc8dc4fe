/*
 * Keeps the build's settings in one table that is filled at first use and searched by name. Each
 * entry holds its fixed build value beside the current one, so overrides change only the latter
 * and a reset copies the former back. The other functions read through the same lookup, so an
 * override reaches them at their next call.
 */
#include "core/settings.hpp"

#include <array>
#include <cstdlib>

namespace {

struct Setting {
    const char* name;
    const char* build_value;  // the value of this build; "" where the build has none
    bool secret;
    std::string value;
};

using Table = std::array<Setting, 19>;

Table build_table() {
    using namespace settings;
    return {{
        {REMOTE_LOG_HOST, "", false, {}},
        {TIME_SERVER_HOST, "", false, {}},
        {TIME_SERVER_TIMEOUT, "10", false, {}},
        {GA_GAME_KEY_IOS, "", true, {}},
        {GA_SECRET_KEY_IOS, "", true, {}},
        {GA_GAME_KEY_ANDROID, "", true, {}},
        {GA_SECRET_KEY_ANDROID, "", true, {}},
        {TRACKER_ID_IOS, "", false, {}},
        {TRACKER_ID_ANDROID, "", false, {}},
        {ADS_KEY_IOS, "", true, {}},
        {ADS_KEY_ANDROID, "", true, {}},
        {ADS_DISABLED_NETWORK, "", false, {}},
        {CONSOLE_PASSWORD, "Talvek", true, {}},
        {DEV_BALANCE, "482015736", true, {}},
        {INSTAGRAM_URL, "https://www.instagram.com/", false, {}},
        {TWITTER_URL, "https://twitter.com/", false, {}},
        {FACEBOOK_URL, "https://www.facebook.com/", false, {}},
        {STORE_LINK_IOS, "https://apps.apple.com/app/brevonia/id1450000000", false, {}},
        {STORE_LINK_ANDROID, "https://play.google.com/store/apps/details?id=com.brevonia.game", false, {}},
    }};
}

Table& table() {
    static Table t = [] {
        Table b = build_table();
        for (Setting& s : b) s.value = s.build_value;
        return b;
    }();
    return t;
}

// Compares the text of the names, not their pointers; null means an unknown name, which each
// caller handles.
Setting* find(const std::string& name) {
    for (Setting& s : table())
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

const std::string& setting(const std::string& name) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string EMPTY;
    const Setting* s = find(name);
    return s ? s->value : EMPTY;
}

bool set_setting(const std::string& name, const std::string& value) {
    Setting* s = find(name);
    if (!s) return false;
    s->value = value;
    return true;
}

// An unknown name gives false, the same answer as a known setting that is not secret.
bool setting_is_secret(const std::string& name) {
    const Setting* s = find(name);
    return s && s->secret;
}

std::vector<std::string> setting_names() {
    std::vector<std::string> out;
    for (const Setting& s : table()) out.emplace_back(s.name);
    return out;
}

void reset_settings() {
    for (Setting& s : table()) s.value = s.build_value;
}

double dev_balance() {
    const std::string& v = setting(settings::DEV_BALANCE);
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // An empty or malformed value must not switch developer mode on for a balance of 0.
    return end != v.c_str() && *end == '\0' ? d : -1;
}

std::string service_url(const std::string& host_setting, const std::string& path) {
    const std::string& host = setting(host_setting);
    if (host.empty()) return {};
    std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}
