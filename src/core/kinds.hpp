#pragma once
// The game's object kinds. The numbers are the ones that tables store (0 = oBackground),
// and each kind's parent gives the family: counts and searches over a kind include its
// descendants.

#include "platform/runtime/runtime.hpp"

enum class KindId : int {
    none = -1,
    oBackground = 0,
    oController = 1,
    oUI = 2,
    oPot = 3,
    oAlly = 4,
    oHero = 5,
    oMate = 6,
    oPopcorn = 7,
    oGoldenCorn = 8,
    oBullet = 9,
    oEnemy = 10,
    oEnemyTank = 11,
    oEnemyFast = 12,
    oEnemyShooter = 13,
    oEnemyMelee = 14,
    oEnemyAutonomous = 15,
    oEnemyAutonomousEye = 16,
    oEnemyEnder = 17,
    oEnemyDisruptor = 18,
    oEnemyLaser = 19,
    oEnemyRapid = 20,
    oEnemyMissile = 21,
    oEnemyHomingMissile = 22,
    oBoss = 23,
    oPyraboss = 24,
    oPigeonBoss = 25,
    oSpecialBoss = 26,
    oBossMother = 27,
    oBossTumblrBoi = 28,
    oBossIlluminaptor = 29,
    oNibiruBoss = 30,
    oSeizure = 31,
    oBonus = 32,
    oPalm = 33,
    oAlphaDraw = 34,
    oBulletFlash = 35,
    oSpawner = 36,
    oObstacle = 37,
    oColumn = 38,
    oShinyCorn = 39,
    oIcicle = 40,
    oUnused41 = 41,
    oVtext = 42,
    oMissile = 43,
    oHomingMissile = 44,
    oDamageText = 45,
    oDolphin = 46,
    oSnowman = 47,
    oDrawObstacles = 48,
    oDialog = 49,
    oExplosion = 50,
    oDolphinVertical = 51,
    oEffectParticle = 52,
    oBRV = 53,
    oSplashScreen = 54,
    oPersistent = 55,
    oRicochetBeam = 56,
    count
};

// How many kinds there are: every table with a row per kind has this many rows.
inline constexpr int KIND_COUNT = static_cast<int>(KindId::count);

struct KindEntry {
    KindId id;
    const char* name;
    KindId parent;
};

// Every kind in number order, with its parent.
extern const KindEntry KIND_TABLE[KIND_COUNT];

// Defines every kind in the runtime (classes are attached later by register_class). A row out
// of number order (a kind added without its row) is an error here, not a wrong family later.
void define_game_kinds(rt::Runtime& r);
