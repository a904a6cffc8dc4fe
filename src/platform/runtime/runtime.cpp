/*
 * Keeps the live objects of the running program, takes them through the phases of a frame and
 * moves between scenes. owned_ holds the objects by id, while all_ and members_ list the same
 * objects in id order, which is creation order. An object that is destroyed, replaced or left
 * behind by a scene moves to dead_ and is freed later, because its own handler may still be
 * running. Phases walk a snapshot of these lists, so handlers can create and destroy freely.
 * end_frame applies a requested scene and then empties dead_.
 */
#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace rt {

// Identity and life-cycle state (id_, kind_, alive_, destroying_) are left out: they belong to the
// object itself, and change_kind assigns the id and kind of a replacement on its own.
void Instance::copy_builtins(const Instance& o) {
    x = o.x; y = o.y;
    xprevious = o.xprevious; yprevious = o.yprevious;
    xstart = o.xstart; ystart = o.ystart;
    depth = o.depth; visible = o.visible; persistent = o.persistent;
    alarm_ = o.alarm_;
    path_index = o.path_index; path_position = o.path_position; path_speed = o.path_speed;
    path_scale = o.path_scale; path_endaction = o.path_endaction; path_absolute = o.path_absolute;
    path_xoffset = o.path_xoffset; path_yoffset = o.path_yoffset;
}

Runtime::Runtime() = default;
Runtime::~Runtime() = default;

Runtime& runtime() {
    static Runtime r;
    return r;
}

void post_async(AsyncEvent ev) { runtime().post(std::move(ev)); }

// May be called from another thread: it only appends under the lock. The handlers run later, on
// the thread that calls deliver_async, in the order of posting.
void Runtime::post(AsyncEvent ev) {
    std::lock_guard<std::mutex> lock(async_mutex_);
    async_queue_.push_back(std::move(ev));
}

// Removes every object without running its destroy handler. All are marked dead before any list
// changes, so an iteration in progress skips those it has not reached.
void Runtime::clear_instances() {
    for (auto& [id, inst] : owned_) inst->alive_ = false;
    for (auto& m : members_) m.clear();
    all_.clear();
    for (auto& [id, inst] : owned_) dead_.push_back(std::move(inst));
    owned_.clear();
    // Inside an iteration the snapshots still point at these objects, so freeing them waits for a
    // later end_frame.
    if (snapshot_depth_ == 0) dead_.clear();
}

// Call this only from outside any iteration: dead_ is emptied here without looking at
// snapshot_depth_. Ids start again at 100000, so an id kept from before a reset may later name a
// different object.
void Runtime::reset() {
    clear_instances();
    dead_.clear();
    kinds_.clear();
    members_.clear();
    paths_.clear();
    scenes_.clear();
    scene_ = pending_scene_ = -1;
    first_kind_ = -1;
    next_id_ = 100000;
    frame_count_ = 0;
    std::lock_guard<std::mutex> lock(async_mutex_);
    async_queue_.clear();
}

// --- kinds ---------------------------------------------------------------------------

void Runtime::define_kind(int id, std::string name, int parent) {
    if (id < 0) throw std::invalid_argument("kind ids start at 0");
    // The tables are indexed by id, so defining kind 5 first makes slots 0 to 5. An id below 0 in
    // a slot marks it as undefined. Parents must be settled before objects exist, since link and
    // unlink both walk the parent chain.
    if (static_cast<size_t>(id) >= kinds_.size()) {
        kinds_.resize(id + 1);
        members_.resize(id + 1);
    }
    kinds_[id].id = id;
    kinds_[id].name = std::move(name);
    kinds_[id].parent = parent;
}

// The throwing check, for callers that cannot go on without a defined kind; kind_info answers null
// instead.
int Runtime::index_of(int kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= kinds_.size() || kinds_[kind].id < 0)
        throw std::out_of_range("unknown kind " + std::to_string(kind));
    return kind;
}

const KindInfo* Runtime::kind_info(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= kinds_.size() || kinds_[id].id < 0) return nullptr;
    return &kinds_[id];
}

int Runtime::kind_by_name(const std::string& name) const {
    for (const auto& k : kinds_)
        if (k.id >= 0 && k.name == name) return k.id;
    return -1;
}

const std::string& Runtime::kind_name(int id) const {
    static const std::string unknown = "<unknown>";
    const KindInfo* k = kind_info(id);
    return k ? k->name : unknown;
}

