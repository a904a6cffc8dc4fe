#include "gameplay/director.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "gameplay/oController.hpp"

void change_world(int w) {
    global.world = w;
    if (auto* c = rt::first<oController>()) c->bsod = 0;
    hooks().render.rebuild_floor();
}
