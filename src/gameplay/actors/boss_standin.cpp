#include "gameplay/actors/boss_standin.hpp"

#include "core/globals.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"

#include <algorithm>

namespace {

constexpr int BOSS_CORN_PICKUPS = 5;

// The level is won: the boss leaves the controller's hands and its golden corn flies out; the
// last pickup gone ends the level (after_corn). The final level drops none and ends at once.
void boss_beaten(rt::Instance& self) {
    oController* c = controller();
    if (c) {
        if (c->boss == static_cast<double>(self.id())) c->boss = 0;
        c->bosstime = 0;
        c->endOfLevel = 1;
    }
    const double x = self.x, y = self.y;
    rt::destroy(&self);
    if (!c) return;
    if (c->level >= 40) {
        after_corn();
        return;
    }
    pay_boss_corn();
    for (int k = 0; k < BOSS_CORN_PICKUPS; ++k) rt::create<oGoldenCorn>(x, y);
}

// The intro level's boss cannot be beaten: that level ends when the hero falls or the
// player skips it.
bool beaten(double& hp) {
    if (global.introLevel == 1) hp = std::max(hp, 1.0);
    return hp <= 0;
}

}  // namespace

void oBoss::step() {
    if (zc == 1) laser_damage(x, y, R, hp, ldmgpause, hitbylaser);
    if (beaten(hp)) boss_beaten(*this);
}

void oSpecialBoss::create() {
    oEnemy::create();
    basehp = 1;
    hp = hpp = maxhp = 1;
    R = 100;
    zc = 1;
    vsped = 0;
}

void oSpecialBoss::step() {
    oPot::step();  // the hit rule: a stand-in boss stays where it arrived
    if (!alive()) return;
    laser_damage(x, y, R, hp, ldmgpause, hitbylaser);
    if (beaten(hp)) boss_beaten(*this);
}

BossTarget boss_target() {
    BossTarget t;
    const oController* c = controller();
    if (!c || c->boss <= 0) return t;
    rt::Instance* i = rt::runtime().find(static_cast<rt::InstanceId>(c->boss));
    if (auto* b = rt::cast<oBoss>(i)) {
        t = {b, &b->hp, b->R, b->zc, b->z};
    } else if (auto* s = rt::cast<oSpecialBoss>(i)) {
        t = {s, &s->hp, s->R, s->zc, s->z};
    }
    return t;
}

double create_level_boss(double kind, double x, double y) {
    rt::Instance* i = rt::runtime().create(x, y, static_cast<int>(kind));
    return i ? static_cast<double>(i->id()) : 0;
}
