#include "gameplay/actors/actors_standin.hpp"

#include "gameplay/actors/oBoss.hpp"

void register_actor_standins(rt::Runtime& r) {
    r.register_class<oBoss>();
    r.register_class<oPyraboss>();
    r.register_class<oPigeonBoss>();
    r.register_class<oNibiruBoss>();
}

namespace {
void world_boss_fields(DialogFields& b) {
    b.R = 100;
    b.name = "BOSS";
    b.voicePitch = 0.7;
    b.dialogHue = 0.33;
    b.dialogNameCol = 200;
    b.imboss = 1;
}
}  // namespace

void oBoss::create() {
    dialogxp = x;
    dialogyp = y;
    world_boss_fields(*this);
    hp = hpp = maxhp = 1;  // a stand-in boss falls to one hit
}

void oPigeonBoss::create() {
    oBoss::create();
    R = 60;
    name = global.TEXT[88];
    voiceSample = &global.dialogVoicePigeon;
    dialogFovM = 2;
}

void oNibiruBoss::create() {
    dialogxp = x;
    dialogyp = y;
    world_boss_fields(*this);
}
