#include "gameplay/actors/enemy_singles.hpp"

#include <algorithm>

namespace {

struct SingleRow {
    KindId kind;
    double basehp, R, vsped, analCreate, analDamage;
};

const SingleRow SINGLES[] = {
    {KindId::oEnemyMelee, 5, 25, -1, 10, 9},         {KindId::oEnemyDisruptor, 5, 25, -0.5, 16, 15},
    {KindId::oEnemyMissile, 6, 25, -0.5, 12, 11},    {KindId::oEnemyEnder, 8, 25, -0.5, 14, 13},
    {KindId::oEnemyHomingMissile, 6, 25, -0.5, 18, 17}, {KindId::oEnemyRapid, 8, 25, -0.5, 20, 19},
    {KindId::oEnemyLaser, 10, 35, -0.5, 22, 21},
};

void apply_row(oEnemy& e) {
    auto it = std::find_if(std::begin(SINGLES), std::end(SINGLES),
                           [&](const SingleRow& r) { return static_cast<int>(r.kind) == e.rt::Instance::kind(); });
    if (it == std::end(SINGLES)) return;
    e.set_basehp(it->basehp);
    e.R = it->R;
    e.vsped = it->vsped;
    e.analCreateEvent = it->analCreate;
    e.analDamageEvent = it->analDamage;
}

}  // namespace

void oEnemyMelee::create() {
    oEnemy::create();
    apply_row(*this);
    voicePitch = 0.1;
    dialogFovM = 2;
}

void oEnemyMelee::step() {
    y += vsped * global.T;
    oEnemy::step();
}

void oEnemyAutonomous::create() {
    oEnemy::create();
    vsped = -1;
    apply_row(*this);
}

void oEnemyAutonomous::step() {
    y += vsped * global.T;
    oEnemy::step();
}

void oEnemyLaser::create() {
    oEnemyAutonomous::create();
    voicePitch = 0.1;
}

void register_enemy_singles(rt::Runtime& r) {
    r.register_class<oEnemyMelee>();
    r.register_class<oEnemyAutonomous>();
    r.register_class<oEnemyAutonomousEye>();
    r.register_class<oEnemyEnder>();
    r.register_class<oEnemyDisruptor>();
    r.register_class<oEnemyMissile>();
    r.register_class<oEnemyHomingMissile>();
    r.register_class<oEnemyLaser>();
    r.register_class<oEnemyRapid>();
    r.register_class<oSpecialBoss>();
    r.register_class<oBossMother>();
    r.register_class<oBossTumblrBoi>();
    r.register_class<oBossIlluminaptor>();
}
