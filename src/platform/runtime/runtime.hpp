#pragma once
// The game-object runtime: kinds, instances, the frame phases, queries, paths and scenes.
//
// Semantics the game relies on:
// - ids increase and are never reused; create() runs inside create_instance, destroy()
//   runs inside destroy_instance, and from then on the instance is out of every count,
//   iteration and search (its memory is freed at the end of the frame);
// - iterations walk a snapshot: instances destroyed meanwhile are skipped, instances
//   created meanwhile are not visited; an instance whose kind was changed before its turn
//   is visited as its new kind (once, and only if the iteration's kind still covers it);
// - within a phase instances run in creation order; draw phases run by descending depth.

#include "platform/runtime/async.hpp"
#include "platform/runtime/instance.hpp"
#include "platform/runtime/path.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace rt {

constexpr int ALL = -3;  // a kind argument meaning every instance

template <class T>
constexpr int kind_of() {
    if constexpr (std::is_same_v<T, Instance>) return ALL;
    else return static_cast<int>(T::kind);
}

struct KindInfo {
    int id = -1;
    std::string name;
    int parent = -1;
    std::function<std::unique_ptr<Instance>()> factory;  // empty: a plain Instance
};

enum class Phase { begin_step, alarm, step, path, end_step, draw_begin, draw, draw_end, draw_gui };

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Destroys every instance (without destroy handlers), paths and scenes stay defined.
    void clear_instances();
    // Forgets everything: kinds, instances, paths, scenes, pending events. Ids restart at 100000.
    void reset();

    // --- kinds ---
    void define_kind(int id, std::string name, int parent);
    template <class T>
    void register_class() {
        kinds_.at(index_of(kind_of<T>())).factory = [] { return std::make_unique<T>(); };
    }
    const KindInfo* kind_info(int id) const;
    int kind_by_name(const std::string& name) const;  // -1 when unknown
    const std::string& kind_name(int id) const;
    int kind_count() const { return static_cast<int>(kinds_.size()); }
    // True when kind is ancestor or descends from it. ALL is everyone's ancestor.
    bool is_ancestor(int kind, int ancestor) const;
    // The kind whose instances run first in the begin-step phase (the run controller).
    void set_first_in_begin_step(int kind) { first_kind_ = kind; }

    // --- instances ---
    Instance* create(double x, double y, int kind);
    void destroy(Instance* inst);          // no-op on a dead or null instance
    // Turns the instance into another kind: same id, position and built-ins (and the
    // family's shared fields through adopt), then runs only the new kind's create.
    Instance* change_kind(Instance* inst, int new_kind, bool run_create = true);
    Instance* find(InstanceId id) const;   // the live instance, or null

    int count(int kind) const;
    bool exists(int kind) const { return count(kind) > 0; }
    Instance* first(int kind) const;
    Instance* nearest(double x, double y, int kind, const Instance* exclude = nullptr) const;
    Instance* furthest(double x, double y, int kind) const;
    // Visits a snapshot of the kind's live instances (descendants included).
    void for_each(int kind, const std::function<void(Instance&)>& fn);
    // Runs one instance's draw handler now, whatever its visibility.
    void perform_draw(Instance* inst);

    // --- alarms and paths ---
    void path_start(Instance* inst, int path, double speed, int endaction, bool absolute);
    void path_end(Instance* inst);
    int add_path(Path p);                  // returns the path's number
    void set_path(int number, Path p);
    const Path* path(int number) const;
    int path_by_name(const std::string& name) const;

    // --- the frame ---
    void run_phase(Phase phase);
    void run_logic_phases();   // previous positions, begin step, alarms, step, path placement, end step
    // Draw begin, draw, draw end, then before_gui (where the drawing layer switches to the
    // screen), then GUI draw.
    void run_draw_phases(const std::function<void()>& before_gui = {});
    void deliver_async();      // events posted since the last call, to every live instance
    void end_frame();          // frees destroyed instances, applies a requested change of scene
    std::int64_t frame_count() const { return frame_count_; }
    Phase current_phase() const { return phase_; }

    // --- scenes ---
    void define_scene(int id, std::function<void()> on_enter);
    // Requests a change of scene. It takes effect at the end of the frame, or right after
    // the scene entry that requested it; non-persistent instances are removed.
    void goto_scene(int id) { pending_scene_ = id; }
    void start(int scene);     // enters the first scene (and any scene it requests)
    int scene() const { return scene_; }

    void post(AsyncEvent ev);