bool Runtime::is_ancestor(int kind, int ancestor) const {
    if (ancestor == ALL) return kind_info(kind) != nullptr;
    // A kind counts as its own ancestor. The guard ends the walk after 64 levels, so a circular
    // parent chain gives false instead of looping forever.
    for (int k = kind, guard = 0; k >= 0 && guard < 64; ++guard) {
        if (k == ancestor) return true;
        const KindInfo* info = kind_info(k);
        if (!info) return false;
        k = info->parent;
    }
    return false;
}

// --- instances -----------------------------------------------------------------------

std::vector<Instance*>& Runtime::members(int kind) {
    return kind == ALL ? all_ : members_[index_of(kind)];
}

// Unlike the overload above, an unknown kind gives an empty list here. The const queries such as
// count and first therefore answer 0 or null, while for_each uses the other overload and throws.
const std::vector<Instance*>& Runtime::members(int kind) const {
    static const std::vector<Instance*> none;
    if (kind == ALL) return all_;
    if (!kind_info(kind)) return none;
    return members_[kind];
}

// A new object has the highest id and lands at the end; after a kind change the old id puts the
// replacement back in its former place.
static void insert_sorted(std::vector<Instance*>& v, Instance* inst) {
    auto it = std::lower_bound(v.begin(), v.end(), inst->id(),
                               [](const Instance* a, InstanceId id) { return a->id() < id; });
    v.insert(it, inst);
}

static void erase_sorted(std::vector<Instance*>& v, Instance* inst) {
    auto it = std::lower_bound(v.begin(), v.end(), inst->id(),
                               [](const Instance* a, InstanceId id) { return a->id() < id; });
    if (it != v.end() && *it == inst) v.erase(it);
}

void Runtime::link(Instance* inst) {
    insert_sorted(all_, inst);
    // An object is listed under its own kind and all its ancestors, so count(parent) includes the
    // children. The chain must consist of defined kinds and end in a negative parent.
    for (int k = inst->kind_; k >= 0; k = kinds_[k].parent) insert_sorted(members_[k], inst);
}

void Runtime::unlink(Instance* inst) {
    erase_sorted(all_, inst);
    for (int k = inst->kind_; k >= 0; k = kinds_[k].parent) erase_sorted(members_[k], inst);
}

Instance* Runtime::create(double x, double y, int kind) {
    const KindInfo& info = kinds_.at(index_of(kind));
    std::unique_ptr<Instance> made = info.factory ? info.factory() : std::make_unique<Instance>();
    Instance* inst = made.get();
    inst->id_ = next_id_++;
    inst->kind_ = kind;
    inst->x = inst->xprevious = inst->xstart = x;
    inst->y = inst->yprevious = inst->ystart = y;
    owned_.emplace(inst->id_, std::move(made));
    // Linked before its create handler runs, so the handler can already find the object by id or
    // kind. The handler may also destroy it, in which case the returned pointer is to a dead
    // object.
    link(inst);
    inst->create();
    return inst;
}

void Runtime::destroy(Instance* inst) {
    if (!inst || !inst->alive_ || inst->destroying_) return;
    auto it = owned_.find(inst->id_);
    if (it == owned_.end() || it->second.get() != inst) return;
    inst->destroying_ = true;  // a destroy from inside its own destroy handler is a no-op
    inst->destroy();
    // After a kind change the replacement lives on under the same id, so it must not be removed
    // here.
    if (!inst->alive_) return;  // the handler changed its kind or the scene cleared it
    inst->alive_ = false;
    unlink(inst);
    // Looked up again because the destroy handler may have added or removed other objects in
    // owned_.
    it = owned_.find(inst->id_);
    dead_.push_back(std::move(it->second));
    owned_.erase(it);
}

// Swaps in a new object under the same id, so ids held elsewhere keep working while raw pointers
// to the old one go stale. The destroy handler of the old object does not run.
Instance* Runtime::change_kind(Instance* inst, int new_kind, bool run_create) {
    if (!inst || !inst->alive_) return nullptr;
    const KindInfo& info = kinds_.at(index_of(new_kind));
    std::unique_ptr<Instance> made = info.factory ? info.factory() : std::make_unique<Instance>();
    Instance* fresh = made.get();
    fresh->adopt(*inst);
    fresh->id_ = inst->id_;
    fresh->kind_ = new_kind;
    // The old object has to leave the lists of its old kind before the new one is linked, as both
    // share one id and the ancestors may differ.
    unlink(inst);
    inst->alive_ = false;  // the old object may still be running the handler that called us
    auto it = owned_.find(inst->id_);
    dead_.push_back(std::move(it->second));
    it->second = std::move(made);
    link(fresh);
    if (run_create) fresh->create();
    return fresh;
}

