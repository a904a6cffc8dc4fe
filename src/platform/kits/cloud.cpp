/*
 * Keeps an in-memory key-value store and a queue of replies that count down in frames. start and
 * sync log the call, then queue a reply stamped with the mode's current delay and status, so a
 * later set_answer does not change replies already queued. frame ages the queue, builds events for
 * the due replies from the store as it stands then, and posts them. One mutex guards the store,
 * the script and the queue.
 */
#include "platform/kits/cloud.hpp"

#include "platform/kits/analytics.hpp"
#include "platform/runtime/async.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace kits::cloud {

namespace {

enum class Reply { cloud, sync };

struct Pending {
    Reply kind = Reply::cloud;
    int frames_left = 1;
    double status = 0;
};

std::mutex g_mutex;
std::map<std::string, std::string> g_store;
AnswerMode g_mode = AnswerMode::answer;
double g_status = 0;
int g_frames = 1;
std::vector<Pending> g_pending;

void ask(Reply kind) {
    std::lock_guard lock(g_mutex);
    if (g_mode == AnswerMode::never) return;
    g_pending.push_back({kind, g_frames, g_status});
}

}  // namespace

void put(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    g_store[key] = value;
}

std::optional<std::string> get(const std::string& key) {
    std::lock_guard lock(g_mutex);
    auto it = g_store.find(key);
    if (it == g_store.end()) return std::nullopt;
    return it->second;
}

void clear() {
    std::lock_guard lock(g_mutex);
    g_store.clear();
}

void set_answer(AnswerMode mode, double status, int frames) {
    std::lock_guard lock(g_mutex);
    g_mode = mode;
    g_status = status;
    g_frames = std::max(frames, 1);
}

void start() {
    record(Kit::cloud, "start", {});
    ask(Reply::cloud);
}

void sync() {
    record(Kit::cloud, "sync", {});
    ask(Reply::sync);
}

void frame() {
    std::vector<rt::AsyncEvent> due;
    {
        std::lock_guard lock(g_mutex);
        auto stored = g_store.find(RECORD_KEY);
        for (auto it = g_pending.begin(); it != g_pending.end();) {
            // A delay of 1 drops to 0 here, so the reply is due at the first frame after the
            // request; a delay of 3 goes 2, 1, 0 and is due at the third.
            if (--it->frames_left > 0) {
                ++it;
                continue;
            }
            rt::AsyncEvent ev;
            if (it->kind == Reply::cloud) {
                ev.type = rt::AsyncType::cloud;
                ev.data["status"] = it->status;
                ev.data["resultString"] = stored == g_store.end() ? std::string() : stored->second;
                due.push_back(std::move(ev));
            } else if (stored != g_store.end()) {
                ev.type = rt::AsyncType::social;
                ev.data["type"] = "sync";
                ev.data["key"] = stored->first;
                ev.data["data"] = stored->second;
                due.push_back(std::move(ev));
            }
            // A due sync with no stored record also gets here and leaves the queue without an
            // event. erase returns the following element, so this branch must not advance the
            // iterator itself.
            it = g_pending.erase(it);
        }
    }
    // Posted once the lock is released, so no other module's code runs while the mutex is held.
    for (rt::AsyncEvent& ev : due) rt::post_async(std::move(ev));
}

int pending() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_pending.size());
}

void reset() {
    std::lock_guard lock(g_mutex);
    g_store.clear();
    g_pending.clear();
    g_mode = AnswerMode::answer;
    g_status = 0;
    g_frames = 1;
}

}  // namespace kits::cloud
