/*
 * Walks the settings table through reading, overriding, building a service URL and resetting, in
 * one test because the overrides are shared state that each later step builds on.
 */
#include "core/settings.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Settings, TableValuesOverridesAndUrls) {
    reset_settings();
    EXPECT_EQ(setting(settings::CONSOLE_PASSWORD), "Talvek");
    EXPECT_EQ(dev_balance(), 482015736);
    EXPECT_EQ(setting(settings::REMOTE_LOG_HOST), "");
    EXPECT_EQ(setting("no_such_setting"), "");
    EXPECT_TRUE(setting_is_secret(settings::CONSOLE_PASSWORD));
    EXPECT_TRUE(setting_is_secret(settings::GA_SECRET_KEY_IOS));
    EXPECT_FALSE(setting_is_secret(settings::REMOTE_LOG_HOST));

    EXPECT_EQ(service_url(settings::REMOTE_LOG_HOST, "/stack.php"), "");  // no host: no URL
    EXPECT_TRUE(set_setting(settings::REMOTE_LOG_HOST, "log.example.org"));
    EXPECT_EQ(service_url(settings::REMOTE_LOG_HOST, "/stack.php"), "https://log.example.org/stack.php");
    // A host that already names its scheme keeps it, and its closing slash is merged with the
    // path's leading one.
    set_setting(settings::REMOTE_LOG_HOST, "http://127.0.0.1:8080/");
    EXPECT_EQ(service_url(settings::REMOTE_LOG_HOST, "/stack.php"), "http://127.0.0.1:8080/stack.php");

    // An unknown name is refused and not added, so it still reads as empty.
    EXPECT_FALSE(set_setting("no_such_setting", "x"));
    EXPECT_EQ(setting("no_such_setting"), "");
    set_setting(settings::DEV_BALANCE, "");
    EXPECT_EQ(dev_balance(), -1);  // never matches a balance of 0
    // Drops the overrides, so that tests run later start from the table's values.
    reset_settings();
    EXPECT_EQ(setting(settings::REMOTE_LOG_HOST), "");
}

}  // namespace
