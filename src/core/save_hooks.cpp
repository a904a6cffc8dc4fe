/*
 * Holds the single set of save hooks and writes the timing trace through the pointers its trace
 * hook returns, doing nothing when they are null.
 */
#include "core/save_hooks.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/sys/clock.hpp"

SaveHooks& save_hooks() {
    static SaveHooks hooks;
    return hooks;
}

namespace {

SaveHooks::Trace trace() { return save_hooks().timing_trace(); }

}  // namespace

void save_trace_start() {
    SaveHooks::Trace t = trace();
    if (!t.text || !t.last) return;
    *t.text = "Start | ";
    *t.last = static_cast<double>(sys::timer_micros());
}

void save_trace_mark(const std::string& mark) {
    SaveHooks::Trace t = trace();
    if (!t.text || !t.last) return;
    // Read once, so the time spent building the text counts toward the next mark.
    const double now = static_cast<double>(sys::timer_micros());
    *t.text += mark + " " + rt::value_text(rt::Value(now - *t.last)) + " | ";
    *t.last = now;
}

void save_trace_append(const std::string& text) {
    SaveHooks::Trace t = trace();
    if (t.text) *t.text += text;
}
