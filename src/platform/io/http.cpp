/*
 * Turns a URL into a curl transfer and its outcome into a runtime event. http_get and http_post
 * bound the timeout, then the shared client stamps an id on the request and queues it; the worker
 * empties the queue, starts and drives the transfers, and passes ended ones to finish, which posts
 * the event. The mutex guards the queue, the stop flag and the count of unanswered requests. The
 * event is posted before the count drops, so a wait that sees zero knows the replies are already
 * posted.
 */
#include "platform/io/http.hpp"

#include "platform/runtime/async.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/ids.hpp"

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace io {

namespace {

constexpr double DEFAULT_TIMEOUT = 10;
constexpr double MAX_TIMEOUT = 3600;
// A reply larger than this is refused: a broken or hostile server must not fill the memory.
constexpr size_t MAX_BODY = size_t(64) << 20;

struct Request {
    int id = 0;
    std::string url;
    bool post = false;
    std::string body;
    double timeout = DEFAULT_TIMEOUT;
};

// Stays at one heap address while it runs, because curl keeps raw pointers to it and to the post
// body inside it.
struct Transfer {
    Request req;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // The sum is checked before the append: a reply of exactly 67108864 bytes passes, one byte
    // more ends the transfer.
    size_t n = size * count;
    if (t->received.size() + n > MAX_BODY) return 0;  // curl then fails the transfer
    t->received.append(data, n);
    return n;
}

void post_reply(const Request& req, int status, long http_status, std::string body) {
    rt::AsyncEvent ev;
    ev.type = rt::AsyncType::http;
    ev.data["id"] = double(req.id);
    ev.data["status"] = double(status);
    ev.data["http_status"] = double(http_status);
    ev.data["result"] = std::move(body);
    // The URL as asked for, even when redirects led elsewhere.
    ev.data["url"] = req.url;
    rt::post_async(std::move(ev));
}

// One worker thread runs every transfer at once through a curl multi handle, so a slow
// server does not hold up the others. Requests reach it through a queue.
class Client {
public:
    Client() {
        rt::runtime();  // built first, so it outlives this client and its last replies
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    // Wakes and joins the worker before touching active_, which has no lock. Easy handles leave
    // the multi handle before either is freed.
    ~Client() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        if (multi_) curl_multi_wakeup(multi_);
        if (worker_.joinable()) worker_.join();
        for (auto& [easy, t] : active_) {
            curl_multi_remove_handle(multi_, easy);
            release(*t);
        }
        if (multi_) curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    int submit(Request req) {
        req.id = sys::next_async_id();
        int id = req.id;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The thread starts with the first request, under the lock, so it cannot take the
            // queue before the request and its count are both in place.
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
            queue_.push_back(std::move(req));
            ++in_flight_;
        }
        // Cuts the worker's poll short. A wakeup sent just before the poll makes that poll return
        // at once, so none is lost.
        if (multi_) curl_multi_wakeup(multi_);
        return id;
    }

    void wait_all(double max_seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        // NaN, infinity, zero and negatives become 0: the count is checked, but there is no
        // waiting.
        auto limit = std::chrono::duration<double>(std::isfinite(max_seconds) && max_seconds > 0 ? max_seconds : 0);
        done_.wait_for(lock, limit, [&] { return in_flight_ == 0; });
    }

private:
    void run() {
        for (;;) {
            std::deque<Request> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) return;
                // The swap empties the queue in one step, so submit is not blocked while the
                // transfers are set up.
                fresh.swap(queue_);
            }
            for (Request& r : fresh) start(std::move(r));
            int running = 0;
            if (multi_) curl_multi_perform(multi_, &running);
            collect_finished();
            if (multi_) curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
    }

    void start(Request req) {
        auto t = std::make_unique<Transfer>();
        t->req = std::move(req);
        t->easy = multi_ ? curl_easy_init() : nullptr;
        // A request that cannot start still goes through finish, so it gets its failure event and
        // leaves the count.
        if (!t->easy) return finish(*t, -1);
        CURL* e = t->easy;
        const Request& r = t->req;
        // 10 s gives 10000 ms; the 3600 s cap gives 3600000, which fits even a 32-bit long.
        auto ms = static_cast<long>(r.timeout * 1000);
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        // Timeouts must not rely on signals, since this runs off the main thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects have a protocol list of their own; the one above covers only the first URL.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_data);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        if (r.post) {
            t->headers = curl_slist_append(t->headers, "Content-Type: text/plain");
            // No "Expect: 100-continue" round trip before a large body.
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit length lets the body hold NUL bytes. curl does not copy the body set
            // below, so it must stay unchanged in t->req until the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) return finish(*t, -1);
        // Only the owning pointer moves; the addresses given to curl stay valid.
        active_.emplace(e, std::move(t));
    }

    void collect_finished() {
        int left = 0;
        while (CURLMsg* msg = multi_ ? curl_multi_info_read(multi_, &left) : nullptr) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active_.find(msg->easy_handle);
            if (it == active_.end()) continue;
            // Takes ownership before the erase, which would otherwise destroy the request and body
            // that finish needs.
            std::unique_ptr<Transfer> t = std::move(it->second);
            active_.erase(it);
            curl_multi_remove_handle(multi_, t->easy);
            finish(*t, msg->data.result == CURLE_OK ? 0 : -1);
        }
    }

    // Posts the reply and frees the transfer's handles.
    void finish(Transfer& t, int status) {
        long code = 0;
        // Must be read before release frees the handle. A failure can carry a code too: a 200
        // reply cut off midway posts status -1, http_status 200 and an empty result.
        if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        release(t);
        post_reply(t.req, status, code, status == 0 ? std::move(t.received) : std::string());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --in_flight_;
        }
        done_.notify_all();
    }

    static void release(Transfer& t) {
        if (t.easy) curl_easy_cleanup(t.easy);
        if (t.headers) curl_slist_free_all(t.headers);
        // Cleared so that a second release does nothing.
        t.easy = nullptr;
        t.headers = nullptr;
    }

    CURLM* multi_ = nullptr;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Request> queue_;
    // Requests submitted and not yet answered, whether queued or running.
    int in_flight_ = 0;
    bool stop_ = false;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
};

Client& client() {
    static Client c;
    return c;
}

double usable_timeout(double t) {
    // NaN, infinity, 0 and -3 become 10 s; 5000 becomes 3600; 2.5 stays.
    if (!std::isfinite(t) || t <= 0) return DEFAULT_TIMEOUT;
    return std::fmin(t, MAX_TIMEOUT);
}

}  // namespace

int http_get(const std::string& url, double timeout_seconds) {
    Request r;
    r.url = url;
    r.timeout = usable_timeout(timeout_seconds);
    return client().submit(std::move(r));
}

int http_post(const std::string& url, const std::string& body, double timeout_seconds) {
    Request r;
    r.url = url;
    r.post = true;
    r.body = body;
    r.timeout = usable_timeout(timeout_seconds);
    return client().submit(std::move(r));
}

void http_wait_all(double max_seconds) { client().wait_all(max_seconds); }

}  // namespace io
