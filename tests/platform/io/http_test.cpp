#include "platform/io/http.hpp"
#include "platform/sys/async_catcher.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using testing_async::Catcher;

const std::string BIG_BODY = [] {
    std::string s(5 * 1024 * 1024 + 7, ' ');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i * 7 % 26);
    return s;
}();

// A tiny HTTP/1.1 server on 127.0.0.1 that answers by path:
//   /ok 200 "hello", /fail 500 "broken", /big 200 BIG_BODY, /echo 200 "<content type>|<body>",
//   /silent never answers (the connection stays open until the server goes).
class TestServer {
public:
    TestServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestServer() {
        stop_ = true;
        thread_.join();
        for (int c : held_) close(c);
        close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string last_method() {
        std::lock_guard<std::mutex> lock(mutex_);
        return method_;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c >= 0) handle(c);
        }
    }

    static std::string header(const std::string& head, const std::string& name) {
        std::string lower = head;
        for (char& ch : lower) ch = static_cast<char>(tolower(ch));
        size_t at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos) return {};
        size_t start = head.find_first_not_of(' ', at + name.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }

    void handle(int c) {
        std::string in;
        char buf[65536];
        size_t end;
        while ((end = in.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return (void)close(c);
            in.append(buf, static_cast<size_t>(n));
        }
        std::string head = in.substr(0, end);
        std::string body = in.substr(end + 4);
        std::string length = header(head, "content-length");
        size_t want = length.empty() ? 0 : std::stoul(length);
        while (body.size() < want) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            body.append(buf, static_cast<size_t>(n));
        }
        std::string method = head.substr(0, head.find(' '));
        std::string path = head.substr(method.size() + 1, head.find(' ', method.size() + 1) - method.size() - 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            method_ = method;
        }
        if (path == "/silent") return held_.push_back(c);
        int status = 200;
        std::string reply = "hello";
        if (path == "/fail") status = 500, reply = "broken";
        if (path == "/big") reply = BIG_BODY;
        if (path == "/echo") reply = header(head, "content-type") + "|" + body;
        std::string out = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Internal Server Error") +
                          "\r\nContent-Length: " + std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" +
                          reply;
        for (size_t sent = 0; sent < out.size();) {
            ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
    std::mutex mutex_;
    std::string method_;
};

// A port on which nothing listens: taken from the system, then given back.
int closed_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

class Http : public ::testing::Test {
protected:
    TestServer server;
    void SetUp() override { testing_async::install_catcher(); }
    void TearDown() override { io::http_wait_all(30); }

    // Waits for every request and returns the one reply that carries id.
    nlohmann::json reply(int id) {
        io::http_wait_all(30);
        nlohmann::json found;
        int count = 0;
        for (const rt::AsyncEvent& e : testing_async::deliver()) {
            EXPECT_EQ(e.type, rt::AsyncType::http);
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
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closed_port()) + "/", 5},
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
    EXPECT_EQ(rb["result"].get<std::string>().size(), big.size() + std::string("text/plain|").size());
}

// A server that never answers holds up no other request.
TEST_F(Http, SlowRequestsDoNotBlockOthers) {
    int slow = io::http_get(server.url("/silent"), 2);
    int fast = io::http_get(server.url("/ok"));
    EXPECT_NE(slow, fast);
    std::vector<double> order;
    while (order.size() < 2) {
        for (const rt::AsyncEvent& e : testing_async::deliver()) order.push_back(e.data["id"].get<double>());
        Catcher::seen.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(order, (std::vector<double>{double(fast), double(slow)}));
}

}  // namespace
