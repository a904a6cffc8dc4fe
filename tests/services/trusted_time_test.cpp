// The trusted time: the time server's reply from a real server on 127.0.0.1, its three
// states, the one-second tick and the badges' refresh.
#include "fixture.hpp"

#include "services/trusted_time.hpp"
#include "support/reply_server.hpp"

#include <vector>

namespace {

using Fields = std::vector<double>;

// No field equals its counterpart in GOOD, so a reply taken over only in part would fail the
// comparison too.
const Fields BEFORE = {2025, 6, 7, 8, 9, 10};  // the last time known before the request
// November has 30 days, so this is the highest day the check can accept; the "no such day" case
// goes one past it with 31.
const std::string GOOD = R"({"year":2026,"month":11,"day":30,"hour":23,"minute":59,"second":58})";

class TrustedTime : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        global.SECURE_TIME = BEFORE;
    }
    // The request takes no arguments and reads host and timeout from the settings, so both must be
    // stored before the call. This only sends; the answer is handled when the test calls
    // replies().
    void request_from(const std::string& host, double timeout = 10) {
        set_setting(settings::TIME_SERVER_HOST, host);
        set_setting(settings::TIME_SERVER_TIMEOUT, std::to_string(timeout));
        request_server_time();
    }
    // A known time plans the reminders again: the planning starts from its first stage.
    static bool reminders_replanned(const oController& c) { return c.pushSetupStage == 0; }
};

TEST_F(TrustedTime, RepliesSetTheStateTheTimeAndTheCloudWait) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        double state;
        Fields fields;
        const char* log;  // a line the reply writes
    };
    // GOOD with its closing brace moved behind 4100 spaces. It is still valid JSON with the same
    // six fields, so only its size, above 4096 bytes, can be the reason for refusing it.
    const std::string padded = GOOD.substr(0, GOOD.size() - 1) + std::string(4100, ' ') + "}";
    const Case cases[] = {
        {"good", {200, GOOD}, 1, {2026, 11, 30, 23, 59, 58}, "Server time is {\"year\":2026"},
        {"only the year", {200, R"({"year":2026})"}, 2, BEFORE, "Server time is {\"year\":2026}"},
        {"year as a text",
         {200, R"({"year":"2026","month":11,"day":30,"hour":23,"minute":59,"second":58})"}, 2, BEFORE,
         "Server time is"},
        {"no such day", {200, R"({"year":2026,"month":11,"day":31,"hour":1,"minute":2,"second":3})"}, 2, BEFORE,
         "Server time is"},
        {"hour 24", {200, R"({"year":2026,"month":11,"day":3,"hour":24,"minute":0,"second":0})"}, 2, BEFORE,
         "Server time is"},
        {"a list", {200, "[2026,11,30,23,59,58]"}, 2, BEFORE, "Server time is [2026"},
        {"not JSON", {200, "hello"}, 2, BEFORE, "Server time is hello"},
        {"server error", {500, GOOD}, 2, BEFORE, "Server time is {\"year\":2026"},
        {"larger than 4 KiB", {200, padded}, 2, BEFORE, "Server time is {\"year\":2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a rebuilt runtime, so the controller and the persistent object start from
        // their initial values. Otherwise the planning stage and the shortened cloud wait left by
        // the good reply would carry over into the refused ones. The reset is followed by
        // registering the kinds and classes again.
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        register_gameplay(rt::runtime(), rt::registry());
        register_services(rt::runtime(), rt::registry());
        rt::runtime().register_class<QuietController>();
        global.SECURE_TIME = BEFORE;
        // The log checks below count exact numbers of lines, so those of the previous case have to
        // go.
        global.devLogList.clear();
        oPersistent& p = persistent(sys::OsType::ios);
        oController& ctl = controller();
        ReplyServer server({c.reply});
        request_from(server.host());
        // Sending alone settles nothing: the state is waiting until replies() delivers the answer.
        EXPECT_EQ(ctl.serverTimeStatus, SERVER_TIME_WAITING);
        replies();
        const bool known = c.state == SERVER_TIME_KNOWN;
        EXPECT_EQ(ctl.serverTimeStatus, c.state);
        EXPECT_EQ(global.SECURE_TIME, c.fields);
        // An answer alone does not count as being online: a 200 whose body is refused leaves this
        // at 0, just as the 500 does.
        EXPECT_EQ(p.internet, known ? 1 : 0);
        EXPECT_EQ(reminders_replanned(ctl), known);
        // The start-up wait (5 s) is cut to a second by a time only; then a frame runs it down.
        EXPECT_NEAR(p.cloudTimer, (known ? 1 : 5) - 1.0 / 60, 1e-9);
        // The body is logged once whether or not it is accepted, even with status 500.
        EXPECT_EQ(log_lines_with(c.log), 1);
        // A 500 is still an answer from the server. The error line belongs to requests that got
        // none, as in the next test.
        EXPECT_EQ(log_lines_with("HTTP ERROR"), 0);
        // The reply's line shows at most 4 KiB of the body.
        EXPECT_LE(log_line_with("Server time is").size(), std::string("Server time is ").size() + 4096 + 40);
    }
}

