#include "gameplay/director.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oPot.hpp"
#include "gameplay/oController.hpp"

#include <algorithm>

void change_world(double w) {
    global.world = std::clamp(static_cast<int>(w), 0, 5);
    // A stutter of the menu music belongs to the world it started in.
    if (oController* c = controller()) {
        c->musicLagN = 0;
        c->bsod = 0;
    }
    hooks().render.rebuild_floor();  // the backdrop takes the new world's floor
}

oPot* character_exists(double record) {
    oPot* found = nullptr;
    rt::for_each<oPot>([&](oPot& p) {
        if (p.character_id == record) found = &p;
    });
    return found;
}

void change_level(double level) {
    if (oController* c = controller()) c->level = level;
    global.SECURE_LEVEL = std::min(level, 40.0);
}

double spawn_bonus(double x, double y, double, double) {
    rt::Instance* b = rt::create<oBonus>(x, y);
    return b ? static_cast<double>(b->id()) : 0;
}
