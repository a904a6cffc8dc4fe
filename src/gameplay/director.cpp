#include "gameplay/director.hpp"

#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"

#include <algorithm>

oPot* character_exists(double record) {
    oPot* found = nullptr;
    rt::for_each<oPot>([&](oPot& p) {
        if (p.character_id == record) found = &p;
    });
    return found;
}

void choose_abilities() {
    if (auto* ui = rt::first<oUIState>()) ui->abilitiesRoulette = 1;
}

void change_level(double level) {
    if (auto* c = rt::first<oController>()) c->level = level;
    global.SECURE_LEVEL = std::min(level, 40.0);
}
