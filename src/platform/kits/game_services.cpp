/*
 * Simulates sign-in and score posting with one mutex-guarded state and two queues that are
 * answered a frame later. sign_in and post_score add to the queues and log the call; frame turns
 * the entries into social events, updates the signed-in flag and empties both queues. The setters
 * change the state directly and post no event, which lets a script arrange a situation without the
 * game being told.
 */
#include "platform/kits/game_services.hpp"

#include "platform/kits/analytics.hpp"
#include "platform/runtime/async.hpp"
#include "platform/sys/os.hpp"

#include <mutex>
#include <vector>

namespace kits::game_services {

namespace {

struct State {
    std::mutex mutex;
    bool available = true;
    bool signed_in = false;
    SignIn mode = SignIn::none;
    std::optional<std::string> name;
    std::string id = DEFAULT_PLAYER_ID;
    std::vector<SignIn> sign_ins_due;                       // sign-ins answered at the next frame
    std::vector<std::pair<std::string, double>> posts_due;  // score posts answered then
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
    static State s;
    return s;
}

const char* mode_name(SignIn m) { return m == SignIn::ok ? "ok" : m == SignIn::fail ? "fail" : "none"; }

}  // namespace

bool available() {
    std::lock_guard lock(state().mutex);
    return state().available;
}

void set_available(bool on) {
    std::lock_guard lock(state().mutex);
    // The flag is only reported: sign_in and post_score queue their answers whatever it says.
    state().available = on;
}

bool signed_in() {
    std::lock_guard lock(state().mutex);
    return state().signed_in;
}

void set_signed_in(bool on) {
    std::lock_guard lock(state().mutex);
    state().signed_in = on;
}

void set_sign_in(SignIn mode) {
    std::lock_guard lock(state().mutex);
    state().mode = mode;
}

void set_player(std::optional<std::string> name, const std::string& id) {
    std::lock_guard lock(state().mutex);
    state().name = std::move(name);
    state().id = id;
}

void sign_in() {
    SignIn mode;
    {
        std::lock_guard lock(state().mutex);
        mode = state().mode;
        // The outcome is fixed at the moment of the call, so a later set_sign_in affects only
        // later sign-ins. With none, nothing is queued and no answer will come, but the call is
        // still logged below.
        if (mode != SignIn::none) state().sign_ins_due.push_back(mode);
    }
    record(Kit::game_services, "sign_in", {mode_name(mode)});
}

std::optional<std::string> player_name() {
    std::optional<std::string> name;
    {
        std::lock_guard lock(state().mutex);
        if (state().signed_in) name = state().name;
    }
    // An absent name is logged as empty text, so the log alone cannot tell it from a name that is
    // empty; the caller still gets the difference.
    record(Kit::game_services, "player_name", {name.value_or("")});
    return name;
}

void post_score(const std::string& leaderboard, double score) {
    {
        std::lock_guard lock(state().mutex);
        state().posts_due.emplace_back(leaderboard, score);
    }
    record(Kit::game_services, "post_score", {leaderboard}, score);
}

void show_leaderboards() { record(Kit::game_services, "show_leaderboards", {}); }

void frame() {
    std::vector<rt::AsyncEvent> due;
    {
        std::lock_guard lock(state().mutex);
        State& s = state();
        for (SignIn mode : s.sign_ins_due) {
            if (mode == SignIn::fail) continue;  // the platform shows its own failure; the game hears nothing
            s.signed_in = true;
            // Off Android a successful sign-in changes only the flag, so the game has to read
            // signed_in to notice it. On Android the details event follows as well.
            if (sys::os_type() != sys::OsType::android) continue;
            rt::AsyncEvent ev;
            ev.type = rt::AsyncType::social;
            ev.data["id"] = PLAYER_DETAILS_ID;
            ev.data["playerid"] = s.id;
            if (s.name) ev.data["name"] = *s.name;
            due.push_back(std::move(ev));
        }
        for (const auto& [board, score] : s.posts_due) {
            rt::AsyncEvent ev;
            ev.type = rt::AsyncType::social;
            ev.data["type"] = SCORE_POST_RESULT_TYPE;
            ev.data["leaderboard_id"] = board;
            ev.data["score"] = score;
            ev.data["status"] = 1;
            due.push_back(std::move(ev));
        }
        // Both queues are emptied under the same lock that read them, so a request from another
        // thread is either answered in this frame or kept whole for the next.
        s.sign_ins_due.clear();
        s.posts_due.clear();
    }
    // Sign-in events come before score results, because due was filled in that order.
    for (rt::AsyncEvent& ev : due) rt::post_async(std::move(ev));
}

void reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.available = true;
    s.signed_in = false;
    s.mode = SignIn::none;
    s.name.reset();
    s.id = DEFAULT_PLAYER_ID;
    s.sign_ins_due.clear();
    s.posts_due.clear();
}

}  // namespace kits::game_services
