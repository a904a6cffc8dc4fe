#include "gameplay/register_gameplay.hpp"

#include "core/hooks.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/oController.hpp"

void register_gameplay(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oController>();
    // --- stand-ins of the bodies the story uses, until the bodies land ---
    r.register_class<oPot>();
    r.register_class<oAlly>();
    r.register_class<oHero>();
    r.register_class<oMate>();
    r.register_class<oEnemy>();
    r.register_class<oEnemyTank>();
    r.register_class<oEnemyFast>();
    r.register_class<oEnemyShooter>();
    r.register_class<oEnemyMelee>();
    r.register_class<oEnemyAutonomous>();
    r.register_class<oEnemyAutonomousEye>();
    r.register_class<oEnemyEnder>();
    r.register_class<oEnemyDisruptor>();
    r.register_class<oEnemyLaser>();
    r.register_class<oEnemyRapid>();
    r.register_class<oEnemyMissile>();
    r.register_class<oEnemyHomingMissile>();
    r.register_class<oSpecialBoss>();
    r.register_class<oBossMother>();
    r.register_class<oBossTumblrBoi>();
    r.register_class<oBossIlluminaptor>();
    r.register_class<oBoss>();
    r.register_class<oPyraboss>();
    r.register_class<oPigeonBoss>();
    r.register_class<oNibiruBoss>();
    r.register_class<oBullet>();
    hooks().gameplay.controller_level = [] {
        const oController* c = rt::first<oController>();
        return c ? c->level : 0.0;
    };
    RT_FIELD(reg, oController, level);
    RT_FIELD(reg, oController, VRF);
    RT_FIELD(reg, oController, ssSlomo);
}
