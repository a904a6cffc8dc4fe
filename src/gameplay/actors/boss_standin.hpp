#pragma once
// Stand-ins for the world bosses and story bosses until their own behaviour lands: a boss of
// the chosen kind, in its family, with 1 hit point, radius 100 and fully arrived, that ends
// the level when its hit points reach 0. Projectiles and the laser reach any boss through
// boss_target, whatever its family.

#include "gameplay/actors/oEnemy.hpp"

struct oBoss : rt::Instance {
    static constexpr KindId kind = KindId::oBoss;
    double hp = 1, maxhp = 1, R = 100, zc = 1, z = 0;
    double ldmgpause = 0, hitbylaser = 0;
    void step() override;        // the hero's laser once arrived; at 0 hit points the level is won
};
struct oPyraboss : oBoss {
    static constexpr KindId kind = KindId::oPyraboss;
};
struct oPigeonBoss : oBoss {
    static constexpr KindId kind = KindId::oPigeonBoss;
};
struct oSpecialBoss : oEnemy {
    static constexpr KindId kind = KindId::oSpecialBoss;
    double zc = 1;
    void create() override;
    void step() override;        // the hit rule and the laser; at 0 hit points the level is won
};
struct oBossMother : oSpecialBoss {
    static constexpr KindId kind = KindId::oBossMother;
};
struct oBossTumblrBoi : oSpecialBoss {
    static constexpr KindId kind = KindId::oBossTumblrBoi;
};
struct oBossIlluminaptor : oSpecialBoss {
    static constexpr KindId kind = KindId::oBossIlluminaptor;
};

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

void register_boss_standins(rt::Runtime& r);
