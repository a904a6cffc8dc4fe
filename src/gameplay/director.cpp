#include "gameplay/director.hpp"

#include "core/formulas.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oPot.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

BossHpReader& boss_hp_reader() {
    static BossHpReader r = nullptr;
    return r;
}

void change_world(double w) {
    global.world = std::clamp(static_cast<int>(w), 0, 5);
    // A stutter of the menu music belongs to the world it started in.
    if (oController* c = controller()) {
        c->musicLagN = 0;
        c->bsod = 0;
    }
    hooks().render.rebuild_floor();  // the backdrop takes the new world's floor
}

// Stand-in until the level director lands: the world, the level with its budgets, the save.
// The mates count, the level labels, the log line, the pots list and the level-16 brainform
// come with the director.
void change_level(double L) {
    oController* c = controller();
    if (!c) return;
    if (L > 40) c->overMaxLvl = 1;
    L = std::clamp(std::floor(L), 1.0, 40.0);
    const int w = static_cast<int>(std::floor((L - 1) / 10));
    if (w != global.world) {
        change_world(w);
        if (oUIState* ui = rt::first<oUIState>()) ui->worldroll = global.world;
        c->musicIs = global.world;
    }
    global.SECURE_LEVEL = c->level = c->replayLevel = L;
    c->spawnpoints = c->spawnpointsfull = formula_level_weight(L);
    c->spawnpause = 0;
    c->popcornLeft = c->popcornLeftFull = formula_money_for_level(L);
    c->obstaclesTime = sys::random_range(-40, -20);
    c->enemyhpm = formula_enemy_hp_multiplier(L);
    c->bosstime = 0;
    c->bossPercent = 0;
    c->bossPercentString = (global.TEXT.size() > 156 ? global.TEXT[156] : std::string()) + " 0%";
    save();
}

// Stand-in until the level director lands: the placement slides off other bonuses only
// (obstacles come with the director).
oBonus* spawn_bonus(double x, double y, double kind, double mate) {
    oController* c = controller();
    for (bool moved = true; moved;) {
        moved = false;
        if (oBonus* b = rt::nearest<oBonus>(x, y); b && std::hypot(b->x - x, b->y - y) < 2 * b->R) {
            y -= 2 * b->R;
            moved = true;
        }
    }
    auto* b = rt::create<oBonus>(x, y);
    if (!b) return nullptr;
    b->type = kind;
    if (c) {
        const int k = static_cast<int>(std::clamp(kind, 0.0, 4.0));
        const int m = static_cast<int>(std::clamp(mate, 0.0, 1.0));
        if (kind == BONUS_MATE) {
            b->mate = m;
            b->frTex = c->mateBonusFrTex[m];
            b->col = c->bonusColorsMate[m];
        } else {
            b->frTex = c->bonusFrTex[k];
            b->col = c->bonusColors[k];
        }
        c->bonuslist.push_back(kind);
    }
    return b;
}

oPot* character_exists(double record) {
    oPot* found = nullptr;
    rt::for_each<oPot>([&](oPot& p) {
        if (p.character_id == record) found = &p;
    });
    return found;
}

