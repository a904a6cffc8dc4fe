#include "ui/scroller.hpp"

#include "core/globals.hpp"
#include "gameplay/oController.hpp"
#include "ui/pointer.hpp"

#include <algorithm>
#include <cmath>

ScrollRecord scroll_framework_map_init(double xlength, double ylength, double pitch) {
    ScrollRecord r;
    r.xlength = xlength;
    r.ylength = ylength;
    r.round = pitch;
    return r;
}

namespace {

// One axis of a free record: the pull towards the nearest item (index clamped to the range).
void snap_axis(double& pos, double length, double pitch, double T) {
    if (pitch <= 0) return;  // 0: no snapping (a negative pitch is taken as none too)
    double target = std::clamp(std::round(pos / pitch), 0.0, length / pitch) * pitch;
    pos += (target - pos) * std::min(0.2 * T, 1.0);
}

// One axis after the velocity: the displayed position and, while free, the rubber band.
void band_axis(double& pos, double& shown, double length, bool free, double T) {
    shown = pos;
    if (pos < 0) {
        shown = pos / 2;
        if (free) pos = std::min(pos * (1 - 0.2 * T), 0.0);
    } else if (pos > length) {
        shown = length + (pos - length) / 2;
        if (free) pos = std::max(pos + (length - pos) * 0.2 * T, length);
    }
}

}  // namespace

void scroll_framework(ScrollRecord& r, double x, double y, double width, double height) {
    GuiPointer p = gui_pointer();
    double xlen = std::max(r.xlength, 0.0), ylen = std::max(r.ylength, 0.0);
    double T = global.T;

    if (p.pressed && x < p.x && p.x < x + width && y < p.y && p.y < y + height) {
        r.xp = p.x;
        r.yp = p.y;
        r.scroll = 1;
    }
    // Before the release is seen: the swipe of the release frame is cleared as well, so a
    // drag on a carousel never turns into a back swipe.
    if (r.scroll == 1) {
        if (oController* c = rt::first<oController>()) {
            c->swiperight = 0;
            c->swipeleft = 0;
        }
    }
    if (!p.held) r.scroll = 0;

    if (r.scroll == 1) {
        r.xs = r.xp - p.x;
        r.ys = r.yp - p.y;
        r.xp = p.x;
        r.yp = p.y;
    } else {
        double decay = std::pow(0.95, T);
        r.xs *= decay;
        r.ys *= decay;
        snap_axis(r.x, xlen, r.round, T);
        snap_axis(r.y, ylen, r.round, T);
    }
    r.x += r.xs;
    r.y += r.ys;

    bool free = r.scroll == 0;
    band_axis(r.x, r.xf, xlen, free, T);
    band_axis(r.y, r.yf, ylen, free, T);
}
