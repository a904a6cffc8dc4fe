/*
 * Tests the local log, the analytics calls and the remote log, mainly by what arrives at the far
 * end. Analytics calls go through fake kits that record events, which the fixture flattens into
 * strings for comparison; the remote log posts to a real socket server run on a thread inside the
 * test. The system type has to be chosen before the kits are set up, because a desktop sets up
 * none. A common thread is that failing kits, files or servers must not disturb the game.
 */
#include "core/telemetry.hpp"
#include "fixture.hpp"
#include "platform/io/http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <thread>

namespace {

class Telemetry : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        init_anal();
    }
    // Sets up the kits as on a phone, then forgets their set-up calls.
    void on_phone(sys::OsType os = sys::OsType::ios) {
        sys::set_os_type(os);
        init_analytics_kits();
        kits::clear_events();
    }
    // Turns an event into call|arg|arg, followed by =value when it has one, for example
    // "event|Level|7|3=0". A value of 0 is therefore visible and differs from an event sent
    // without a value.
    static std::vector<std::string> calls(kits::Kit kit) {
        std::vector<std::string> out;
        for (const auto& e : kits::events_of(kit)) {
            std::string s = e.call;
            for (const auto& a : e.args) s += "|" + a;
            if (e.has_value) s += "=" + anal_number(e.value);
            out.push_back(s);
        }
        return out;
    }
};

using Calls = std::vector<std::string>;

TEST_F(Telemetry, LogKeepsTheLast15LinesAndTheFileKeepsAll) {
    for (int i = 1; i <= 16; ++i) log("line " + std::to_string(i));
    ASSERT_EQ(global.devLogList.size(), 15u);
    EXPECT_NE(global.devLogList.front().find("] line 2"), std::string::npos);
    EXPECT_NE(global.devLogList.back().find("] line 16"), std::string::npos);
    auto lines = file_lines("log.txt");
    ASSERT_EQ(lines.size(), 16u);
    std::regex form(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:\d{6}\] line 1$)");
    EXPECT_TRUE(std::regex_match(lines[0], form)) << lines[0];
    // The list and the file must hold the same text, time stamp included, so a line is stamped
    // once and not separately for each.
    EXPECT_EQ(global.devLogList.back(), lines.back());
}

TEST_F(Telemetry, LogThatCannotWriteLosesOnlyTheFileLine) {
    std::filesystem::create_directory(dir_ / "log.txt");  // the file cannot be opened
    EXPECT_NO_THROW(log("still listed"));
    ASSERT_EQ(global.devLogList.size(), 1u);
    EXPECT_NE(global.devLogList[0].find("still listed"), std::string::npos);
}

// Over a player's life the log stays bounded: past 4 MB it keeps its newest half, cut at a
// line start, and the newest line is last.
TEST_F(Telemetry, LogPast4MBKeepsItsNewestHalf) {
    std::string old;
    // Lines are added until the text first passes 4 * 1024 * 1024 = 4194304 bytes, so the file is
    // over the limit by less than one line of roughly 105 bytes.
    for (int i = 0; old.size() <= 4 * 1024 * 1024; ++i) old += "old line " + std::to_string(i) + " " + std::string(90, 'x') + "\n";
    { std::ofstream(dir_ / "log.txt", std::ios::binary) << old; }
    // The search starts at size - 2 to skip the final line break and find the one before it. The
    // result is the last old line with its own line break, which is why "\n" is added in the
    // comparison further down.
    const std::string last_old = old.substr(old.rfind('\n', old.size() - 2) + 1);
    log("newest");
    auto size = std::filesystem::file_size(dir_ / "log.txt");
    // The margin of 200 covers two effects: cutting at a line start can drop up to one partial
    // line of about 105 bytes, and the new line adds about 36.
    EXPECT_LE(size, old.size() / 2 + 200);
    EXPECT_GE(size, old.size() / 2 - 200);
    auto lines = file_lines("log.txt");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().rfind("old line ", 0), 0u) << lines.front().substr(0, 40);
    EXPECT_EQ(lines[lines.size() - 2] + "\n", last_old);
    EXPECT_NE(lines.back().find("] newest"), std::string::npos);
    // A leftover file of this name would mean that the shortened log was never moved into place.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "log.txt.new"));
    // Below the limit nothing is cut.
    log("again");
    EXPECT_EQ(file_lines("log.txt").size(), lines.size() + 1);
}

