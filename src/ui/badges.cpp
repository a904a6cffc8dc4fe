/*
 * Tests whether a press this frame hit a button, flat or in a 3D scene, and recounts the menu
 * badges. The tests work in GUI pixels: a 3D rectangle is first projected through the current
 * matrices, then checked as two triangles. The recount clears the counters in oUI, refills them
 * from the saved lists, the prices and the controller's level, and moves the lab carousels along
 * the way.
 */
#include "ui/badges.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/tables.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"
#include "platform/gfx/state.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/clock.hpp"
#include "ui/oUI.hpp"
#include "ui/pointer.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace {

// An index outside the list, or an empty list, reads as 0, so a missing entry means not owned,
// level 0 or stamp 0.
double entry(const std::vector<double>& v, double i) {
    return i >= 0 && i < static_cast<double>(v.size()) ? v[static_cast<size_t>(i)] : 0.0;
}

struct Point {
    double x = 0, y = 0;
};

// A point of the current world transform's plane through this frame's camera to GUI pixels.
Point project_to_gui(double x, double y) {
    glm::vec4 clip = gfx::projection() * gfx::view() * gfx::world() * glm::vec4(x, y, 0, 1);
    double wc = clip.w != 0 ? clip.w : 1e-9;
    Point p;
    // The -1..1 range becomes 0..global.w, and y is flipped because GUI y grows downward: (0.5,
    // 0.5) on 1000 by 600 gives (750, 150).
    p.x = (clip.x / wc + 1) * 0.5 * global.w;
    p.y = (1 - clip.y / wc) * 0.5 * global.h;
    return p;
}

double cross(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside or on the edge of the triangle, whichever way it winds on the screen.
bool in_triangle(Point a, Point b, Point c, Point p) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // A zero counts for neither sign, which lets a point on an edge pass; only mixed signs put it
    // outside.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Needs a live oUI, which update_menu_avaliable has checked before calling. Each pot is weighed
// against the balance of its own currency.
int count_pots(const oController& c) {
    int n = 0;
    for (double pot : ui()->potsList) {
        bool owned = entry(global.SECURE_OWNPOT, pot) != 0;
        double balance = skin_value(pot, SKIN_CURRENCY) != 0 ? global.SECURE_DONAT : global.SECURE_MONEY;
        if (!owned && skin_value(pot, SKIN_UNLOCK) <= c.level && skin_value(pot, SKIN_PRICE) <= balance) n += 1;
    }
    return n;
}

int count_worlds(const oController& c) {
    if (c.serverTimeStatus != 1) return 0;
    double now = hooks().services.get_secure_time();
    // Level 25 gives 2, so worlds 0 and 1 are checked; levels 1 to 10 give none.
    int passed = static_cast<int>(std::floor((c.level - 1) / 10));
    int n = 0;
    for (int i = 0; i < passed; ++i)
        if (daily_reward_due(now, entry(global.SECURE_LAST_TIME_WORLDS, i))) n += 1;
    return n;
}

}  // namespace

double button_circle(double x, double y, double r) {
    GuiPointer p = gui_pointer();
    return p.pressed && std::hypot(p.x - x, p.y - y) < r ? 1 : 0;
}

double button_pressed_3d(double x, double y, double w, double h) {
    GuiPointer p = gui_pointer();
    if (!p.pressed) return 0;
    // The corners go round the rectangle and c0-c2 is the shared diagonal. Call this while the
    // button's own world transform is still set.
    Point c0 = project_to_gui(x, y), c1 = project_to_gui(x + w, y);
    Point c2 = project_to_gui(x + w, y + h), c3 = project_to_gui(x, y + h);
    Point at{p.x, p.y};
    return in_triangle(c0, c1, c2, at) || in_triangle(c2, c3, c0, at) ? 1 : 0;
}

bool daily_reward_due(double now, double stamp) { return challenge_due(stamp, now); }

void update_menu_avaliable() {
    oUI* u = ui();
    const oController* c = rt::first<oController>();
    if (!u) return;
    // Cleared before the controller check, so that without a controller the badges show 0 instead
    // of old counts.
    u->updateAvaliable.fill(0);
    u->updateAvaliableLab.fill(0);
    if (!c) return;

    u->updateAvaliable[0] = count_pots(*c);
    u->updateAvaliable[1] = count_worlds(*c);

    bool lab_open = u->page == PAGE_LAB;
    for (int i = 0; i < global.upgradesn; ++i) {
        double L = entry(global.SECURE_UPGRADES, i);
        if (L >= upgrade_max_level(i)) continue;
        if (i == 6 && c->level < 16) continue;  // the brainform comes with level 16
        if (global.SECURE_MONEY < upgrade_cost(i, L + 1)) continue;
        u->updateAvaliable[2] += 1;
        u->updateAvaliableLab[0] = 1;
        // Each affordable row overwrites the last: with rows 1 and 4 affordable the carousel ends
        // on 4. With none it stays where it was.
        if (!lab_open) u->upgradescroll.y = u->upgradescroll.round * i;
    }
    for (int i = 0; i < global.matesAvaliable; ++i) {
        double L = entry(global.SECURE_MATES, i);
        if (L >= mate_max_level(i)) continue;
        if (global.SECURE_MONEY < mate_price(i, L + 1)) continue;
        if (mate_row(i).tier > c->level) continue;
        u->updateAvaliable[2] += 1;
        u->updateAvaliableLab[1] = 1;
        if (!lab_open) u->matescroll.y = u->m2 * i;
    }
}
