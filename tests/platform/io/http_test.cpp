/*
 * Sends requests to a scripted local server and checks the events that the HTTP client posts back.
 * A request returns an id at once, and its outcome follows as an async event that the catcher
 * collects when a test delivers events by hand. The shared helper waits for the transfers,
 * delivers, and picks out the event with the wanted id. An answer with an error status counts as a
 * success of the transfer, while a transfer that fails reports a negative status.
 */
#include "platform/io/http.hpp"
#include "platform/sys/async_catcher.hpp"
#include "support/reply_server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_async::Catcher;

const std::string BIG_BODY = [] {
    std::string s(5 * 1024 * 1024 + 7, ' ');
    // 7 and 26 share no factor, so the text cycles through 26 different letters (a, h, o, v, c,
    // ...) and a lost or misplaced piece tends to show up in the comparison.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i * 7 % 26);
    return s;
}();

// Answers by path: /ok 200 "hello", /fail 500 "broken", /big 200 BIG_BODY,
// /echo 200 "<content type>|<body>", /silent never answers (the connection stays open until
// the server goes).
ScriptedReply by_path(const ReceivedRequest& req) {
    if (req.path == "/silent") return {200, "", true};
    if (req.path == "/fail") return {500, "broken"};
    if (req.path == "/big") return {200, BIG_BODY};
    if (req.path == "/echo") return {200, req.header("content-type") + "|" + req.body};
    return {200, "hello"};
}

class Http : public ::testing::Test {
protected:
    // A member is built before SetUp and destroyed after TearDown, so the wait in TearDown runs
    // while the server still exists.
    ReplyServer server{by_path};
    void SetUp() override { testing_async::install_catcher(); }
    void TearDown() override { io::http_wait_all(30); }

    // Waits for every request and returns the one reply that carries id.
    nlohmann::json reply(int id) {
        io::http_wait_all(30);
        nlohmann::json found;
        int count = 0;
        for (const rt::AsyncEvent& e : testing_async::deliver()) {
            EXPECT_EQ(e.type, rt::AsyncType::http);
            // Earlier replies may still be in the delivered list, so the id selects the right one.
            // The count tells a missing reply (0) from a doubled one (2).
            if (e.data["id"] == id) found = e.data, ++count;
        }
        EXPECT_EQ(count, 1) << "replies for request " << id;
        return found;
    }
};

TEST_F(Http, GetDeliversTheAnswer) {
    std::string url = server.url("/ok");
    int id = io::http_get(url);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(Catcher::seen.empty());  // nothing arrives before the runtime delivers it
    auto r = reply(id);
    EXPECT_EQ(r["status"], 0);
    EXPECT_EQ(r["http_status"], 200);
    EXPECT_EQ(r["result"], "hello");
    EXPECT_EQ(r["url"], url);
    EXPECT_EQ(server.last_method(), "GET");
}

TEST_F(Http, AnErrorStatusIsStillAnAnswer) {
    auto r = reply(io::http_get(server.url("/fail")));
    EXPECT_EQ(r["status"], 0);
    EXPECT_EQ(r["http_status"], 500);
    EXPECT_EQ(r["result"], "broken");
}

TEST_F(Http, FailuresHaveNegativeStatusAndNoBody) {
    struct Case {
        const char* what;
        std::string url;
        double timeout;
    };
    // The silent case ends through its own 0.5 timeout; the other two fail by themselves, with 5
    // as a mere upper limit.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(ReplyServer::closed_port()) + "/", 5},
        {"no answer within the timeout", server.url("/silent"), 0.5},
        {"not http", "file:///etc/passwd", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = reply(io::http_get(c.url, c.timeout));
        EXPECT_LT(r["status"].get<double>(), 0);
        EXPECT_EQ(r["http_status"], 0);
        EXPECT_EQ(r["result"], "");
        EXPECT_EQ(r["url"], c.url);
    }
}

TEST_F(Http, LargeBodyArrivesWhole) {
    auto r = reply(io::http_get(server.url("/big")));
    EXPECT_EQ(r["status"], 0);
    ASSERT_EQ(r["result"].get<std::string>().size(), BIG_BODY.size());
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing two strings of five
    // megabytes.
    EXPECT_TRUE(r["result"] == BIG_BODY);
}

TEST_F(Http, PostSendsPlainText) {
    std::string body = "HASH MISMATCH \xF0\x9F\x90\xB5 line\nnext";
    auto r = reply(io::http_post(server.url("/echo"), body));
    EXPECT_EQ(server.last_method(), "POST");
    EXPECT_EQ(r["status"], 0);
    EXPECT_EQ(r["result"], "text/plain|" + body);
    std::string big(3 * 1024 * 1024, 'q');
    auto rb = reply(io::http_post(server.url("/echo"), big));
    // The echo puts 11 characters in front, so 3145728 bytes sent come back as 3145739.
    EXPECT_EQ(rb["result"].get<std::string>().size(), big.size() + std::string("text/plain|").size());
}

// A server that never answers holds up no other request.
TEST_F(Http, SlowRequestsDoNotBlockOthers) {
    // This request still yields an event, a failure once its timeout of 2 has passed, so two ids
    // are expected below.
    int slow = io::http_get(server.url("/silent"), 2);
    int fast = io::http_get(server.url("/ok"));
    EXPECT_NE(slow, fast);
    std::vector<double> order;
    while (order.size() < 2) {
        for (const rt::AsyncEvent& e : testing_async::deliver()) order.push_back(e.data["id"].get<double>());
        // Without the clear, the next round would push the same ids again.
        Catcher::seen.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(order, (std::vector<double>{double(fast), double(slow)}));
}

}  // namespace