Instance* Runtime::find(InstanceId id) const {
    auto it = owned_.find(id);
    return it == owned_.end() || !it->second->alive_ ? nullptr : it->second.get();
}

int Runtime::count(int kind) const { return static_cast<int>(members(kind).size()); }

Instance* Runtime::first(int kind) const {
    const auto& m = members(kind);
    return m.empty() ? nullptr : m.front();
}

// Compares squared distances, which order the same way without a square root. On a tie the lowest
// id wins, because only a strictly smaller distance replaces the best.
Instance* Runtime::nearest(double x, double y, int kind, const Instance* exclude) const {
    Instance* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (Instance* i : members(kind)) {
        if (i == exclude) continue;
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d < best_d) { best_d = d; best = i; }
    }
    return best;
}

Instance* Runtime::furthest(double x, double y, int kind) const {
    Instance* best = nullptr;
    // Below any squared distance, so an object exactly at the point can still be chosen.
    double best_d = -1;
    for (Instance* i : members(kind)) {
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d > best_d) { best_d = d; best = i; }
    }
    return best;
}

// Hands out one buffer per nesting level: a for_each called from within a handler gets the next
// one and leaves the outer snapshot intact. Buffers are reused, and must be released in reverse
// order.
std::vector<Instance*>& Runtime::snapshot_buffer() {
    if (snapshot_depth_ >= static_cast<int>(snapshots_.size())) snapshots_.emplace_back();
    auto& buf = snapshots_[snapshot_depth_++];
    buf.clear();
    return buf;
}

void Runtime::release_snapshot_buffer() { --snapshot_depth_; }

namespace {
// Releases a snapshot buffer even when the visitor throws.
struct SnapshotGuard {
    Runtime* rt;
    void (Runtime::*release)();
    ~SnapshotGuard() { (rt->*release)(); }
};
}  // namespace

void Runtime::for_each(int kind, const std::function<void(Instance&)>& fn) {
    const auto& m = members(kind);
    if (m.empty()) return;
    auto& snap = snapshot_buffer();
    SnapshotGuard guard{this, &Runtime::release_snapshot_buffer};
    // Iterating over a copy lets fn create, destroy or change objects. Those created during the
    // walk are not visited by it.
    snap.assign(m.begin(), m.end());
    for (size_t i = 0; i < snap.size(); ++i) {
        Instance* inst = current(snap[i]);
        // An object whose kind has changed since the snapshot is skipped if it no longer descends
        // from the requested kind.
        if (!inst || (kind != ALL && !is_ancestor(inst->kind_, kind))) continue;
        fn(*inst);
    }
}

// A kind change replaces the object behind an id. An iteration visits what the id holds
// now: the new object, when an earlier visit changed the kind of one not yet visited (as
// a collision does), so it runs the new kind's handler in this phase.
Instance* Runtime::current(Instance* snapped) const {
    if (snapped->alive_) return snapped;
    // Reading id_ of a dead object relies on dead_ being kept while a snapshot is in use. A
    // destroyed object gives null here.
    return find(snapped->id_);
}

void Runtime::perform_draw(Instance* inst) {
    if (inst && inst->alive_) inst->draw();
}

// --- paths ---------------------------------------------------------------------------

int Runtime::add_path(Path p) {
    paths_.push_back(std::move(p));
    return static_cast<int>(paths_.size()) - 1;
}

void Runtime::set_path(int number, Path p) {
    if (number < 0) return;
    // Numbers skipped over become empty paths, which path() reports as null.
    if (static_cast<size_t>(number) >= paths_.size()) paths_.resize(number + 1);
    paths_[number] = std::move(p);
}

const Path* Runtime::path(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= paths_.size() || paths_[number].empty()) return nullptr;
    return &paths_[number];
}

