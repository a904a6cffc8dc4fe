/*
 * Simulates the life of one rewarded video as a small state machine behind a mutex. A show needs a
 * loaded video and puts it on screen; it then ends through finish or close, or through frame,
 * which counts down in watch mode. Endings change the state first and post their callbacks after
 * the lock is released, and calls into the event record are likewise made outside this lock.
 */
#include "platform/kits/adverts.hpp"

#include "platform/kits/analytics.hpp"
#include "platform/runtime/async.hpp"

#include <algorithm>
#include <mutex>

namespace kits::adverts {
namespace {

struct State {
    std::mutex m;
    bool initialized = false;
    std::string key;
    bool ready = false;
    bool playing = false;
    EndMode mode = EndMode::by_hand;
    int watch_frames = 120;
    int frames_left = -1;  // frames until the watched video finishes; -1 none due
    bool close_due = false;
};

State& st() {
    static State s;
    return s;
}

void post(const std::string& value) {
    rt::AsyncEvent ev;
    ev.type = rt::AsyncType::social;
    ev.data[REWARDED_CALLBACK_KEY] = value;
    rt::post_async(std::move(ev));
}

// Takes the running video off the screen; false when none runs.
bool end_running() {
    // Tests and clears the state under one lock, so of two racing endings only one gets true and
    // posts. Clearing close_due also keeps frame from posting a second "closed".
    State& s = st();
    std::lock_guard lock(s.m);
    if (!s.playing) return false;
    s.playing = false;
    s.frames_left = -1;
    s.close_due = false;
    return true;
}

}  // namespace

void set_location_check(bool on) { record(Kit::ads, "location_check", {on ? "1" : "0"}); }
void set_logging(bool on) { record(Kit::ads, "logging", {on ? "1" : "0"}); }
void disable_network(const std::string& network) { record(Kit::ads, "disable_network", {network}); }

void initialize(const std::string& key, int ad_types, int flag) {
    {
        State& s = st();
        std::lock_guard lock(s.m);
        s.initialized = true;
        s.key = key;
    }
    record(Kit::ads, "initialize", {std::to_string(ad_types), std::to_string(flag)});
}

bool initialized() { std::lock_guard lock(st().m); return st().initialized; }
std::string app_key() { std::lock_guard lock(st().m); return st().key; }

std::string is_loaded(int ad_type) {
    record(Kit::ads, "is_loaded", {std::to_string(ad_type)});
    std::lock_guard lock(st().m);
    return st().ready && ad_type == REWARDED_VIDEO ? "true" : "false";
}

void show(int ad_type) {
    record(Kit::ads, "show", {std::to_string(ad_type)});
    State& s = st();
    std::lock_guard lock(s.m);
    // The request is on record by now even when it is refused here.
    if (!s.ready || ad_type != REWARDED_VIDEO) return;
    s.playing = true;
    s.close_due = false;
    // The length is copied at the show, so a later set_end_mode affects the next video, not this
    // one.
    s.frames_left = s.mode == EndMode::watch ? s.watch_frames : -1;
}

void set_ready(bool r) { std::lock_guard lock(st().m); st().ready = r; }
bool ready() { std::lock_guard lock(st().m); return st().ready; }

void set_end_mode(EndMode mode, int frames) {
    std::lock_guard lock(st().m);
    st().mode = mode;
    // At least 1, because frame ignores a countdown that starts at 0 and the video would never
    // finish.
    st().watch_frames = std::max(frames, 1);
}

bool playing() { std::lock_guard lock(st().m); return st().playing; }

void finish() {
    if (!end_running()) return;
    post("finished");
    post("closed");
}

void close() {
    if (end_running()) post("closed");
}

void fail() {
    // The state is left alone, so a later close still posts "closed".
    if (playing()) post("failed");
}

void callback(const std::string& value) { post(value); }

void frame() {
    bool finished = false, closed = false;
    {
        State& s = st();
        std::lock_guard lock(s.m);
        // Checked before the countdown, so the two callbacks fall in separate frames. With a
        // length of 2, the first call counts down to 1, the second posts "finished" and the third
        // posts "closed"; playing() stays true until then.
        if (s.close_due) {
            s.close_due = false;
            s.playing = false;
            closed = true;
        }
        if (s.frames_left > 0 && --s.frames_left == 0) {
            s.frames_left = -1;
            s.close_due = true;
            finished = true;
        }
    }
    if (closed) post("closed");
    if (finished) post("finished");
}

bool command(const std::string& word, int frames) {
    if (word == "ready") {
        set_ready(true);
        // Undoes an earlier "watch", so the next video waits for a word to end it.
        set_end_mode(EndMode::by_hand);
    } else if (word == "none") set_ready(false);
    else if (word == "finish") finish();
    else if (word == "close") close();
    else if (word == "fail") fail();
    else if (word == "watch") {
        set_ready(true);
        set_end_mode(EndMode::watch, frames);
    } else return false;
    // True means the word is known, not that a video was running for it to act on.
    return true;
}

void reset() {
    // Posts no callback for a video it cuts off, and leaves the calls already recorded under the
    // ads kit in place.
    State& s = st();
    std::lock_guard lock(s.m);
    s.initialized = false;
    s.key.clear();
    s.ready = false;
    s.playing = false;
    s.mode = EndMode::by_hand;
    s.watch_frames = 120;
    s.frames_left = -1;
    s.close_due = false;
}

}  // namespace kits::adverts
