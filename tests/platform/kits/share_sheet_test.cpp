// The share sheet's stand-in: what a launch reports, and the time away on Android.

#include "platform/kits/analytics.hpp"
#include "platform/kits/share_sheet.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"

#include <gtest/gtest.h>

namespace {

namespace sheet = kits::share_sheet;

class ShareSheet : public ::testing::Test {
protected:
    void SetUp() override {
        sheet::reset();
        kits::reset();
        // With the clock held still, the time changes only when a launch moves it, so it can be
        // compared exactly.
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 15, 10, 0, 0));
    }
    void TearDown() override {
        sheet::reset();
        kits::reset();
        sys::release_fixed_time();
        // The clock and the system type outlive the test, so both are put back.
        sys::set_os_type(sys::OsType::desktop);
    }
};

TEST_F(ShareSheet, LaunchReportsTheScriptedResultUntilTheNextPrepare) {
    EXPECT_FALSE(sheet::state().finished);
    EXPECT_EQ(sheet::activity_code(), -1);
    sheet::script(true, 4, "com.example.mail");
    // The script is set beforehand and survives this call: preparing clears the last result but
    // not what the next launch will report.
    sheet::prepare();
    EXPECT_FALSE(sheet::completed());
    sheet::launch();
    // A copy taken now, so the checks on it do not depend on the prepare that follows.
    const sheet::State s = sheet::state();
    EXPECT_TRUE(s.finished);
    EXPECT_TRUE(s.completed);
    EXPECT_EQ(s.code, 4);
    EXPECT_EQ(s.text, "com.example.mail");
    sheet::prepare();
    EXPECT_FALSE(sheet::state().finished);
    EXPECT_FALSE(sheet::completed());
    EXPECT_EQ(sheet::activity_code(), -1);
    sheet::launch();  // the script stays for later launches
    EXPECT_EQ(sheet::activity_code(), 4);
    std::vector<std::string> calls;
    for (const auto& e : kits::events_of(kits::Kit::share_sheet)) calls.push_back(e.call);
    // Scripting and reading the state are not recorded, which leaves these four calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "launch", "prepare", "launch"}));
}

TEST_F(ShareSheet, TimeAwayMovesTheFixedClockOnAndroidOnly) {
    const double t0 = sys::date_current_datetime();
    // The last argument is the time away, 6 seconds. iOS and desktop run first against the same
    // t0, so a shift there would show at once.
    sheet::script(false, -1, "", 6);
    for (sys::OsType os : {sys::OsType::ios, sys::OsType::desktop}) {
        sys::set_os_type(os);
        sheet::launch();
        EXPECT_EQ(sys::date_current_datetime(), t0);
    }
    sys::set_os_type(sys::OsType::android);
    sheet::launch();
    // The tolerance absorbs rounding in the date arithmetic.
    EXPECT_NEAR(sys::date_second_span(t0, sys::date_current_datetime()), 6, 1e-6);
}

}  // namespace
