#include "platform/kits/analytics.hpp"

#include <array>
#include <mutex>

namespace kits {

namespace {

struct KitState {
    KitMode mode = KitMode::succeed;
    bool initialized = false;
};

struct State {
    std::mutex mutex;
    std::array<KitState, 7> kits;  // one for each Kit
    std::vector<KitEvent> events;
    std::string ga_game_key, ga_secret_key;
    bool social_ready = true;
    std::string social_status = "UNAUTHORISED";
};

State& state() {
    static State s;
    return s;
}

KitState& kit_state(State& s, Kit k) { return s.kits[static_cast<size_t>(k)]; }

// Runs one call into a kit: fails it or drops it as scripted, else records it (when the kit
// is set up, or when the call sets it up) and applies its effect.
template <class F>
void deliver(Kit k, KitEvent ev, bool needs_setup, F&& effect) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    KitState& ks = kit_state(s, k);
    // The mode is checked before the setup, so a failing kit throws even when it was never
    // initialised. Nothing has changed at that point.
    if (ks.mode == KitMode::fail) throw KitError(std::string(kit_name(k)) + ": " + ev.call + " failed");
    // A silenced setup call has no effect either: the kit stays not set up, and calls that need it
    // are still dropped after the mode returns to succeed.
    if (ks.mode == KitMode::silent) return;
    if (needs_setup && !ks.initialized) return;
    // Runs with the mutex held, so an effect must use the references it is given; calling a
    // function that locks the state again would deadlock. Effect and event become visible to other
    // threads together.
    effect(s, ks);
    ev.kit = k;
    s.events.push_back(std::move(ev));
}

KitEvent make(std::string call, std::vector<std::string> args) {
    KitEvent e;
    e.call = std::move(call);
    e.args = std::move(args);
    return e;
}

KitEvent make(std::string call, std::vector<std::string> args, double value) {
    KitEvent e = make(std::move(call), std::move(args));
    // A flag of its own, because 0 is a valid number: an event sent with 0 differs from one sent
    // without a value.
    e.has_value = true;
    e.value = value;
    return e;
}

// For calls that only leave a record, since deliver runs an effect for each call it accepts.
auto no_effect = [](State&, KitState&) {};

}  // namespace

const char* kit_name(Kit kit) {
    switch (kit) {
        case Kit::game_analytics: return "game_analytics";
        case Kit::web_tracker: return "web_tracker";
        case Kit::social: return "social";
        case Kit::cloud: return "cloud";
        case Kit::game_services: return "game_services";
        case Kit::share_sheet: return "share_sheet";
        case Kit::ads: return "ads";
        case Kit::notifications: return "notifications";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "?";
}

void record(Kit kit, const std::string& call, std::vector<std::string> args) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    KitEvent ev = make(call, std::move(args));
    ev.kit = kit;
    s.events.push_back(std::move(ev));
}

void record(Kit kit, const std::string& call, std::vector<std::string> args, double value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    KitEvent ev = make(call, std::move(args), value);
    ev.kit = kit;
    s.events.push_back(std::move(ev));
}

void set_mode(Kit kit, KitMode mode) {
    std::lock_guard lock(state().mutex);
    kit_state(state(), kit).mode = mode;
}

std::vector<KitEvent> events() {
    std::lock_guard lock(state().mutex);
    // The copy is made before the lock is released.
    return state().events;
}

std::vector<KitEvent> events_of(Kit kit) {
    std::vector<KitEvent> out;
    // events() returns a private copy, so moving its elements out leaves the recorded list intact.
    for (KitEvent& e : events())
        if (e.kit == kit) out.push_back(std::move(e));
    return out;
}

void clear_events() {
    std::lock_guard lock(state().mutex);
    state().events.clear();
}

void reset() {
    // Resets field by field, because a State holds a mutex and cannot be assigned as a whole.
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.kits = {};
    s.events.clear();
    s.ga_game_key.clear();
    s.ga_secret_key.clear();
    s.social_ready = true;
    s.social_status = "UNAUTHORISED";
}