private:
    int index_of(int kind) const;  // throws on an unknown kind
    std::vector<Instance*>& members(int kind);
    const std::vector<Instance*>& members(int kind) const;
    void link(Instance* inst);
    void unlink(Instance* inst);
    std::vector<Instance*>& snapshot_buffer();
    void release_snapshot_buffer();
    Instance* current(Instance* snapped) const;  // what a snapshot entry's id holds now, or null
    void run_alarms(Instance& inst);
    void place_on_path(Instance& inst);
    void apply_scene_change();
    void run_ordered(Phase phase, void (Instance::*handler)());

    std::vector<KindInfo> kinds_;                 // indexed by kind id (ids are dense from 0)
    std::vector<std::vector<Instance*>> members_; // per kind: itself and descendants, by id
    std::vector<Instance*> all_;                  // every live instance, by id
    std::unordered_map<InstanceId, std::unique_ptr<Instance>> owned_;
    std::vector<std::unique_ptr<Instance>> dead_;
    std::deque<std::vector<Instance*>> snapshots_;  // a deque: nested snapshots never move outer ones
    int snapshot_depth_ = 0;
    InstanceId next_id_ = 100000;
    int first_kind_ = -1;
    std::vector<Path> paths_;
    std::unordered_map<int, std::function<void()>> scenes_;
    int scene_ = -1, pending_scene_ = -1;
    std::int64_t frame_count_ = 0;
    Phase phase_ = Phase::begin_step;
    std::mutex async_mutex_;
    std::vector<AsyncEvent> async_queue_;
};

// The one runtime of the process.
Runtime& runtime();

// --- typed helpers used by the game code ---

// The typed helpers below hand out an instance as T only when it really is one: a kind whose
// class was never registered (a bare instance made from its kind number) is no T, and is
// treated as absent instead of being read through the wrong type.
template <class T>
T* as_kind(Instance* i) {
    if constexpr (std::is_same_v<T, Instance>) return i;
    else return dynamic_cast<T*>(i);
}

template <class T>
T* cast(Instance* i) {
    if (!i || !i->alive() || !runtime().is_ancestor(i->kind(), kind_of<T>())) return nullptr;
    return as_kind<T>(i);
}

template <class T>
T* create(double x, double y) { return static_cast<T*>(runtime().create(x, y, kind_of<T>())); }

template <class T>
T* first() { return as_kind<T>(runtime().first(kind_of<T>())); }

template <class T>
int count() { return runtime().count(kind_of<T>()); }

template <class T>
bool exists() { return runtime().count(kind_of<T>()) > 0; }

template <class T>
T* nearest(double x, double y, const Instance* exclude = nullptr) {
    return as_kind<T>(runtime().nearest(x, y, kind_of<T>(), exclude));
}

template <class T, class F>
void for_each(F&& fn) {
    runtime().for_each(kind_of<T>(), [&](Instance& i) {
        if (T* t = as_kind<T>(&i)) fn(*t);
    });
}

inline void destroy(Instance* i) { runtime().destroy(i); }

// A reference to an instance that may have been destroyed: check it before use.
// The game's "none" values (-1, no-instance) are the empty handle.
template <class T = Instance>
class Handle {
public:
    Handle() = default;
    Handle(const Instance* i) : id_(i ? i->id() : -1) {}  // NOLINT: implicit on purpose
    static Handle from_id(InstanceId id) { Handle h; h.id_ = id; return h; }
    T* get() const { return id_ < 0 ? nullptr : cast<T>(runtime().find(id_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    InstanceId id() const { return id_; }
    bool empty() const { return id_ < 0; }
    void reset() { id_ = -1; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }

private:
    InstanceId id_ = -1;
};

}  // namespace rt
