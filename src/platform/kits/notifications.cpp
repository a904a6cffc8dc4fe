/*
 * Keeps pending notifications in a map sorted by id and lets callers step through them with
 * numbered walks. The first read of a walk copies the current ids and later reads move along that
 * copy, while frame removes what is due and posts it as push events. Calls that log themselves do
 * so after releasing the mutex. The script-side functions, such as add_from_elsewhere and
 * answer_registration, log nothing.
 */
#include "platform/kits/notifications.hpp"

#include "platform/kits/analytics.hpp"
#include "platform/runtime/async.hpp"

#include <algorithm>
#include <map>
#include <mutex>

namespace kits::notifications {

namespace {

constexpr int ELSEWHERE_FIRST_ID = 1001;
// Fire times count days, so an hour is a twenty-fourth of one.
constexpr double HOUR = 1.0 / 24;

struct Walk {
    std::vector<int> ids;
    size_t next = 0;
};

struct State {
    std::mutex mutex;
    std::map<int, Notification> pending;
    std::map<int, Walk> walks;
    int next_walk = 1;
    int next_elsewhere = ELSEWHERE_FIRST_ID;
};

State& state() {
    static State s;
    return s;
}

// Shared by first_pending and next_pending. With first set it refills the walk and rewinds it, so
// the same walk can be started again. Without a first read the id list is still empty and the
// result is -1, the same as for an unknown or finished walk.
int read_walk(int walk, bool first) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.walks.find(walk);
    if (it == s.walks.end()) return -1;
    Walk& w = it->second;
    if (first) {
        w.ids.clear();
        // The ids are a snapshot: one cancelled or delivered during the walk is still returned,
        // and one scheduled after this point is not.
        for (const auto& [id, n] : s.pending) w.ids.push_back(id);
        w.next = 0;
    }
    return w.next < w.ids.size() ? w.ids[w.next++] : -1;
}

rt::AsyncEvent push_event(nlohmann::json map) {
    rt::AsyncEvent ev;
    ev.type = rt::AsyncType::push;
    ev.data = std::move(map);
    return ev;
}

}  // namespace

void schedule(int id, double fire_time, const std::string& title, const std::string& body, const std::string& data) {
    {
        std::lock_guard lock(state().mutex);
        state().pending[id] = Notification{id, fire_time, title, body, data};
    }
    record(Kit::notifications, "schedule", {std::to_string(id), title, body, data}, fire_time);
}

void cancel(int id) {
    {
        std::lock_guard lock(state().mutex);
        state().pending.erase(id);
    }
    record(Kit::notifications, "cancel", {std::to_string(id)});
}

int walk_create() {
    int walk;
    {
        std::lock_guard lock(state().mutex);
        // Numbers are not reused after walk_destroy, so an old handle cannot reach a newer walk
        // until reset restarts the count at 1.
        walk = state().next_walk++;
        state().walks[walk] = Walk{};
    }
    record(Kit::notifications, "walk_create", {}, walk);
    return walk;
}

void walk_destroy(int walk) {
    {
        std::lock_guard lock(state().mutex);
        state().walks.erase(walk);
    }
    record(Kit::notifications, "walk_destroy", {}, walk);
}

int first_pending(int walk) {
    const int id = read_walk(walk, true);
    record(Kit::notifications, "first_pending", {std::to_string(walk)}, id);
    return id;
}

int next_pending(int walk) {
    const int id = read_walk(walk, false);
    record(Kit::notifications, "next_pending", {std::to_string(walk)}, id);
    return id;
}

std::vector<Notification> pending() {
    std::lock_guard lock(state().mutex);
    std::vector<Notification> out;
    for (const auto& [id, n] : state().pending) out.push_back(n);
    return out;
}

nlohmann::json pending_json() {
    nlohmann::json out = nlohmann::json::array();
    // pending() takes the lock and returns copies. Taking the lock here too would lock a
    // non-recursive mutex twice on one thread.
    for (const Notification& n : pending())
        out.push_back({{"id", n.id}, {"time", n.fire_time}, {"title", n.title}, {"body", n.body}, {"data", n.data}});
    return out;
}

void add_from_elsewhere(int n, double now) {
    std::lock_guard lock(state().mutex);
    State& s = state();
    for (int k = 0; k < n; ++k) {
        const int id = s.next_elsewhere++;
        // From a fresh state, n = 2 and now = 100 give id 1001 due at 100 + 1/24 and id 1002 due
        // at 100 + 2/24. Further calls carry on from 1003.
        s.pending[id] = Notification{id, now + (k + 1) * HOUR, "Elsewhere", "Pending from elsewhere", "Other"};
    }
}

void answer_registration(const std::string& reg_id) {
    rt::post_async(push_event({{"type", "register"}, {"status", 1}, {"reg_id", reg_id}}));
}

void frame(double now) {
    std::vector<rt::AsyncEvent> due;
    {
        std::lock_guard lock(state().mutex);
        auto& list = state().pending;
        for (auto it = list.begin(); it != list.end();) {
            // A time equal to now counts as due. Everything overdue goes out in the same frame, in
            // id order rather than by fire time.
            if (it->second.fire_time > now) {
                ++it;
                continue;
            }
            due.push_back(push_event({{"type", "local"}, {"status", 1}, {"data", it->second.data}}));
            it = list.erase(it);
        }
    }
    for (rt::AsyncEvent& ev : due) rt::post_async(std::move(ev));
}

void reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
    s.walks.clear();
    s.next_walk = 1;
    s.next_elsewhere = ELSEWHERE_FIRST_ID;
}

}  // namespace kits::notifications