TEST_F(Telemetry, CounterAddsUpAndReportsItsName) {
    on_phone();
    // Totals are kept under the number written as text, "24". Both reports carry 1 although the
    // total is 2 after the second call, so the amount is sent and not the running total.
    anal(0, 24, 1);
    anal(0, 24, 1);
    EXPECT_EQ(global.ANALIZED.at("24"), 2);
    EXPECT_EQ(calls(kits::Kit::web_tracker), (Calls{"event|ANALIZED|pyrabossN|0=1", "event|ANALIZED|pyrabossN|0=1"}));
    EXPECT_EQ(calls(kits::Kit::game_analytics), (Calls{"design|ANALIZED:pyrabossN:0=1", "design|ANALIZED:pyrabossN:0=1"}));
    kits::clear_events();
    anal(1, 24, 1);  // only kind 0 counts
    EXPECT_EQ(global.ANALIZED.at("24"), 2);
    EXPECT_EQ(global.ANALIZED.size(), 1u);
    EXPECT_TRUE(kits::events().empty());
    anal(0, 99, 3);  // a number beyond the names still counts, without a name
    EXPECT_EQ(global.ANALIZED.at("99"), 3);
}

// Game analytics joins the parts with colons and receives a screen as "PAGE:" plus its name, while
// the web tracker has a separate screen call. The social kit depends on its status: "Menu button"
// is sent while UNAUTHORISED and does not arrive there, "Share" is sent while IDLE and does.
TEST_F(Telemetry, EventsReachEachServiceByItsRules) {
    on_phone(sys::OsType::android);
    anal_event_ext("Level", "7", "3", 0);
    anal_screen("Pots");
    kits::social::set_status("UNAUTHORISED");
    anal_event("Menu button", "Lab");
    kits::social::set_status("IDLE");
    anal_event("Share", "English");
    EXPECT_EQ(calls(kits::Kit::game_analytics),
              (Calls{"design|Level:7:3=0", "design|PAGE:Pots", "design|Menu button:Lab", "design|Share:English"}));
    EXPECT_EQ(calls(kits::Kit::web_tracker),
              (Calls{"event|Level|7|3=0", "screen|Pots", "event|Menu button|Lab", "event|Share|English"}));
    EXPECT_EQ(calls(kits::Kit::social), (Calls{"app_event|custom|category|Share|action|English"}));
}

TEST_F(Telemetry, DesktopSetsUpNoKitAndSendsNothing) {
    init_analytics_kits();
    anal_event("a", "b");
    anal_event_ext("a", "b", "c", 1);
    anal_screen("s");
    EXPECT_TRUE(kits::events().empty());
}

TEST_F(Telemetry, PhoneKitSetUpOrder) {
    sys::set_os_type(sys::OsType::android);
    set_setting(settings::GA_GAME_KEY_ANDROID, "gkey");
    set_setting(settings::GA_SECRET_KEY_ANDROID, "skey");
    set_setting(settings::TRACKER_ID_ANDROID, "UA-2");
    init_analytics_kits();
    // The log switches and the build version come before initialize. The keys do not show up in
    // the recorded calls and are read through keys() instead.
    EXPECT_EQ(calls(kits::Kit::game_analytics), (Calls{"info_log|1", "verbose_log|1", "build|1.0.58", "initialize"}));
    EXPECT_EQ(kits::ga::keys(), (std::pair<std::string, std::string>{"gkey", "skey"}));
    EXPECT_EQ(calls(kits::Kit::web_tracker), (Calls{"init|UA-2", "screen|Android Initialization"}));
}

TEST_F(Telemetry, FailingOrSilentKitsNeverReachTheGame) {
    on_phone();
    // Two of the three kits fail on purpose. Each call below must swallow that failure and still
    // deliver to game analytics, so one broken kit may not end the round early.
    kits::set_mode(kits::Kit::web_tracker, kits::KitMode::fail);
    kits::set_mode(kits::Kit::social, kits::KitMode::fail);
    kits::social::set_status("AUTHORISED");
    EXPECT_NO_THROW(anal_event("a", "b"));
    EXPECT_NO_THROW(anal_event_ext("a", "b", "c", std::nan("")));
    EXPECT_NO_THROW(anal_screen("s"));
    EXPECT_NO_THROW(anal(0, 1, 1));
    // The game-analytics kit still gets its events, and a non-finite value arrives as 0.
    EXPECT_EQ(calls(kits::Kit::game_analytics), (Calls{"design|a:b", "design|a:b:c=0", "design|PAGE:s",
                                                       "design|ANALIZED:enemyCommonDamage:0=1"}));
    // The other two kits are still in fail mode here, so the empty event list below covers all
    // three.
    kits::set_mode(kits::Kit::game_analytics, kits::KitMode::silent);
    kits::clear_events();
    anal_event("a", "b");
    EXPECT_TRUE(kits::events().empty());
}

