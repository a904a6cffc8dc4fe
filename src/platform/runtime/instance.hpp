#pragma once
// The base of every object kind. A kind is a C++ class deriving (through its parent kind)
// from Instance; every handler is a virtual with an empty default, so a kind without its
// own handler runs its parent's, and a kind with one calls the parent's explicitly.

#include <array>
#include <cstdint>

namespace rt {

struct AsyncEvent;
class Runtime;

using InstanceId = std::int64_t;
constexpr InstanceId NO_INSTANCE = -4;  // what a search that finds nothing yields
constexpr int ALARM_COUNT = 12;

class Instance {
public:
    virtual ~Instance() = default;

    // --- handlers, in the order of the frame phases ---
    virtual void create() {}
    virtual void destroy() {}
    virtual void begin_step() {}
    virtual void alarm(int k) {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void draw_begin() {}
    virtual void draw() {}
    virtual void draw_end() {}
    virtual void draw_gui() {}
    // Asynchronous events, delivered between frames to every live instance.
    virtual void async_http(const AsyncEvent&) {}
    virtual void async_dialog(const AsyncEvent&) {}
    virtual void async_social(const AsyncEvent&) {}
    virtual void async_cloud(const AsyncEvent&) {}
    virtual void async_push(const AsyncEvent&) {}
    virtual void async_system(const AsyncEvent&) {}

    // Called when an instance changes kind into a kind of the same family: copies the
    // family's shared fields from the old instance. The default copies the built-ins.
    virtual void adopt(const Instance& old) { copy_builtins(old); }

    // --- built-in fields ---
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    double depth = 0;
    bool visible = true;     // invisible instances are skipped by the draw phases (not by on-demand draws)
    bool persistent = false; // survives a change of scene
    std::array<double, ALARM_COUNT> alarm_ = filled_alarms();

    // Path following: set by path_start; the runtime places the instance after the step phase.
    int path_index = -1;
    double path_position = 0;
    double path_speed = 0;  // units per frame; the position advances by speed / length
    double path_scale = 1;
    int path_endaction = 0; // 0 stop, 1 restart, 2 continue from the end, 3 reverse
    bool path_absolute = true;
    double path_xoffset = 0, path_yoffset = 0;  // for relative paths: start minus the path's first point

    InstanceId id() const { return id_; }
    int kind() const { return kind_; }
    bool alive() const { return alive_; }

    void copy_builtins(const Instance& o);

private:
    static std::array<double, ALARM_COUNT> filled_alarms() {
        std::array<double, ALARM_COUNT> a{};
        a.fill(-1);
        return a;
    }
    friend class Runtime;
    InstanceId id_ = -1;
    int kind_ = -1;
    bool alive_ = true;
    bool destroying_ = false;
};

}  // namespace rt