TEST_F(TrustedTime, AFailedRequestIsLoggedWithItsUrlAndKeepsTheTime) {
    // The scripted body is a good one, so the time would change if it arrived; the short timeout
    // of 0.3 ends the request without it.
    ReplyServer silent({{200, GOOD, true}});
    // The connection itself fails on a closed port, so there is no HTTP status and the log shows 0
    // in its place.
    const std::string refused = "http://127.0.0.1:" + std::to_string(ReplyServer::closed_port());
    struct Case {
        const char* name;
        std::string host;
        double timeout;
        std::string log;
    } cases[] = {
        {"refused port", refused, 10, "HTTP ERROR 0 for " + refused + "/"},
        {"silent server", silent.host(), 0.3, "HTTP ERROR 0 for " + silent.host() + "/"},
        {"no host set", "", 10, "HTTP ERROR 0 for "},
    };
    // One pair of objects serves the three cases, since none of the failures may change the time
    // or the internet flag.
    oPersistent& p = persistent(sys::OsType::ios);
    oController& ctl = controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.devLogList.clear();
        request_from(c.host, c.timeout);
        replies();
        EXPECT_EQ(ctl.serverTimeStatus, SERVER_TIME_FAILED);
        EXPECT_EQ(global.SECURE_TIME, BEFORE);
        EXPECT_EQ(p.internet, 0);
        EXPECT_EQ(log_lines_with(c.log), 1);
        EXPECT_EQ(log_lines_with("Server time is"), 0);
    }
    EXPECT_FALSE(reminders_replanned(ctl));
}

TEST_F(TrustedTime, OnlyTheNewestRequestsReplyCounts) {
    struct Case {
        const char* name;
        // The server hands these out in the order in which the requests reach it.
        std::vector<ScriptedReply> replies;  // to the first, then the second request
        double state;
        Fields fields;
    } cases[] = {
        {"older good, newer bad", {{200, GOOD}, {200, "nope"}}, 2, BEFORE},
        {"older bad, newer good", {{200, "nope"}, {200, GOOD}}, 1, {2026, 11, 30, 23, 59, 58}},
    };
    persistent(sys::OsType::android);
    oController& ctl = controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.SECURE_TIME = BEFORE;
        global.devLogList.clear();
        ReplyServer server(c.replies);
        request_from(server.host());
        // Waiting does not deliver: both answers are handled in replies(), when the second request
        // has already replaced the first. A reply delivered here would have written a log line of
        // its own.
        io::http_wait_all(30);  // the first reply is in before the second request goes out
        request_from(server.host());
        replies();
        // Both requests did reach the server, so the older answer existed and was dropped.
        EXPECT_EQ(server.requests(), 2);
        EXPECT_EQ(ctl.serverTimeStatus, c.state);
        EXPECT_EQ(global.SECURE_TIME, c.fields);
        EXPECT_EQ(log_lines_with("Server time is"), 1);  // the older reply is ignored entirely
    }
}

