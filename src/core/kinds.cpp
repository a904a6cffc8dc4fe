/*
 * Registers the game's object kinds with the runtime from one fixed table. Row position, KindId
 * and runtime number are the same value, and define_game_kinds checks this row by row before it
 * passes each name and parent on. The parent links form the families: oEnemyLaser leads through
 * oEnemyAutonomousEye, oEnemyAutonomous and oEnemy to oPot, so a count of oPot includes it.
 */
#include "core/kinds.hpp"

#include <stdexcept>
#include <string>

// A new kind needs its row at the same position as its number in KindId. Each parent has a lower
// number than its child, so a walk in order defines parents first. Families do not follow the
// names: oSpecialBoss and its three children sit under oEnemy, so a search for oBoss covers
// oPyraboss and oPigeonBoss but not them, nor oNibiruBoss, which has no parent.
const KindEntry KIND_TABLE[KIND_COUNT] = {
    {KindId::oBackground, "oBackground", KindId::none},
    {KindId::oController, "oController", KindId::none},
    {KindId::oUI, "oUI", KindId::none},
    {KindId::oPot, "oPot", KindId::none},
    {KindId::oAlly, "oAlly", KindId::oPot},
    {KindId::oHero, "oHero", KindId::oAlly},
    {KindId::oMate, "oMate", KindId::oAlly},
    {KindId::oPopcorn, "oPopcorn", KindId::none},
    {KindId::oGoldenCorn, "oGoldenCorn", KindId::oPopcorn},
    {KindId::oBullet, "oBullet", KindId::none},
    {KindId::oEnemy, "oEnemy", KindId::oPot},
    {KindId::oEnemyTank, "oEnemyTank", KindId::oEnemy},
    {KindId::oEnemyFast, "oEnemyFast", KindId::oEnemy},
    {KindId::oEnemyShooter, "oEnemyShooter", KindId::oEnemy},
    {KindId::oEnemyMelee, "oEnemyMelee", KindId::oEnemy},
    {KindId::oEnemyAutonomous, "oEnemyAutonomous", KindId::oEnemy},
    {KindId::oEnemyAutonomousEye, "oEnemyAutonomousEye", KindId::oEnemyAutonomous},
    {KindId::oEnemyEnder, "oEnemyEnder", KindId::oEnemyAutonomous},
    {KindId::oEnemyDisruptor, "oEnemyDisruptor", KindId::oEnemyAutonomous},
    {KindId::oEnemyLaser, "oEnemyLaser", KindId::oEnemyAutonomousEye},
    {KindId::oEnemyRapid, "oEnemyRapid", KindId::oEnemyAutonomousEye},
    {KindId::oEnemyMissile, "oEnemyMissile", KindId::oEnemyAutonomous},
    {KindId::oEnemyHomingMissile, "oEnemyHomingMissile", KindId::oEnemyAutonomous},
    {KindId::oBoss, "oBoss", KindId::none},
    {KindId::oPyraboss, "oPyraboss", KindId::oBoss},
    {KindId::oPigeonBoss, "oPigeonBoss", KindId::oBoss},
    {KindId::oSpecialBoss, "oSpecialBoss", KindId::oEnemy},
    {KindId::oBossMother, "oBossMother", KindId::oSpecialBoss},
    {KindId::oBossTumblrBoi, "oBossTumblrBoi", KindId::oSpecialBoss},
    {KindId::oBossIlluminaptor, "oBossIlluminaptor", KindId::oSpecialBoss},
    {KindId::oNibiruBoss, "oNibiruBoss", KindId::none},
    {KindId::oSeizure, "oSeizure", KindId::none},
    {KindId::oBonus, "oBonus", KindId::none},
    {KindId::oPalm, "oPalm", KindId::none},
    {KindId::oAlphaDraw, "oAlphaDraw", KindId::none},
    {KindId::oBulletFlash, "oBulletFlash", KindId::none},
    {KindId::oSpawner, "oSpawner", KindId::none},
    {KindId::oObstacle, "oObstacle", KindId::none},
    {KindId::oColumn, "oColumn", KindId::oObstacle},
    {KindId::oShinyCorn, "oShinyCorn", KindId::oObstacle},
    {KindId::oIcicle, "oIcicle", KindId::oObstacle},
    {KindId::oUnused41, "oUnused41", KindId::none},
    {KindId::oVtext, "oVtext", KindId::none},
    {KindId::oMissile, "oMissile", KindId::none},
    {KindId::oHomingMissile, "oHomingMissile", KindId::oMissile},
    {KindId::oDamageText, "oDamageText", KindId::none},
    {KindId::oDolphin, "oDolphin", KindId::none},
    {KindId::oSnowman, "oSnowman", KindId::oObstacle},
    {KindId::oDrawObstacles, "oDrawObstacles", KindId::none},
    {KindId::oDialog, "oDialog", KindId::none},
    {KindId::oExplosion, "oExplosion", KindId::none},
    {KindId::oDolphinVertical, "oDolphinVertical", KindId::oObstacle},
    {KindId::oEffectParticle, "oEffectParticle", KindId::none},
    {KindId::oBRV, "oBRV", KindId::none},
    {KindId::oSplashScreen, "oSplashScreen", KindId::none},
    {KindId::oPersistent, "oPersistent", KindId::none},
    {KindId::oRicochetBeam, "oRicochetBeam", KindId::none}
};

void define_game_kinds(rt::Runtime& r) {
    for (int i = 0; i < KIND_COUNT; ++i) {
        const KindEntry& k = KIND_TABLE[i];
        // If the oHero row were left out, row 5 would hold oMate with id 6 and this would throw.
        // Rows missing at the end are zero-filled, with id 0 and a null name; the name test is
        // needed for row 0, where id 0 alone would pass. Rows before the bad one are already
        // defined by then.
        if (static_cast<int>(k.id) != i || k.name == nullptr)
            throw std::logic_error("kind table row " + std::to_string(i) + " is out of number order");
        r.define_kind(i, k.name, static_cast<int>(k.parent));
    }
}
