#include "gameplay/director.hpp"

#include "core/globals.hpp"
#include "gameplay/oController.hpp"

#include <algorithm>

void change_world(double w) {
    global.world = std::clamp(static_cast<int>(w), 0, 5);
    // A stutter of the menu music belongs to the world it started in.
    if (oController* c = controller()) {
        c->musicLagN = 0;
        c->bsod = 0;
    }
}
