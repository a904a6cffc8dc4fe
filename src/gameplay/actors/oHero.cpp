#include "gameplay/actors/oHero.hpp"

#include "core/globals.hpp"
#include "gameplay/oController.hpp"
#include "platform/input/input.hpp"

#include <algorithm>

void oHero::create() { ystart = y; }

void oHero::end_step() {
    oAlly::end_step();
    const oController* c = rt::first<oController>();
    double pamp = c ? c->pamp : 200;
    x = drawx = std::clamp(x, -pamp, pamp);
}

void oHero::alarm(int k) {
    if (k == 0) input::pad_vibrate(global.GAMEPAD, 0, 0);
}
