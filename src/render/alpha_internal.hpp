#pragma once
// Shared by the files of the transparent pass.

#include "core/globals.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/oAlphaDraw.hpp"

namespace alpha {

// F: the fade of the in-play gauges, playfc - pagefc[3], times 1 - blacksin in a dialog.
double gauge_fade();
inline void place(double x, double y, double z, double rx, double ry, double rz, double sx, double sy, double sz) {
    gfx::set_world(gfx::build_matrix(x, y, z, rx, ry, rz, sx, sy, sz));
}
inline void reset_world() { gfx::set_world(gfx::Mat4(1.0f)); }
int sprite(const char* name);
// A vertex buffer of a per-frame model set, or -1.
inline int frame_model(const std::vector<int>& set, double i) {
    if (set.empty()) return -1;
    long n = static_cast<long>(set.size());
    long k = static_cast<long>(std::floor(i)) % n;
    return set[static_cast<std::size_t>(k < 0 ? k + n : k)];
}
inline int slot_texture(int slot) {
    return slot >= 0 && slot < static_cast<int>(global.MODEL_TEXTURE.size()) ? global.MODEL_TEXTURE[slot] : -1;
}

void draw_rings_and_gauges(oAlphaDraw& self);  // steps 2 to 7
void draw_additive(oAlphaDraw& self);          // steps 12 to 18
void draw_screen_flares();                     // step 20

}  // namespace alpha