int Runtime::path_by_name(const std::string& name) const {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Runtime::path_start(Instance* inst, int number, double speed, int endaction, bool absolute) {
    if (!inst) return;
    const Path* p = path(number);
    // An unknown or empty path stops the one being followed instead of leaving it running.
    if (!p) { path_end(inst); return; }
    inst->path_index = number;
    inst->path_speed = speed;
    inst->path_endaction = endaction;
    inst->path_absolute = absolute;
    // A negative speed travels backwards, so it starts from the far end.
    inst->path_position = speed < 0 ? 1 : 0;
    PathPoint start = p->at(inst->path_position);
    // The offset keeps a relative path from making the object jump. With x = 200, a start point at
    // 50 and scale 2 it is 100, and place_on_path gives 50 * 2 + 100 = 200 again.
    inst->path_xoffset = absolute ? 0 : inst->x - start.x * inst->path_scale;
    inst->path_yoffset = absolute ? 0 : inst->y - start.y * inst->path_scale;
    place_on_path(*inst);
}

void Runtime::path_end(Instance* inst) {
    if (!inst) return;
    inst->path_index = -1;
    inst->path_speed = 0;
}

void Runtime::place_on_path(Instance& inst) {
    const Path* p = path(inst.path_index);
    if (!p) return;
    PathPoint pt = p->at(inst.path_position);
    inst.x = pt.x * inst.path_scale + inst.path_xoffset;
    inst.y = pt.y * inst.path_scale + inst.path_yoffset;
}

// --- the frame -----------------------------------------------------------------------

void Runtime::run_alarms(Instance& inst) {
    // alive_ is tested each round because an alarm handler may destroy or replace the object.
    for (int k = 0; k < ALARM_COUNT && inst.alive_; ++k) {
        if (inst.alarm_[k] <= 0) continue;  // -1 (and 0) mean unset
        inst.alarm_[k] -= 1;
        if (inst.alarm_[k] <= 0) {
            // Unset before the handler runs, so the handler can set the same alarm again. An alarm
            // set to 3 fires on the third pass. One with a higher index that a handler sets is
            // already counted in this pass.
            inst.alarm_[k] = -1;
            inst.alarm(k);
        }
    }
}

void Runtime::run_ordered(Phase phase, void (Instance::*handler)()) {
    phase_ = phase;
    const auto& m = all_;
    if (m.empty()) return;
    auto& snap = snapshot_buffer();
    SnapshotGuard guard{this, &Runtime::release_snapshot_buffer};
    snap.assign(m.begin(), m.end());
    // Depends on Phase listing the draw phases after all the logic phases.
    const bool draw_phase = phase >= Phase::draw_begin;
    if (draw_phase) {
        snap.erase(std::remove_if(snap.begin(), snap.end(), [](Instance* i) { return !i->visible; }),
                   snap.end());
        // Greater depth draws first and so ends up behind; equal depths keep id order. A depth
        // changed by a handler takes effect from the next phase.
        std::stable_sort(snap.begin(), snap.end(),
                         [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    } else if (phase == Phase::begin_step && first_kind_ >= 0) {
        std::stable_partition(snap.begin(), snap.end(),
                              [this](Instance* i) { return is_ancestor(i->kind_, first_kind_); });
    }
    for (Instance* snapped : snap) {
        Instance* inst = current(snapped);
        if (!inst) continue;
        // Tested again because an earlier handler in this phase may have hidden the object or
        // replaced it with a hidden one.
        if (draw_phase && !inst->visible) continue;
        (inst->*handler)();
    }
}

void Runtime::run_phase(Phase phase) {
    switch (phase) {
    case Phase::begin_step: run_ordered(phase, &Instance::begin_step); break;
    case Phase::step: run_ordered(phase, &Instance::step); break;
    case Phase::end_step: run_ordered(phase, &Instance::end_step); break;
    case Phase::draw_begin: run_ordered(phase, &Instance::draw_begin); break;
    case Phase::draw: run_ordered(phase, &Instance::draw); break;
    case Phase::draw_end: run_ordered(phase, &Instance::draw_end); break;
    case Phase::draw_gui: run_ordered(phase, &Instance::draw_gui); break;
    case Phase::alarm:
    case Phase::path: {
        phase_ = phase;
        for_each(ALL, [&](Instance& i) {
            if (phase == Phase::alarm) { run_alarms(i); return; }
            if (i.path_index < 0) return;
            const Path* p = path(i.path_index);
            if (!p) return;
            double len = p->length() * i.path_scale;
            // A path without length leaves the position alone, which also avoids dividing by zero.
            if (len > 0 && i.path_speed != 0) {
                // The speed of a path point is a percentage: path_speed 4 at a point of 50 moves 2
                // units, and on a length of 100 the position grows by 0.02.
                double sp = i.path_speed * p->at(i.path_position).speed / 100.0;
                i.path_position += sp / len;
            }
            // Exactly 0 or 1 is still on the path; the end action waits until the position goes
            // beyond.
            if (i.path_position > 1 || i.path_position < 0) {
                bool past_end = i.path_position > 1;
                switch (i.path_endaction) {
                // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75 since floor gives
                // -1.
                case 1: i.path_position -= std::floor(i.path_position); break;      // restart
                case 2: {                                                           // continue
                    PathPoint a = p->at(0), b = p->at(1);
                    double dir = past_end ? 1 : -1;
                    // Shifts the path by the vector from its start to its end, so the next lap
                    // begins where this one stopped. A path from x = 0 to 100 at scale 1 moves on
                    // by 100, or back by 100 when running in reverse.
                    i.path_xoffset += dir * (b.x - a.x) * i.path_scale;
                    i.path_yoffset += dir * (b.y - a.y) * i.path_scale;
                    i.path_position -= std::floor(i.path_position);
                    break;
                }
                case 3:                                                             // reverse
                    // Reflects the overshoot: 1.1 becomes 0.9 and -0.1 becomes 0.1.
                    i.path_position = past_end ? 2 - i.path_position : -i.path_position;
                    i.path_speed = -i.path_speed;
                    break;
                default:
                    i.path_position = past_end ? 1 : 0;
                    // Placed before path_end, which clears path_index; afterwards place_on_path
                    // would find no path.
                    place_on_path(i);
                    path_end(&i);
                    return;
                }
            }
            place_on_path(i);
        });
        break;
    }
    }
}

// The path phase follows the step phase, so for an object on a path its placement overrides a
// position set in step.
void Runtime::run_logic_phases() {
    // Remember previous positions.
    for (Instance* i : all_) { i->xprevious = i->x; i->yprevious = i->y; }
    // Begin step, with the run controller first.
    run_phase(Phase::begin_step);
    // Alarms, counted in frames.
    run_phase(Phase::alarm);
    // Step.
    run_phase(Phase::step);
    // Path placement.
    run_phase(Phase::path);
    // End step.
    run_phase(Phase::end_step);
}

void Runtime::run_draw_phases(const std::function<void()>& before_gui) {
    run_phase(Phase::draw_begin);
    run_phase(Phase::draw);
    run_phase(Phase::draw_end);
    if (before_gui) before_gui();
    run_phase(Phase::draw_gui);
}

void Runtime::deliver_async() {
    std::vector<AsyncEvent> events;
    {
        std::lock_guard<std::mutex> lock(async_mutex_);
        // Taking the whole queue and letting go of the lock means a handler can post again without
        // deadlock. Its event waits for the next call.
        events.swap(async_queue_);
    }
    for (const AsyncEvent& ev : events) {
        for_each(ALL, [&](Instance& i) {
            switch (ev.type) {
            case AsyncType::http: i.async_http(ev); break;
            case AsyncType::dialog: i.async_dialog(ev); break;
            case AsyncType::social: i.async_social(ev); break;
            case AsyncType::cloud: i.async_cloud(ev); break;
            case AsyncType::push: i.async_push(ev); break;
            case AsyncType::system: i.async_system(ev); break;
            }
        });
    }
}

void Runtime::end_frame() {
    ++frame_count_;
    // Before dead_ is emptied, so the objects a scene leaves behind are freed in the same call.
    if (pending_scene_ >= 0) apply_scene_change();
    if (snapshot_depth_ == 0) dead_.clear();
}

// --- scenes --------------------------------------------------------------------------

void Runtime::define_scene(int id, std::function<void()> on_enter) { scenes_[id] = std::move(on_enter); }

// Enters the scene at once instead of waiting for end_frame.
void Runtime::start(int scene) {
    pending_scene_ = scene;
    apply_scene_change();
}

void Runtime::apply_scene_change() {
    // A scene entry may itself request another scene; follow the chain a bounded number of times.
    for (int guard = 0; pending_scene_ >= 0 && guard < 16; ++guard) {
        int target = pending_scene_;
        pending_scene_ = -1;
        // With no scene yet, nothing is left behind and objects created before the start stay.
        if (scene_ >= 0) {
            // Collected first because unlink edits all_, which would upset a loop over it. No
            // destroy handlers run for these objects.
            std::vector<Instance*> leaving;
            for (Instance* i : all_)
                if (!i->persistent) leaving.push_back(i);
            for (Instance* i : leaving) {
                i->alive_ = false;
                unlink(i);
                auto it = owned_.find(i->id_);
                dead_.push_back(std::move(it->second));
                owned_.erase(it);
            }
        }
        scene_ = target;
        auto it = scenes_.find(target);
        // A scene without an entry function still becomes the current one.
        if (it != scenes_.end() && it->second) it->second();
    }
}

}  // namespace rt
