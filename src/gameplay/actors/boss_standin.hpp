#pragma once
// Until the world bosses and story bosses land: the level's boss as projectiles and the laser
// reach it, whatever its family, and its creation by the director's boss call.

#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oEnemy.hpp"

// What a projectile needs of the level's boss: where it is, how big, whether it has arrived,
// and its hit points to lower. Empty (hp null) when there is no boss on the road.
struct BossTarget {
    rt::Instance* inst = nullptr;
    double* hp = nullptr;
    double R = 0, zc = 0, z = 0;
    explicit operator bool() const { return hp != nullptr; }
};
BossTarget boss_target();

// Creates the level's boss of the given kind number at (x, y); returns its id (0 on failure).
double create_level_boss(double kind, double x, double y);