TEST_F(Telemetry, PlayerInfoLine) {
    global.playerName = "Bob";
    global.playerId = "42";
    global.udid = "U1";
    global.deviceName = "PC";
    global.LANGUAGE = 1;
    global.TEXT[76] = "Русский";
    sys::set_locale("ru_RU");
    EXPECT_EQ(get_player_info(), "🐵 Player: Bob 💳42 🗺RU 👅Русский(ru) 🎟U1 📱PC v1.0.58 {}");
    // Only two of the three keys reach the line: MODEL is left out. The JSON library keeps object
    // keys sorted, so GL_VERSION comes before systemVersion although it was set after it.
    sys::set_os_info({{"systemVersion", "17.1"}, {"MODEL", "x"}, {"GL_VERSION", "3.0"}});
    std::string line = get_player_info();
    EXPECT_EQ(line.substr(line.find('{')), R"({"GL_VERSION":"3.0","systemVersion":"17.1"})");
}

// A one-shot HTTP server on 127.0.0.1 that records the request and answers with a status.
class OneShotServer {
public:
    explicit OneShotServer(int status) : status_(status) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The empty braces leave the port at 0, which makes the system pick a free one;
        // getsockname then reads back the real number. A fixed port could clash with another
        // program.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // The thread starts last because serve() uses the listening socket and the status, and the
        // other members are already built when the constructor body runs.
        thread_ = std::thread([this] { serve(); });
    }
    // The listening socket is shut down and closed before the join, since a thread still waiting
    // in accept for a client that never came would keep the join waiting.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    // Joining first makes sure request_ is completely written before it is read. The call blocks
    // until a client has connected and been answered, so send something first. A second call skips
    // the join and returns the same text.
    std::string request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void serve() {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        std::string req;
        char buf[4096];
        for (;;) {
            // A request may arrive in several pieces, so it is complete only when the blank line
            // is there and the announced body has followed. With the blank line at 100 and a body
            // of 10 bytes, reading stops at 100 + 4 + 10 = 114. Waiting for recv to return 0 would
            // hang, because the client keeps its side open for the answer.
            size_t head = req.find("\r\n\r\n");
            if (head != std::string::npos) {
                std::smatch m;
                // HTTP header names may be written in any case. Without the header the body counts
                // as empty.
                std::regex cl("Content-Length: *(\\d+)", std::regex::icase);
                size_t want = std::regex_search(req, m, cl) ? std::stoul(m[1]) : 0;
                if (req.size() >= head + 4 + want) break;
            }
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        request_ = req;
        // Content-Length 2 matches the body "ok", and Connection: close tells the client not to
        // reuse a connection that is about to end.
        std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(c, reply.data(), reply.size(), 0);
        ::close(c);
    }
    int fd_ = -1, port_ = 0, status_;
    std::thread thread_;
    std::string request_;
};

TEST_F(Telemetry, RemoteLogPostsPlainTextToStackPhp) {
    OneShotServer server(200);
    // The setting holds scheme, host and port only; the path /stack.php is added by server_log.
    set_setting(settings::REMOTE_LOG_HOST, "http://127.0.0.1:" + std::to_string(server.port()));
    server_log("HASH MISMATCH ☁ line");
    std::string req = server.request();
    EXPECT_EQ(req.rfind("POST /stack.php HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("Content-Type: text/plain"), std::string::npos) << req;
    // Comparing the whole body, with its multi-byte character, shows that the text is sent byte
    // for byte and that the length is counted in bytes, not characters.
    EXPECT_EQ(req.substr(req.find("\r\n\r\n") + 4), "HASH MISMATCH ☁ line");
}

TEST_F(Telemetry, RemoteLogFailuresChangeNothing) {
    // An error answer, and a refused connection: the game goes on with its log unchanged.
    int closed_port = 0;
    {
        OneShotServer server(500);
        set_setting(settings::REMOTE_LOG_HOST, "http://127.0.0.1:" + std::to_string(server.port()));
        server_log("first");
        server.request();
        // The number is kept because the server ends with this block. Afterwards nothing listens
        // on that port, which gives the refused connection for the second message.
        closed_port = server.port();
    }
    set_setting(settings::REMOTE_LOG_HOST, "http://127.0.0.1:" + std::to_string(closed_port));
    server_log("second");
    // The requests run in the background, so they have to finish before the frames below can
    // deliver their results.
    io::http_wait_all(10);
    for (int i = 0; i < 3; ++i) app::run_frame();  // the replies are delivered, and nobody minds
    EXPECT_TRUE(global.devLogList.empty());
    // Without a host nothing is sent at all.
    set_setting(settings::REMOTE_LOG_HOST, "");
    EXPECT_NO_THROW(server_log("third"));
}

}  // namespace
