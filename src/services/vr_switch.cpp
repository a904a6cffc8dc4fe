/*
 * Switching the mode writes the shared flag, moves the step rate between 60 and 120, and swaps the
 * controller's look out or back in; the screen metrics are refreshed either way.
 */
#include "services/vr_switch.hpp"

#include "core/globals.hpp"
#include "gameplay/input.hpp"
#include "gameplay/oController.hpp"
#include "platform/app/app.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/sys/os.hpp"

#include <algorithm>

void set_vr(double on) {
    const int v = on != 0 ? 1 : 0;
    global.VR = v;
    app::set_step_rate(60 + 60 * v);
    oController* c = controller();
    const double dw = sys::display_width(), dh = sys::display_height();
    if (v) {
        if (c) {
            global.vhs = c->pfx;  // the look before the mode, given back when it ends
            c->pfx = 0;
        }
    } else {
        if (c) {
            c->pfx = global.vhs;
            if (gfx::surface_exists(c->vrsurf)) gfx::surface_free(c->vrsurf);
            c->vrsurf = -1;
        }
    }
    // The longer display side becomes the width, so 1080 by 1920 gives w 1920, h 1080.
    global.w = std::max(dw, dh);
    global.h = std::min(dw, dh);
    set_orientation(1);
    if (!v && c) c->VRF = 1;
}
