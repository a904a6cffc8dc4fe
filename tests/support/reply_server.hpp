#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the game's web requests. It answers every request
// with the next of its scripted replies (the last one again once they run out), or with what
// its responder makes of the request; a reply marked silent holds the connection open and
// never answers. closed_port() gives a port on which nothing listens.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ScriptedReply {
    int status = 200;
    std::string body;
    bool silent = false;
};

// One request as the server read it: the method, the path, the head and the whole body.
struct ReceivedRequest {
    std::string method, path, head, body;

    // The value of a header, its name in lower case; "" when the request has none.
    std::string header(const std::string& name) const {
        std::string lower = head;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        size_t at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos) return {};
        size_t start = head.find_first_not_of(' ', at + name.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

class ReplyServer {
public:
    using Responder = std::function<ScriptedReply(const ReceivedRequest&)>;

    explicit ReplyServer(std::vector<ScriptedReply> replies) : replies_(std::move(replies)) { start(); }
    explicit ReplyServer(Responder respond) : respond_(std::move(respond)) { start(); }

    ~ReplyServer() {
        stop_ = true;
        thread_.join();
        for (int c : held_) close(c);
        close(fd_);
    }
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    // "http://127.0.0.1:PORT", the form a host setting takes.
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return host() + path; }
    int requests() const { return served_.load(); }
    std::string last_method() {
        std::lock_guard<std::mutex> lock(mutex_);
        return method_;
    }

    static int closed_port() {
        int port = 0;
        close(bind_loopback(port));
        return port;
    }

private:
    // A socket bound to a port of 127.0.0.1 that the system picks, and that port.
    static int bind_loopback(int& port) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        return fd;
    }

    void start() {
        fd_ = bind_loopback(port_);
        listen(fd_, 16);
        thread_ = std::thread([this] { serve(); });
    }

    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c >= 0) handle(c);
        }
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
        ReceivedRequest req;
        req.head = in.substr(0, end);
        req.body = in.substr(end + 4);
        const std::string length = req.header("content-length");
        const size_t want = length.empty() ? 0 : std::stoul(length);
        while (req.body.size() < want) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.body.append(buf, static_cast<size_t>(n));
        }
        req.method = req.head.substr(0, req.head.find(' '));
        const size_t path_at = req.method.size() + 1;
        req.path = req.head.substr(path_at, req.head.find(' ', path_at) - path_at);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            method_ = req.method;
        }
        const int k = served_++;
        const ScriptedReply r =
            respond_ ? respond_(req) : replies_[std::min(static_cast<size_t>(k), replies_.size() - 1)];
        if (r.silent) return held_.push_back(c);
        std::string out = "HTTP/1.1 " + std::to_string(r.status) + " Reply\r\nContent-Length: " +
                          std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
        for (size_t sent = 0; sent < out.size();) {
            ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        close(c);
    }

    std::vector<ScriptedReply> replies_;
    Responder respond_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
    std::vector<int> held_;  // serve thread only
    std::mutex mutex_;
    std::string method_;
};