TEST_F(TrustedTime, OnAndroidTheReplyLeavesTheCloudWaitAlone) {
    oPersistent& p = persistent(sys::OsType::android);
    // Three seconds lie above the one second that a known time cuts the wait to on iOS, so such a
    // cut would show here as 1 - 1/60.
    p.cloudTimer = 3;
    controller();
    ReplyServer server({{200, GOOD}});
    request_from(server.host());
    replies();
    EXPECT_EQ(p.internet, 1);
    EXPECT_NEAR(p.cloudTimer, 3 - 1.0 / 60, 1e-9);  // only the frame ran it down
}

TEST_F(TrustedTime, TheTickCarriesAcrossMonthLeapDayAndYearEnds) {
    struct Case {
        const char* name;
        Fields from, to;
    } cases[] = {
        {"month end", {2026, 4, 30, 23, 59, 59}, {2026, 5, 1, 0, 0, 0}},
        {"leap day", {2024, 2, 28, 23, 59, 59}, {2024, 2, 29, 0, 0, 0}},
        {"after the leap day", {2024, 2, 29, 23, 59, 59}, {2024, 3, 1, 0, 0, 0}},
        {"no leap day", {2100, 2, 28, 23, 59, 59}, {2100, 3, 1, 0, 0, 0}},
        {"year end", {2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}},
    };
    oController& ctl = controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting a valid time also makes the state known, without which the clock would stand
        // still. A refused date would leave the previous case's time running, hence the assert.
        ASSERT_TRUE(set_trusted_time(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]));
        // Each case starts without a begun second. 75 frames make one whole second and leave a
        // quarter over, which must not add up from case to case.
        ctl.serverTimeInc = 0;
        frames(75);  // 1.25 s at 60 fps
        EXPECT_EQ(global.SECURE_TIME, c.to);
    }
}

TEST_F(TrustedTime, TheTickKeepsPaceDownTo15FramesASecond) {
    // 80 frames: the clock counts a frame as at most 4/60 s, and a step adds one second at most.
    struct Case {
        double fps;
        // Worked out for 80 frames: 60 fps gives 1.33 s, 30 fps 2.67 s and 15 fps 5.33 s, of which
        // the whole seconds count. At 10 fps 8 s pass, but each frame counts as 4/60 s, so it is
        // 5.33 s again.
        double seconds;
    } cases[] = {{60, 1}, {30, 2}, {15, 5}, {10, 5}};
    oController& ctl = controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        set_frame_seconds(1 / c.fps);
        frames(80);  // the measured rate settles
        // Set only after the rate has settled, so that the settling frames do not count towards
        // the expected seconds.
        ASSERT_TRUE(set_trusted_time(2026, 3, 1, 12, 0, 0));
        ctl.serverTimeInc = 0;
        frames(80);
        EXPECT_EQ(global.SECURE_TIME, (Fields{2026, 3, 1, 12, 0, c.seconds}));
    }
}

TEST_F(TrustedTime, TheClockStandsStillWhileWaitingOrFailed) {
    oController& ctl = controller();
    ASSERT_TRUE(set_trusted_time(2026, 3, 1, 12, 0, 0));
    for (double state : {SERVER_TIME_WAITING, SERVER_TIME_FAILED}) {
        // Setting the time made the state known, so it is overwritten here to show that the state
        // alone stops the clock; 200 frames are more than three seconds at 60 fps.
        ctl.serverTimeStatus = state;
        frames(200);
        EXPECT_EQ(global.SECURE_TIME, (Fields{2026, 3, 1, 12, 0, 0})) << state;
    }
}

TEST_F(TrustedTime, ASetTimeMustBeADate) {
    controller();
    // A refused date changes nothing: neither the stored time nor the waiting state in which the
    // controller starts.
    EXPECT_FALSE(set_trusted_time(2026, 2, 30, 0, 0, 0));
    EXPECT_EQ(global.SECURE_TIME, BEFORE);
    EXPECT_EQ(rt::first<oController>()->serverTimeStatus, SERVER_TIME_WAITING);
}

}  // namespace