nlohmann::json events_json() {
    nlohmann::json out = nlohmann::json::array();
    for (const KitEvent& e : events()) {
        // Each inner pair starts with a string, which makes the JSON library build an object and
        // not an array.
        nlohmann::json j = {{"kit", kit_name(e.kit)}, {"call", e.call}, {"args", e.args}};
        // The key is absent, not null, for a call without a number.
        if (e.has_value) j["value"] = e.value;
        out.push_back(std::move(j));
    }
    return out;
}

namespace ga {
void set_enabled_info_log(bool on) { deliver(Kit::game_analytics, make("info_log", {on ? "1" : "0"}), false, no_effect); }
void set_enabled_verbose_log(bool on) {
    deliver(Kit::game_analytics, make("verbose_log", {on ? "1" : "0"}), false, no_effect);
}
void configure_build(const std::string& build) { deliver(Kit::game_analytics, make("build", {build}), false, no_effect); }
void initialize(const std::string& game_key, const std::string& secret_key) {
    // Capturing the keys by reference is sound because deliver runs the effect before it returns.
    // A repeated call replaces both keys and is recorded again.
    deliver(Kit::game_analytics, make("initialize", {}), false, [&](State& s, KitState& ks) {
        s.ga_game_key = game_key;
        s.ga_secret_key = secret_key;
        ks.initialized = true;
    });
}
bool initialized() {
    std::lock_guard lock(state().mutex);
    return kit_state(state(), Kit::game_analytics).initialized;
}
std::pair<std::string, std::string> keys() {
    std::lock_guard lock(state().mutex);
    // Both keys are read under one lock, so they come from the same initialize call.
    return {state().ga_game_key, state().ga_secret_key};
}
// Needs setup: before an accepted initialize the event is dropped and the caller is not told.
void add_design_event(const std::string& name) { deliver(Kit::game_analytics, make("design", {name}), true, no_effect); }
void add_design_event(const std::string& name, double value) {
    deliver(Kit::game_analytics, make("design", {name}, value), true, no_effect);
}
}  // namespace ga

namespace tracker {
void init(const std::string& property_id) {
    deliver(Kit::web_tracker, make("init", {property_id}), false, [](State&, KitState& ks) { ks.initialized = true; });
}
bool initialized() {
    std::lock_guard lock(state().mutex);
    return kit_state(state(), Kit::web_tracker).initialized;
}
void screen_view(const std::string& name) { deliver(Kit::web_tracker, make("screen", {name}), true, no_effect); }
void event(const std::string& category, const std::string& action) {
    deliver(Kit::web_tracker, make("event", {category, action}), true, no_effect);
}
void event(const std::string& category, const std::string& action, const std::string& label, double value) {
    deliver(Kit::web_tracker, make("event", {category, action, label}, value), true, no_effect);
}
}  // namespace tracker

namespace social {
bool init() {
    // Stays false when the kit is silent, because the effect never runs; a failing kit throws
    // instead. When the call is accepted, the kit counts as set up even if the scripted answer is
    // false.
    bool ready = false;
    deliver(Kit::social, make("init", {}), false, [&](State& s, KitState& ks) {
        ks.initialized = true;
        ready = s.social_ready;
    });
    return ready;
}
void set_ready(bool ready) {
    std::lock_guard lock(state().mutex);
    state().social_ready = ready;
}
bool ready() {
    std::lock_guard lock(state().mutex);
    return state().social_ready;
}
std::string status() {
    std::lock_guard lock(state().mutex);
    return state().social_status;
}
void set_status(const std::string& status) {
    std::lock_guard lock(state().mutex);
    state().social_status = status;
}
void app_event(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& params) {
    // Flattens the pairs behind the kind: "buy" with {item, hat} and {count, 2} becomes "buy",
    // "item", "hat", "count", "2". Without parameters only the kind is left.
    std::vector<std::string> args{kind};
    for (const auto& [k, v] : params) {
        args.push_back(k);
        args.push_back(v);
    }
    deliver(Kit::social, make("app_event", std::move(args)), false, no_effect);
}
void login(const std::vector<std::string>& permissions) {
    deliver(Kit::social, make("login", permissions), false, no_effect);
}
}  // namespace social

}  // namespace kits
