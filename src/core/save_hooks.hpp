#pragma once
// Calls from the save ahead into later parts of the game (the run controller and the cloud
// sync). They are filled in when those parts start; the defaults do the least: no upload,
// the loaded camcorder setting, no timing trace.

#include "core/globals.hpp"

#include <functional>
#include <string>

struct SaveHooks {
    // oPersistent.cloudSynchronized is 1 or its cloudWaitforSync is below 0.
    std::function<bool()> cloud_ready = [] { return false; };
    std::function<void(const std::string& name, const std::string& base64, double size)> cloudsave_send =
        [](const std::string&, const std::string&, double) {};
    // oController.pfx, the camcorder effect that is saved; global.vhs while there is no controller.
    std::function<double()> camcorder_effect = [] { return global.vhs; };
    // The developer timing trace (oController.devQuibTxt and devQuibLast, microseconds)
    // while oController.devQuib is 1; both null otherwise.
    struct Trace {
        std::string* text = nullptr;
        double* last = nullptr;
    };
    std::function<Trace()> timing_trace = [] { return Trace{}; };
};

// Appends a mark of the developer timing trace: the mark, a blank, the microseconds since
// the previous mark and " | ". Nothing while the trace is off.
void save_trace_mark(const std::string& mark);
// Appends text to the trace as it is.
void save_trace_append(const std::string& text);
// Starts the trace over with "Start | ".
void save_trace_start();
SaveHooks& save_hooks();
