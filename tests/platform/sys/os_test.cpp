/*
 * Exercises the platform layer's view of the system: locale, device, display, window, app flags,
 * clipboard and web links. Most of these are process-wide settings, so a value set in one test
 * stays until something changes it. Tests therefore put back or drop the overrides that others
 * could trip over, and some checks rely on a setting still having its starting value.
 */
#include "platform/sys/os.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Os, LocalesReduceToTheirCodes) {
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    };
    // Only two-letter regions survive: es-419 keeps its language but loses the region, and
    // zh-Hans-CN skips the script to reach CN. The C and POSIX locales name no language at all.
    const Case cases[] = {
        {"pt-BR", "pt", "BR"},       {"ru_RU.UTF-8", "ru", "RU"}, {"en_US", "en", "US"},  {"de", "de", ""},
        {"EN-gb", "en", "GB"},       {"zh-Hans-CN", "zh", "CN"},  {"sr_RS@latin", "sr", "RS"},
        {"es-419", "es", ""},        {"ja_JP.eucJP", "ja", "JP"}, {"C", "", ""},        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},           {"", "", ""},                {"12_34", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        sys::LocaleCodes codes = sys::reduce_locale(c.locale);
        EXPECT_EQ(codes.language, c.language);
        EXPECT_EQ(codes.region, c.region);
    }
}

TEST(Os, LanguageComesFromTheSetLocaleElseTheEnvironment) {
    sys::set_locale("pt-BR");
    EXPECT_EQ(sys::os_language(), "pt");
    EXPECT_EQ(sys::os_region(), "BR");
    // These variables can outrank LANG, so they are removed to let LANG alone decide the result on
    // any machine.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(var);
    setenv("LANG", "ru_RU.UTF-8", 1);
    sys::set_locale("");
    EXPECT_EQ(sys::os_language(), "ru");
    EXPECT_EQ(sys::os_region(), "RU");
}

TEST(Os, DesktopDefaultsAndOverrides) {
    EXPECT_EQ(sys::os_type(), sys::OsType::desktop);
    EXPECT_EQ(sys::device_model(), "PC");
    EXPECT_EQ(sys::device_id(), "");
    auto info = sys::os_info();
    EXPECT_TRUE(info.is_object());
    // The desktop's info is an object without the keys a phone would supply, so readers must check
    // for a key first.
    for (const char* key : {"udid", "platform", "MANUFACTURER", "MODEL"}) EXPECT_FALSE(info.contains(key)) << key;

    EXPECT_EQ(sys::os_type_from_name("android"), sys::OsType::android);
    EXPECT_EQ(sys::os_type_from_name("ios"), sys::OsType::ios);
    // An unknown name gives an empty optional instead of falling back to desktop.
    EXPECT_FALSE(sys::os_type_from_name("windows").has_value());
    sys::set_os_type(sys::OsType::android);
    sys::set_device("Pixel", "abc-123");
    sys::set_os_info({{"MANUFACTURER", "Google"}, {"MODEL", "Pixel"}});
    EXPECT_EQ(sys::os_type(), sys::OsType::android);
    EXPECT_EQ(sys::device_id(), "abc-123");
    EXPECT_EQ(sys::os_info()["MANUFACTURER"], "Google");
    // Anything but an object replaces the earlier info with an empty one.
    sys::set_os_info(42);
    EXPECT_TRUE(sys::os_info().empty());
    // The overrides outlive this test, and the checks at its top expect the desktop values.
    sys::set_os_type(sys::OsType::desktop);
    sys::set_device("PC", "");
}

TEST(Os, DisplayOrientationFollowsTheSizeUnlessSet) {
    sys::set_display_size(1080, 2340);
    EXPECT_EQ(sys::display_width(), 1080);
    EXPECT_EQ(sys::display_height(), 2340);
    EXPECT_EQ(sys::display_orientation(), sys::Orientation::portrait);
    sys::set_display_size(2340, 1080);
    EXPECT_EQ(sys::display_orientation(), sys::Orientation::landscape);
    sys::set_display_orientation(sys::Orientation::landscape_flipped);
    EXPECT_TRUE(sys::is_landscape(sys::display_orientation()));
    // The size is still 2340 by 1080, so a portrait answer here proves that the set orientation
    // wins over the size.
    sys::set_display_orientation(sys::Orientation::portrait_flipped);
    EXPECT_FALSE(sys::is_landscape(sys::display_orientation()));
    // Passing nullopt removes the override, so orientation follows the size again.
    sys::set_display_orientation(std::nullopt);
    sys::set_display_size(0, 0);
    EXPECT_GT(sys::display_width(), 0);  // headless: a default display
}

TEST(Os, WindowRequestsReachTheAppHook) {
    sys::request_window_rect(685, 30, 550, 980);  // no window: the request is the window's size
    EXPECT_EQ(sys::window_width(), 550);
    EXPECT_EQ(sys::window_height(), 980);
    int got[4] = {};
    // The lambda holds a reference to the local array, so the hook must be removed before the test
    // returns.
    sys::set_window_rect_hook([&](int x, int y, int w, int h) { got[0] = x, got[1] = y, got[2] = w, got[3] = h; });
    sys::request_window_rect(10, 20, 300, 400);
    EXPECT_EQ(got[0] + got[1] + got[2] + got[3], 10 + 20 + 300 + 400);
    EXPECT_EQ(got[2], 300);
    sys::set_window_rect_hook(nullptr);
}

TEST(Os, FlagsAndClipboardWorkHeadless) {
    EXPECT_FALSE(sys::app_paused());
    sys::set_app_paused(true);
    EXPECT_TRUE(sys::app_paused());
    sys::set_app_paused(false);
    // Power saving starts switched on, and the clipboard below starts empty; nothing earlier in
    // the process may have changed either.
    EXPECT_TRUE(sys::power_saving());
    sys::set_power_saving(false);
    EXPECT_FALSE(sys::power_saving());

    EXPECT_FALSE(sys::clipboard_has_text());
    // A line break and a two-byte UTF-8 character check that the text comes back byte for byte.
    sys::clipboard_set("[07.03.2024 09:05:03:000123] line\n\xC3\xA9");
    EXPECT_TRUE(sys::clipboard_has_text());
    EXPECT_EQ(sys::clipboard_get(), "[07.03.2024 09:05:03:000123] line\n\xC3\xA9");
}

TEST(Os, OnlyPlainWebAddressesAreOpened) {
    // The scheme matches in either case, and the address is recorded exactly as given.
    for (const char* good : {"https://example.com/a?b=1&c=%20", "HTTP://Example.com"}) {
        EXPECT_TRUE(sys::open_url(good)) << good;
        EXPECT_EQ(sys::last_opened_url(), good);
    }
    // Refused are other schemes, a missing host or slashes, and spaces or line breaks inside the
    // address.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--help", "",
                            "https://", "ftp://example.com", "--help", "https:example.com"}) {
        EXPECT_FALSE(sys::open_url(bad)) << bad;
        // A refusal leaves the record alone, so it still holds the last address of the loop above.
        EXPECT_EQ(sys::last_opened_url(), "HTTP://Example.com");
    }
}

}  // namespace
