#include "core/clock.hpp"

#include "core/globals.hpp"
#include "platform/app/app.hpp"
#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// The frame times of the last second, newest last, and the frame they were taken in, so
// that several reads in one frame count it once.
struct FrameHistory {
    std::deque<double> seconds;
    double total = 0;
    std::int64_t last_frame = -1;
};

FrameHistory& history() {
    static FrameHistory h;
    return h;
}

void note_frame() {
    FrameHistory& h = history();
    std::int64_t frame = rt::runtime().frame_count();
    if (frame == h.last_frame) return;
    // Frames that passed unread (nothing asked for the step) are taken to have lasted as
    // long as this one; more than a second's worth of them cannot matter.
    std::int64_t passed = h.last_frame < 0 || frame < h.last_frame ? 1 : frame - h.last_frame;
    h.last_frame = frame;
    double s = app::frame_seconds();
    if (!(s > 0) || !std::isfinite(s)) return;
    passed = std::min<std::int64_t>(passed, static_cast<std::int64_t>(std::ceil(1.0 / s)) + 1);
    for (std::int64_t i = 0; i < passed; ++i) {
        h.seconds.push_back(s);
        h.total += s;
        // Keep the frames that fit in one second (a little slack for rounding), at least one.
        while (h.seconds.size() > 1 && h.total > 1.0 + 1e-9) {
            h.total -= h.seconds.front();
            h.seconds.pop_front();
        }
    }
}

}  // namespace

double dt_for(double measured_fps, double frame_micros, bool vr) {
    if (vr) return measured_fps == 120 ? 0.5 : std::clamp(frame_micros * 0.00006, 0.5, 2.0);
    return measured_fps == 60 ? 1.0 : std::clamp(frame_micros * 0.00006, 1.0, 4.0);
}

double measured_frame_rate() {
    note_frame();
    const FrameHistory& h = history();
    if (h.seconds.empty() || !(h.total > 0)) return 0;
    return std::round(static_cast<double>(h.seconds.size()) / h.total);
}

void reset_frame_rate() { history() = FrameHistory{}; }

double dt() {
    double fps = measured_frame_rate();
    double micros = app::frame_seconds() * 1e6;
    if (!std::isfinite(micros)) micros = 0;
    return dt_for(fps, micros, global.VR == 1);
}

void reset_frame_clock() {
    global.T = global.TA = global.FT = global.GT = global.FTA = global.GTA = 0;
    global.SLOMO = 1;
}

void advance_frame_clock(double ss_slomo, double& VRF, double& VRT) {
    global.TA = dt();
    if (global.VR == 1) {
        // The VR mode steps twice as often and draws one eye per frame: the first frame of a
        // pair holds its step back, the second adds it, so the pair moves the clock once.
        VRF = 1 - VRF;
        if (VRF == 1) {
            VRT = global.TA;
            global.TA *= 0.000001;
        } else {
            global.TA += VRT * 0.999999;
        }
    }
    global.T = global.TA * global.SLOMO * ss_slomo;
    global.GT += global.T;
    global.GTA += global.TA;
    global.FT = global.T / 60;
    global.FTA = global.TA / 60;
    global.totalTime += global.FTA;
}
