#include "gameplay/register_gameplay.hpp"

#include "core/hooks.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oBullet.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oExplosion.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMissile.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/oController.hpp"

void register_gameplay(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oController>();
    // --- actor stand-ins read by the scene passes ---
    r.register_class<oPot>();
    r.register_class<oAlly>();
    r.register_class<oHero>();
    r.register_class<oEnemy>();
    r.register_class<oEnemyMelee>();
    r.register_class<oEnemyAutonomous>();
    r.register_class<oEnemyAutonomousEye>();
    r.register_class<oEnemyLaser>();
    r.register_class<oBoss>();
    r.register_class<oBullet>();
    r.register_class<oMissile>();
    r.register_class<oExplosion>();
    r.register_class<oBonus>();
    r.register_class<oPopcorn>();
    r.register_class<oGoldenCorn>();
    r.register_class<oObstacle>();
    r.register_class<oPalm>();
    // --- end of stand-ins ---
    hooks().gameplay.controller_level = [] {
        const oController* c = rt::first<oController>();
        return c ? c->level : 0.0;
    };
    RT_FIELD(reg, oController, level);
    RT_FIELD(reg, oController, VRF);
    RT_FIELD(reg, oController, ssSlomo);
}
